#include "battle/PlayBattleStateManager.h"
#include <algorithm>
#include "battle/DPSContentController.h"
#include "objects/MagicUse.h"
#include "shell/DebugWindow.h"
#include "hub/DataManager.h"
#include "objects/ObjectAllyBattleState.h"
#include "objects/ObjectControllor.h"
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

void PlayBattleStateManager::StateInit() {
    DataManager* hub = DataManager::Instance();
    hub->playBattleStateManager = this;
    hub->SetBattleStateInit();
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
    PlayEraMusic(0.7f, 0.01f);
}

void PlayBattleStateManager::SetTripleReward() { DataManager::Instance()->SetTripleReward(); }

void PlayBattleStateManager::DisableTripleReward() { DataManager::Instance()->DisableTripleReward(); }

void PlayBattleStateManager::Win() { mGameEnd = true; }

void PlayBattleStateManager::Lose() { mGameEnd = true; }

// --- field events ---

void PlayBattleStateManager::OnEnemyDamaged(int _attackModelNum, long _damage) {
    if (DPSContentController* board = dPSContentController.get()) board->AddDmg(_attackModelNum, _damage);
}

void PlayBattleStateManager::OnAllyDead(int _modelNum) { objectAllyBattleStateDeadList.push_back(_modelNum); }

void PlayBattleStateManager::OnUnitLeftField() { GameEndCheck(); }

void PlayBattleStateManager::OnAttackSound(bool _near) {
    if (_near)
        SoundPoolPlayNearAttack();
    else
        SoundPoolPlayLongAttack();
}

void PlayBattleStateManager::OnPlayerMagicPlaced(MagicUse* _use) { PlayerMagicUse = _use; }

void PlayBattleStateManager::LinkAllyState(ObjectControllor* _unit, int _kind, int _idxCol) {
    if (_kind < 0 || _kind >= static_cast<int>(objectAllyBattleStateList.size())) {
        DataManager::Instance()->SetLogText("[Error] 아군 전투 상태 목록에 없는 유닛입니다: " + std::to_string(_kind));
        return;
    }
    auto& list = objectAllyBattleStateList[_kind];
    if (_idxCol >= 0 && _idxCol < static_cast<int>(list.size())) {
        _unit->objectAllyBattleState = list[_idxCol];
    } else {
        auto s = std::make_shared<ObjectAllyBattleState>();
        s->modelNum = _kind;
        s->idx = _idxCol;
        s->hp = _unit->mMaxHp;
        s->maxHp = _unit->mMaxHp;
        _unit->objectAllyBattleState = s;
        list.push_back(s);
    }
    _unit->ObjectBattleInitLink();
}
