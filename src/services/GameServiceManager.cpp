#include "services/GameServiceManager.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

GameServiceManager::~GameServiceManager() = default;

void GameServiceManager::Init() {
    mInitialized = true;
    StartRoutine(ReadyLog());
}

engine::Routine GameServiceManager::ReadyLog() {
    co_await engine::Seconds(0.5f);
    DataManager::Instance()->SetLogText("게임 서비스 준비 완료");
}

void GameServiceManager::SaveGame(std::function<void()> _callback) {
    // No cloud slot is reachable yet: the record is still saved locally, and the commit counts as failed.
    DataManager* hub = DataManager::Instance();
    if (hub->savePlayerData) hub->savePlayerData->Save();
    hub->SetLogText("저장 실패");
    if (_callback) _callback();
}

void GameServiceManager::LoadGameData(std::function<void()> _callback) {
    // No slot can be chosen yet: the same as leaving the picker without a choice.
    if (_callback) _callback();
}
