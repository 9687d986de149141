/*
 * Runs the bosses' cycle of waiting, searching and attacking, with the attack itself left to each
 * kind. Idle waits a random time and enters Attack1 when a target is in reach; when a clip stops,
 * the listener set in InitValue returns a living boss to Idle. Volley bosses fire a row of shots,
 * send one damaging wave after them and then summon, while magic bosses cast through the field
 * events and then summon. The volley kinds differ only in how many shots they fire, how these look
 * and what the wave does, and one shot count feeds all three.
 */
#include "units/EraBosses.h"
#include <cmath>
#include <cstdio>
#include <string>
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/DataManagerRules.h"
#include "objects/FieldEvents.h"
#include "objects/Guage.h"
#include "objects/Magic.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector2;
using engine::Vector3;

namespace {

std::string PointText(Vector2 _p) {
    char buf[64];
    // A text longer than 63 characters is cut off, so a huge coordinate shortens the log entry and
    // cannot overrun the buffer.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", _p.x, _p.y);
    return buf;
}

} // namespace

// --- the shared behaviour ------------------------------------------------------------------------------------

void EnemyChactorBoss::InitValue(Orvanta _orvanta) {
    ObjectControllor::InitValue(_orvanta);
    if (auto* c = clip.get()) c->sortingOrder = 110 - static_cast<int>(transform()->position().y * 100);
    if (Guage* g = mHpGuage.get()) g->ViewGuage(true);
    if (auto* c = ctrl.get()) {
        // The Ref turns null when the boss is gone, so a late call of the listener does nothing.
        // The death check keeps the end of the last clip from reviving the Idle state.
        engine::Ref<EnemyChactorBoss> self(this);
        c->AddStoppedListener([self]() {
            EnemyChactorBoss* b = self.get();
            if (!b || b->IsDead()) return;
            b->mChangeAniAble = true;
            b->SetState(CharacterState::Idle);
        });
    }
}

void EnemyChactorBoss::SetState(CharacterState _newState) {
    SetAniSpeed(1);
    if (!IsDead()) mState = _newState;
}

Routine EnemyChactorBoss::Idle() {
    co_await NextFrame();
    mChangeAniAble = true;
    ChangeAni("idle", LoopMode::Loop);
    // The upper bound is excluded, giving 15 to 34 s. It is drawn once per entry into Idle: with
    // 20, a search that fails at 20 s is repeated at about 40 s with no new draw.
    attackTime = engine::Random::Range(15, 35);
    float elapsed = 0;
    if (mState != CharacterState::Idle) co_return;
    while (true) {
        if (IsDead()) co_return;
        if (BattleSceneEndCheck()) co_return;
        if (elapsed < static_cast<float>(attackTime)) {
            elapsed += engine::Time::deltaTime;
        } else {
            // A search that finds nobody starts the same wait again.
            elapsed = 0;
            if (!IsDead() && SearchEnemy(GetAttackLength())) SetState(CharacterState::Attack1);
        }
        // Catches both the switch to Attack1 just above and a state set from elsewhere during the
        // last frame.
        if (mState != CharacterState::Idle) co_return;
        co_await NextFrame();
    }
}

Routine EnemyChactorBoss::Attack1() { return ShotAttack(); }

void EnemyChactorBoss::OpenShotAttack() {
    if (FieldEvents* field = DataManager::Instance()->Field()) field->OnBossAttack();
    OpenAttack("attack");
}

Vector3 EnemyChactorBoss::GetHitPos() {
    engine::GameObject* anchor = hpGuagePoint.get();
    const Vector3 p = anchor ? anchor->transform()->position() : transform()->position();
    // The hit point lies 1.15 below the gauge anchor, so an anchor at height 3 gives 1.85. Without
    // an anchor the same drop is taken from the boss's own position.
    return p - Vector3(0, 1.15f, 0);
}

// Unlike the towers, a boss plays no hit clip, so being hit does not interrupt its attack.
bool EnemyChactorBoss::Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                              float /*_missPercent*/, float /*_criticalPercent*/) {
    if (IsDead()) return false;
    GetAttackBagicEffect(_orvanta, 0, GetDamageEffectInitPos(), 0, 1);
    ReportBoardHit(_orvanta, _isHypnosis, _attackModelNum, _dmg);
    return DamageCal(_dmg, _viewDmgFont, DamageFontType::Bagic);
}

