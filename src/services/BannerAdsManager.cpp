#include "services/BannerAdsManager.h"
#include "hub/DataManager.h"

BannerAdsManager::~BannerAdsManager() = default;

void BannerAdsManager::Init() {
    mInitialized = true;
    DataManager::Instance()->SetLogText("배너 광고 요청");
}
