#include "devtools/PlayBattleTestStateManager.h"
#include "hub/DataManager.h"

PlayBattleTestStateManager::~PlayBattleTestStateManager() = default;

void PlayBattleTestStateManager::Start() { DataManager::Instance()->InitState(); }

void PlayBattleTestStateManager::StateInit() { DataManager::Instance()->playBattleTestStateManager = this; }