Routine EnemyChactorBoss::Dead() { return FallAndFade("dead", false); }

// --- volleys ---------------------------------------------------------------------------------------------------

int VolleyBoss::ShotCount(int _muzzles) { return _muzzles; }

Routine VolleyBoss::Fire() {
    if (CheckAttackEnd()) {
        mShotAttackOver = true;
        co_return;
    }
    ObjectControllor* target = mEnemyObject.get();
    if (!target) co_return;
    RetargetOrRestart(target);
    co_await NextFrame();
    // The target, the boss and the permission to attack can all have changed during the frame just
    // waited, so they are checked again before anything is fired.
    if (!mEnemyObject.get() || IsDead() || !mAttackable) co_return;

    DataManager* hub = DataManager::Instance();
    const float travel = CrossTravelTime();
    const int muzzles = static_cast<int>(shootingList.size());
    const int shots = ShotCount(muzzles);
    // The style is picked once from the final shot count, so all shots of a volley share it.
    const ShotStyle style = Style(shots);
    engine::Log::Info("총알 갯수:" + std::to_string(shots));
    for (int i = 0; i < shots; ++i) {
        if (attackAniEndTime == 0) mAttackable = false;
        ObjectControllor* t = mEnemyObject.get();
        // Without a target the shot is dropped without waiting a frame; the counter still
        // advances, so the loop ends even if the target never returns.
        if (!t) continue;
        engine::GameObject* muzzle = i < muzzles ? shootingList[i].get() : nullptr;
        // A shot beyond the muzzle list, or one whose muzzle is gone, leaves from the boss's
        // position plus its bullet offset.
        const Vector3 from = muzzle ? muzzle->transform()->position() : transform()->position() + bulletShootCal;
        float y = from.y;
        // The jitter changes only the height handed to CrossAim; the shot still starts at the
        // muzzle.
        if (style.heightJitter != 0) y += engine::Random::Range(-style.heightJitter, style.heightJitter);
        const Vector2 aim = CrossAim(t, y);
        engine::Log::Info("위치: " + PointText(aim));
        if (BillBoardManager* f = hub->billBoardManager.get()) {
            // A sort factor of 50 turns a target height of 1.5 into order -75, so targets further
            // down get higher orders.
            const int order = -static_cast<int>(t->transform()->position().y * style.sortFactor);
            f->CreateBullet(bulletName, mAI_Type, 0, Vector2(from.x, from.y), aim, order, attackAttribute, travel, 0,
                            bulletIsHowitzer, bullettHowitzerPower, style.targetView, style.notRotate, style.scaleMul);
        }
        co_await NextFrame();
    }
    if (IsDead()) co_return;
    // The wave follows what the factory made last (normally the volley's last shot); without anything to follow
    // there is neither wave nor summons.
    if (!WaveAlongLastCreated(travel, WaveDamage(shots))) co_return;
    // Started as a routine of its own, so Fire ends here and does not wait for the summons.
    StartRoutine(SummonMonster());
}

// --- magic ------------------------------------------------------------------------------------------------------

Routine MagicBoss::Fire() {
    if (CheckAttackEnd()) {
        mShotAttackOver = true;
        co_return;
    }
    // A target that died but still exists is cast on as usual.
    if (!mEnemyObject.get() || IsDead() || !mAttackable) co_return;
    // Attacking is closed before the cast, and only when no animation end time is set.
    if (attackAniEndTime == 0) mAttackable = false;
    DataManager* hub = DataManager::Instance();
    bool cast = false;
    if (!hub->IsOneTeamAllDead()) {
        if (FieldEvents* field = hub->Field()) field->OnEnemyMagicCast(PickMagic(), AI_Type::Enemy);
        // Set even when there is no field to receive the cast: what counts is that the battle
        // still has two sides. With one side gone, SummonsWithoutCast alone decides about the
        // summons.
        cast = true;
    }
    if (cast || SummonsWithoutCast()) StartRoutine(SummonMonster());
}

