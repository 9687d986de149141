/*
 * Ties the hub's life to the application's: Awake creates and initialises it, a pause saves the
 * player record, and quitting runs EndManager before the instance is destroyed.
 */
#include "hub/WorldSetting.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

WorldSetting::~WorldSetting() = default;

void WorldSetting::Awake() {
    engine::Log::Info("월드 초기화");
    DataManager::Instance()->Init();
    engine::Time::targetFrameRate = GameFrame;
}

void WorldSetting::OnApplicationPause(bool _pause) {
    // IsAble is asked first because Instance would create a hub just to save it.
    if (!_pause || !DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    if (hub->savePlayerData) hub->savePlayerData->Save();
}

void WorldSetting::OnApplicationQuit() {
    if (!DataManager::IsAble()) return;
    DataManager::Instance()->EndManager();
    DataManager::IsDone();
}
