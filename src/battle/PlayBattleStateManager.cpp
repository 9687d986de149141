#include "battle/PlayBattleStateManager.h"
#include <algorithm>
#include "battle/DPSContentController.h"
#include "battle/MagicUse.h"
#include "devtools/DebugWindow.h"
#include "hub/DataManager.h"
#include "objects/ObjectAllyBattleState.h"
#include "save/SavePlayerData.h"
#include "shell/ExceptionWindow.h"
#include "shell/NoticeWindow.h"
#include "shell/SoundPlay.h"

PlayBattleStateManager::~PlayBattleStateManager() = default;

void PlayBattleStateManager::Start() {
    DataManager* hub = DataManager::Instance();
    const size_t kinds = static_cast<size_t>(std::max(hub->GetOrvantaCharactorNum(hub->GetOrvanta()), 0));
    if (objectAllyBattleStateList.size() < kinds) objectAllyBattleStateList.resize(kinds);
    hub->InitState();
}

void PlayBattleStateManager::GameEndCheck() {}

namespace {
void PlayPooled(std::vector<engine::Ref<SoundPlay>>& _pool, size_t& _idx) {
    if (_pool.empty()) return;
    if (_idx >= _pool.size()) _idx = 0;
    if (auto* s = _pool[_idx].get()) s->PlaySound();
    _idx = (_idx + 1) % _pool.size();
}
} // namespace

void PlayBattleStateManager::SoundPoolPlayNearAttack() { PlayPooled(nearAttackSoundPool, mNearAttackIdx); }

void PlayBattleStateManager::SoundPoolPlayLongAttack() { PlayPooled(longAttackSoundPool, mLongAttackIdx); }

void PlayBattleStateManager::SetBmgsound() {
    DataManager* hub = DataManager::Instance();
    switch (hub->gameMode) {
    case GameMode::Null:
    case GameMode::Bagic:
    case GameMode::Pvp:
    case GameMode::Boss:
    case GameMode::Dps:
    case GameMode::Quest: break;
    default: return; // Test, InCome and values outside the enum have no battle music
    }
    const int era = hub->GetOrvantaNum();
    if (era < 0 || era >= static_cast<int>(mapBgmSound.size()) || !mapBgmSound[era]) return;
    if (hub->savePlayerData && hub->savePlayerData->muteSound)
        mapBgmSound[era]->StopSound();
    else
        mapBgmSound[era]->PlayLoopSound(0.7f, 0.01f);
}

void PlayBattleStateManager::SetTripleReward() { DataManager::Instance()->SetTripleReward(); }

void PlayBattleStateManager::DisableTripleReward() { DataManager::Instance()->DisableTripleReward(); }

void PlayBattleStateManager::Win() { mGameEnd = true; }

void PlayBattleStateManager::Lose() { mGameEnd = true; }