// --- the kinds ----------------------------------------------------------------------------------------------------

std::unique_ptr<engine::Component> StoneEnemyChactorBoss1::Clone() const {
    return std::make_unique<StoneEnemyChactorBoss1>(*this);
}

// Five muzzles give 1 to 4 shots, from muzzles 0 to 3. With one muzzle or none there is still one
// shot.
int StoneEnemyChactorBoss1::ShotCount(int _muzzles) {
    // Never the last muzzle: 1 to n - 1 shots.
    return _muzzles <= 1 ? 1 : engine::Random::Range(1, _muzzles);
}

std::unique_ptr<engine::Component> StoneEnemyChactorBoss2::Clone() const {
    return std::make_unique<StoneEnemyChactorBoss2>(*this);
}

UseItemKind StoneEnemyChactorBoss2::PickMagic() const {
    static const UseItemKind kinds[4] = {UseItemKind::DeathBall, UseItemKind::Fire, UseItemKind::Ice,
                                         UseItemKind::Storm};
    // The upper bound is excluded, so the index runs from 0 to 3; it has to change together with
    // the array's size.
    return kinds[engine::Random::Range(0, 4)];
}

std::unique_ptr<engine::Component> StoneEnemyChactorBoss3::Clone() const {
    return std::make_unique<StoneEnemyChactorBoss3>(*this);
}

std::unique_ptr<engine::Component> MiddleEnemyChactorBoss1::Clone() const {
    return std::make_unique<MiddleEnemyChactorBoss1>(*this);
}

std::unique_ptr<engine::Component> MiddleEnemyChactorBoss2::Clone() const {
    return std::make_unique<MiddleEnemyChactorBoss2>(*this);
}

void MiddleEnemyChactorBoss2::InitValue(Orvanta _orvanta) {
    EnemyChactorBoss::InitValue(_orvanta);
    // Kept for WaveDamage; without a row the member keeps the value it had.
    if (auto row = DataManager::Instance()->GetMonsterSpecialAddData(mModelNum)) mDmgMaxLimit = row->dmgMaxLimit;
}

// An even draw between a single shot and one from every muzzle.
int MiddleEnemyChactorBoss2::ShotCount(int _muzzles) { return engine::Random::Range(0, 2) == 1 ? _muzzles : 1; }

VolleyBoss::ShotStyle MiddleEnemyChactorBoss2::Style(int _shots) const {
    ShotStyle s;
    // Only the single shot is enlarged. With just one muzzle both draws give a count of 1, so
    // every shot is.
    if (_shots == 1) s.scaleMul = 1.4f;
    return s;
}

double MiddleEnemyChactorBoss2::WaveDamage(int _shots) const {
    // The same test as in Style, so the enlarged shot goes with pattern 0 and the full volley with
    // pattern 1.
    const int pattern = _shots == 1 ? 0 : 1;
    const double d =
        DataManager::Instance()->GetBossMonsterCalDamage(mModelNum, 1, pattern, std::to_string(mDmgMaxLimit));
    // The fraction is dropped before the value is narrowed to 32 bits: 1250.9 becomes 1250.
    return static_cast<double>(rules::SaturatingInt32(std::trunc(d)));
}

std::unique_ptr<engine::Component> MiddleEnemyChactorBoss3::Clone() const {
    return std::make_unique<MiddleEnemyChactorBoss3>(*this);
}

std::unique_ptr<engine::Component> ModernEnemyChactorBoss1::Clone() const {
    return std::make_unique<ModernEnemyChactorBoss1>(*this);
}

VolleyBoss::ShotStyle ModernEnemyChactorBoss1::Style(int /*_shots*/) const {
    ShotStyle s;
    // Each shot draws its own offset: from a muzzle at height 2 the height given to CrossAim lies
    // between -10.5 and 14.5.
    s.heightJitter = 12.5f;
    s.sortFactor = 50;
    s.targetView = true;
    s.notRotate = false;
    return s;
}

std::unique_ptr<engine::Component> ModernEnemyChactorBoss2::Clone() const {
    return std::make_unique<ModernEnemyChactorBoss2>(*this);
}
