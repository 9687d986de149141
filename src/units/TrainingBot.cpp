/*
 * Runs a practice target that counts hits instead of damage, plus a small looping scene prop. A
 * hit enters through Damage, which shows the effect and reports the real damage to the board, then
 * hands over to DamageCal, which pops up the number and takes one point. The last point switches
 * the state to Dead, and the Dead routine fades the unit and destroys it. Princess shares nothing
 * with this and runs its own timer loop from Start.
 */
#include "units/TrainingBot.h"
#include <algorithm>
#include <cmath>
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/DataManagerRules.h"
#include "objects/DamageFont.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector3;

std::unique_ptr<engine::Component> TrainingBot::Clone() const { return std::make_unique<TrainingBot>(*this); }

void TrainingBot::InitValue(Orvanta _orvanta) {
    ObjectControllor::InitValue(_orvanta);
    SetHP(myHp);
    // A lower unit gets a higher order and so draws in front: y = 1.25 gives -125, y = -2 gives
    // 200.
    if (auto* c = clip.get()) c->sortingOrder = -static_cast<int>(transform()->position().y * 100);
    StartRoutine(LastInitCol());
}

Routine TrainingBot::LastInitCol() {
    co_await NextFrame();
    // The gauge reads upright whatever the dummy's facing.
    if (DataManager::Instance()->gamePlaying)
        if (engine::Transform* g = HpGuageTransform()) g->SetLocalEulerAngles(Vector3(0, 0, 0));
}

Vector3 TrainingBot::GetHitPos() {
    engine::GameObject* p = attackPos.get();
    return p ? p->transform()->position() : transform()->position();
}

void TrainingBot::SetState(CharacterState _newState) {
    // A dead unit keeps its state, so a late request can't bring it back to Idle.
    if (!IsDead()) mState = _newState;
}

Routine TrainingBot::Idle() {
    co_await NextFrame();
    while (mState == CharacterState::Idle) {
        if (IsDead()) co_return;
        if (BattleSceneEndCheck()) co_return;
        co_await NextFrame();
    }
}

bool TrainingBot::Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                         float /*_missPercent*/, float /*_criticalPercent*/) {
    if (IsDead()) return false;
    const Vector3 jitter(engine::Random::Range(-0.35f, 0.35f), engine::Random::Range(-0.35f, 0.35f), 0);
    GetAttackBagicEffect(_orvanta, 0, GetHitPos() + jitter, 0, 1);
    ReportBoardHit(_orvanta, _isHypnosis, _attackModelNum, _dmg);
    return DamageCal(_dmg, _viewDmgFont, DamageFontType::Bagic);
}

bool TrainingBot::DamageCal(double _dmg, bool _viewDmgFont, DamageFontType _fontType) {
    DataManager* hub = DataManager::Instance();
    if (hub->gamePlaying) hub->BattleGameStart = true;
    if (IsDead()) return true;
    if (_viewDmgFont)
        if (DamageFont* f = damageFont.get()) {
            // NaN is tested first because std::max would hand it back unchanged. Smaller values
            // are raised to 1 and fractions cut: 0.4 shows 1, 12.9 shows 12.
            const double shown = std::isnan(_dmg) ? 1.0 : std::max(_dmg, 1.0);
            f->SetDamage(GetDamageFontInitPos(), rules::SaturatingInt64(std::trunc(shown)), _fontType);
        }
    // One point per hit, whatever it dealt.
    if (mCurrentHp - 1 > 0) {
        // From 100 points, 99 hits leave 1; the hundredth fails the test above and goes on to the
        // death below.
        mCurrentHp -= 1;
        ShowHpGuage(true);
        return false;
    }
    DestroyHpGuage();
    if (!IsDead()) {
        SetState(CharacterState::Dead);
        mDeadChactor = true;
    }
    return true;
}

Routine TrainingBot::Dead() {
    EndAllCal();
    co_await NextFrame();
    FadeOut(0.75f);
    co_await Seconds(0.75f);
    // The object may have gone, or been marked for destruction, during the wait.
    if (engine::GameObject* g = gameObject(); g && !g->IsDestroying()) engine::GameObject::Destroy(g);
}

void Princess::Start() { StartRoutine(PlayAni()); }

Routine Princess::PlayAni() {
    while (true) {
        co_await Seconds(0.2f);
        // Looked up again on each pass, since either object may disappear while the loop runs.
        engine::GameObject* figure = princessImg.get();
        engine::GameObject* bubble = helpImg.get();
        if (figure && bubble) {
            // The bubble follows the figure's height, 1.75 above it, but its x is a fixed world
            // position of 1.5 or -1.5.
            const float y = figure->transform()->position().y + 1.75f;
            bubble->transform()->SetPosition(Vector3(mSwap ? 1.5f : -1.5f, y, 0));
        }
        if (figure)
            figure->transform()->SetLocalEulerAngles(figure->transform()->localEulerAngles() + Vector3(0, 180, 0));
        mSwap = !mSwap;
    }
}
