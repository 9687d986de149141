#include "devtools/PlayBattleTestStateManager.h"
#include "devtools/DebugWindow.h"
#include "hub/DataManager.h"

PlayBattleTestStateManager::~PlayBattleTestStateManager() = default;

void PlayBattleTestStateManager::Start() { DataManager::Instance()->InitState(); }
