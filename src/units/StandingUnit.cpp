#include "units/StandingUnit.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "hub/DataManager.h"
#include "hub/DataManagerRules.h"
#include "objects/FieldEvents.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectManager.h"

using engine::NextFrame;
using engine::Routine;

float StandingUnit::CrossTravelTime() {
    DataManager* hub = DataManager::Instance();
    ObjectManager* om = hub->objectManager.get();
    const float length = om ? om->GetMapLengthX() : 0.0f;
    return length / static_cast<float>(std::max(hub->mapNum, 1)) * 0.42f;
}

engine::Vector2 StandingUnit::CrossAim(const ObjectControllor* _target, float _y) const {
    MapSelecter* map = DataManager::Instance()->mapSelecter.get();
    const float across = map ? map->mapSize.x : 0.0f;
    const float x = _target ? _target->transform()->position().x : transform()->position().x;
    return {x + (mAI_Type == AI_Type::Ally ? across : -across), _y};
}

void StandingUnit::ChangeAni(const std::string& _name, LoopMode _mode) { ChangeAni(ctrl.get(), _name, _mode); }

void StandingUnit::ChangeAni(engine::AnimationClipPlayer* _player, const std::string& _name, LoopMode _mode) {
    if (!DataManager::Instance()->gamePlaying || !mChangeAniAble) return;
    mChangeAniAble = false;
    StartRoutine(ChangeAniCal(engine::Ref<engine::AnimationClipPlayer>(_player), _name, _mode));
}

Routine StandingUnit::ChangeAniCal(engine::Ref<engine::AnimationClipPlayer> _player, std::string _name,
                                   LoopMode _mode) {
    co_await NextFrame();
    if (auto* p = _player.get()) {
        p->Play(_name, _mode);
        p->SetLoopMode(_mode);
    }
}

void StandingUnit::ReportBoardHit(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg) const {
    DataManager* hub = DataManager::Instance();
    if (_attackModelNum == -1 || mAI_Type != AI_Type::Enemy || _orvanta != hub->GetOrvanta() || _isHypnosis) return;
    // A huge hit saturates instead of wrapping.
    if (FieldEvents* field = hub->Field())
        field->OnEnemyDamaged(_attackModelNum, static_cast<long>(rules::SaturatingInt64(std::trunc(_dmg))));
}

void StandingUnit::DestroyWhenStopped(engine::AnimationClipPlayer* _player) {
    if (!_player) return;
    engine::Ref<StandingUnit> self(this);
    _player->AddStoppedListener([self]() {
        if (StandingUnit* u = self.get()) u->MarkDestroyable();
    });
}

void StandingUnit::MarkDestroyable() {
    mDestroyPossible = true;
    TryDestroy();
}

void StandingUnit::MarkFaded() {
    mFaded = true;
    TryDestroy();
}

void StandingUnit::TryDestroy() {
    if (!mDestroyPossible || !mFaded) return;
    engine::GameObject* g = gameObject();
    if (g && !g->IsDestroying()) engine::GameObject::Destroy(g);
}

void StandingUnit::DeathFade(float _rate, engine::AnimationClipPlayer* _player) {
    StartRoutine(DeathFadeCol(engine::Ref<engine::AnimationClipPlayer>(_player ? _player : clip.get()), _rate));
}

Routine StandingUnit::DeathFadeCol(engine::Ref<engine::AnimationClipPlayer> _player, float _rate) {
    while (_player && _player->tint.a > 0) {
        _player->tint = engine::Color::white().WithAlpha(_player->tint.a - _rate * engine::Time::deltaTime);
        co_await NextFrame();
    }
    if (_player) _player->tint = engine::Color::white().WithAlpha(0);
    MarkFaded();
}

void StandingUnit::RequestSummon(int _kind) {
    DataManager* hub = DataManager::Instance();
    hub->SummonMonster(_kind, hub->GetOrvanta(), 1);
}

Routine StandingUnit::SummonMonster() {
    DataManager* hub = DataManager::Instance();
    const int count = hub->GetCalSummonMonsterSummonNum(hub->GetCurBagicStageNum(1));
    co_await NextFrame();
    for (int i = 0; i < count && !IsDead(); ++i) {
        RequestSummon(DataManager::Instance()->GetCalSelectSummonMonsterNum());
        if (i > 0 && i % 5 == 0) co_await NextFrame();
    }
}

bool StandingUnit::BattleSceneEndCheck() { return IsBattleScene() && GameEndCheck(); }
