#include "services/AltAdsManager.h"
#include "hub/DataManager.h"

AltAdsManager::~AltAdsManager() = default;

void AltAdsManager::Init() {
    DataManager* hub = DataManager::Instance();
    if (mInitDone || hub->stageCurrent != StageCurrent::PlayMain) return;
    mInitDone = true;
    hub->SetLogText("보조 광고 네트워크 초기화");
}

void AltAdsManager::Clear() { DataManager::Instance()->SetLogText("보조 광고 네트워크 해제"); }
