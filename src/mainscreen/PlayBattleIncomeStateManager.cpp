#include "mainscreen/PlayBattleIncomeStateManager.h"

PlayBattleIncomeStateManager::~PlayBattleIncomeStateManager() = default;

void PlayBattleIncomeStateManager::ClearPicking() {}

void PlayBattleIncomeStateManager::SetBmgsound() {}
