#include "mainscreen/PlayBattleIncomeStateManager.h"
#include "hub/DataManager.h"

PlayBattleIncomeStateManager::~PlayBattleIncomeStateManager() = default;

void PlayBattleIncomeStateManager::Start() { DataManager::Instance()->InitState(); }

void PlayBattleIncomeStateManager::StateInit() {
    DataManager* hub = DataManager::Instance();
    hub->playBattleIncomeStateManager = this;
    hub->SetIncomeStateInit();
}

void PlayBattleIncomeStateManager::ClearPicking() { ReleaseHeld(); }

void PlayBattleIncomeStateManager::SetBmgsound() { PlayEraMusic(0.85f, 0.025f); }
