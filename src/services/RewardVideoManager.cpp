#include "services/RewardVideoManager.h"
#include "hub/DataManager.h"

RewardVideoManager::~RewardVideoManager() = default;

void RewardVideoManager::Init() {
    mInitialized = true;
    StartRoutine(ReadyLog());
}

engine::Routine RewardVideoManager::ReadyLog() {
    co_await engine::Seconds(0.5f);
    DataManager::Instance()->SetLogText("보상형 광고 준비 완료");
}
