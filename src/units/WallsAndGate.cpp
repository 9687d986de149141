/*
 * Runs the standing obstacles of the field: a barricade, a gate and a set of wall pictures.
 * WallUnit holds the common path of set-up, idle loop and damage, and calls out to the two walls
 * for what differs: the level behind their HP, the first placement, the reaction to a hit and the
 * death. Damage works out the final amount, reports it, lets the wall react and then passes it to
 * DamageCal. BrokenWall stands apart and merely switches pictures on and off.
 */
#include "units/WallsAndGate.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/Guage.h"
#include "objects/Magic.h"

using engine::NextFrame;
using engine::Routine;
using engine::Vector2;
using engine::Vector3;

namespace {
// Uses x and y of the position and drops z; without a billboard manager no effect appears.
void Effect(EffectName _name, Vector3 _pos, float _scale, float _startTime = 0) {
    if (BillBoardManager* f = DataManager::Instance()->billBoardManager.get())
        f->CreateEffect(_name, _startTime, Vector2(_pos.x, _pos.y), 0, _scale);
}
} // namespace

// --- both walls -------------------------------------------------------------------------------------------------

void WallUnit::InitValue(Orvanta _orvanta) {
    ObjectControllor::InitValue(_orvanta);
    DataManager* hub = DataManager::Instance();
    auto add = hub->GetMonsterSpecialAddData(mModelNum);
    SetHP(hub->GetSpeicalMonsterCalHp(mModelNum, HpLevel(), add ? static_cast<double>(add->hpMaxLimit) : 0.0));
    if (Guage* g = mHpGuage.get()) g->ViewGuage(false);
}

void WallUnit::SetState(CharacterState _newState) {
    // Outside the test below, so the speed goes back to 1 even when a dead wall refuses the new
    // state.
    SetAniSpeed(1);
    if (!IsDead()) mState = _newState;
}

Vector3 WallUnit::GetHitPos() {
    engine::GameObject* p = damagePos.get();
    return p ? p->transform()->position() : transform()->position();
}

Routine WallUnit::Idle() {
    co_await NextFrame();
    // The placement runs once per wall. Without the flag, a return to Idle would move the gate by
    // its offset again.
    if (!mRoateInit) {
        mRoateInit = true;
        // Never mirrored, whatever facing the spawner gave it.
        transform()->SetLocalEulerAngles(Vector3(0, 0, 0));
        OnFirstIdle();
        SetUpdatePos();
    }
    while (mState == CharacterState::Idle) {
        if (IsBattleEnded()) {
            CancelInvoke("AttackWait");
            engine::GameObject::Destroy(gameObject());
            co_return;
        }
        co_await NextFrame();
    }
}

bool WallUnit::Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                      float _missPercent, float _criticalPercent) {
    if (IsDead()) return false;
    double d = _dmg;
    switch (GetCurrentAttackKind(_missPercent, _criticalPercent)) {
    case CurrentAttackKind::Bagic:
        GetAttackBagicEffect(_orvanta, 0, BagicEffectPos(), 0, 1);
        break;
    case CurrentAttackKind::Critical:
        Effect(EffectName::AttackCritical, GetHitPos(), 1);
        GetAttackBagicEffect(_orvanta, 0, GetHitPos(), 0, 2);
        // With mCriticalAddDamage at 0.25, a hit of 40 becomes 90.
        d = d * (2 + mCriticalAddDamage);
        break;
    case CurrentAttackKind::Miss:
        Effect(EffectName::AttackMiss, GetHitPos(), 1);
        d = 0;
        break;
    }
    // Placed after the switch so that the board gets the final amount: multiplied for a critical,
    // 0 for a miss.
    ReportBoardHit(_orvanta, _isHypnosis, _attackModelNum, d);
    // Runs for a miss too, and before DamageCal, so the reaction is requested while the wall still
    // counts as alive.
    React();
    return DamageCal(d, _viewDmgFont, DamageFontType::Bagic);
}

// --- the barricade ----------------------------------------------------------------------------------------------

std::unique_ptr<engine::Component> Barricade::Clone() const { return std::make_unique<Barricade>(*this); }

int Barricade::HpLevel() const { return DataManager::Instance()->GetCurBagicStageNum(2); }

void Barricade::InitValue(Orvanta _orvanta) {
    WallUnit::InitValue(_orvanta);
    if (auto* c = ctrl.get()) {
        engine::Ref<Barricade> self(this);
        // When the damage sequence stops, the barricade goes back to idle and the gate opens
        // again. A dead barricade is left alone, otherwise idle would replace its destroy
        // sequence.
        c->AddStoppedListener([self]() {
            Barricade* b = self.get();
            if (!b || b->IsDead()) return;
            if (auto* player = b->ctrl.get()) player->Play("idle", LoopMode::Loop);
            b->mChangeAniAble = true;
        });
    }
}

Vector3 Barricade::BagicEffectPos() { return GetHitPos() + Vector3(0, engine::Random::Range(-0.95f, 1.1f), 0); }

void Barricade::React() {
    // Opens the gate by force, so a new hit can restart the reaction while the last one is still
    // playing.
    mChangeAniAble = true;
    ChangeAni("damage", LoopMode::Once);
}

Routine Barricade::Dead() { return FallAndFade("destroy", true); }

// --- the gate -----------------------------------------------------------------------------------------------------

std::unique_ptr<engine::Component> Gate::Clone() const { return std::make_unique<Gate>(*this); }

int Gate::HpLevel() const { return DataManager::Instance()->GetCurBagicStageNum(1); }

void Gate::OnFirstIdle() {
    transform()->SetPosition(transform()->position() + Vector3(-1.5f, 1.5f, 0));
    // Taken after the move, because React hands it to the shake as the base position; the earlier
    // one would be 1.5 off on both axes.
    mInitPos = transform()->position();
}

void Gate::React() { SetShakePosX(0.2f, mInitPos); }

Routine Gate::Dead() {
    EndAllCal();
    co_await NextFrame();
    Effect(EffectName::MagentEffect1, GetHitPos(), 1, 0.2f);
    Effect(EffectName::MagentEffect2, GetHitPos(), 1, 0.2f);
    // Has to be played once for the next call to work, since a looping sequence wouldn't report a
    // stop.
    if (auto* c = ctrl.get()) c->SetLoopMode(LoopMode::Once);
    DestroyWhenStopped(ctrl.get());
    // From an alpha of 1 the fade takes about 1.33 s, so a shorter death sequence waits for it
    // before the gate is destroyed.
    DeathFade(0.75f);
    if (Magic* m = magic.get()) m->AllBuffDelete();
    while (mState == CharacterState::Dead)
        co_await NextFrame();
}

// --- the broken wall ----------------------------------------------------------------------------------------------

void BrokenWall::ClearModel() {
    for (auto& picture : list)
        if (engine::GameObject* g = picture.get()) g->SetActive(false);
}

void BrokenWall::SetModel(int _idx) {
    // An index outside the list changes nothing: with three pictures, 0 to 2 are accepted, while
    // -1 and 3 are ignored.
    if (_idx < 0 || _idx >= static_cast<int>(list.size())) return;
    // Pictures already on stay on, so ClearModel has to come first when a single one should show.
    if (engine::GameObject* g = list[_idx].get()) g->SetActive(true);
}
