/*
 * Drives stationary enemy towers: they take hits, fall when destroyed and, depending on the kind,
 * shoot or summon. InitValue sets the stats and starts SelfUpdate, which runs beside the state
 * routines for as long as the tower needs it. Idle moves a shooting tower to Attack1 when
 * SearchEnemy finds a target, and the listener on the clip controller brings a living tower back
 * to Idle. Passive towers never search; their SelfUpdate brings them down once a side of the
 * battle is empty. The mIsDamaging flag links Damage, Idle and the listener, so one hit sequence
 * is shown at a time.
 */
#include "units/EnemyTowers.h"
#include <algorithm>
#include <cmath>
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/FieldEvents.h"
#include "objects/Guage.h"
#include "objects/Magic.h"
#include "objects/MapObject.h"
#include "objects/ObjectManager.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector2;
using engine::Vector3;

namespace {
DataManager* Hub() { return DataManager::Instance(); }
// The cast drops the fraction toward zero: 1.239 gives 123 and -1.239 gives -123.
int TruncY(float _y) { return static_cast<int>(_y * 100); }
} // namespace

// --- every tower ----------------------------------------------------------------------------------------------

void EnemyTower::InitValue(Orvanta _orvanta) {
    ObjectControllor::InitValue(_orvanta);
    DataManager* hub = Hub();
    const int stage = hub->GetCurBagicStageNum(1);
    auto add = hub->GetMonsterSpecialAddData(mModelNum);
    SetHP(hub->GetSpeicalMonsterCalHp(mModelNum, stage, add ? static_cast<double>(add->hpMaxLimit) : 0.0));
    if (Shoots()) {
        mDamage = hub->GetSpeicalMonsterCalDmg(mModelNum, stage, add ? static_cast<double>(add->dmgMaxLimit) : 0.0);
        if (auto row = hub->GetMonsterSpecialData(mModelNum)) {
            mInitAttackSpeed = mAttackSpeed = row->attackSpeed;
            SetAttackDist(row->attackDist);
        }
    } else {
        // Hidden until the first hit that leaves the tower standing.
        if (Guage* g = mHpGuage.get()) g->ViewGuage(false);
        SetAttackDist(2.5f);
    }
    if (auto* c = clip.get()) c->sortingOrder = SortOrder(transform()->position().y);
    StartRoutine(SelfUpdate());
    if (auto* c = ctrl.get()) {
        // The listener holds a Ref instead of the raw pointer, so a call that comes after the
        // tower is gone finds null and does nothing.
        engine::Ref<EnemyTower> self(this);
        c->AddStoppedListener([self]() {
            EnemyTower* t = self.get();
            // A dead tower is left alone, otherwise the end of its last sequence would put it back
            // to Idle.
            if (!t || t->IsDead()) return;
            t->mChangeAniAble = true;
            t->SetState(CharacterState::Idle);
            t->mIsDamaging = false;
        });
    }
}

// Only stores the state and resets the clip rate; the clip is chosen by Idle, Damage and the
// attack. A dead tower keeps the state it has.
void EnemyTower::SetState(CharacterState _newState) {
    SetAniSpeed(1);
    if (!IsDead()) mState = _newState;
}

Routine EnemyTower::Idle() {
    co_await NextFrame();
    while (mState == CharacterState::Idle) {
        if (IsDead()) co_return;
        if (GameEndCheck()) co_return;
        if (Shoots() && SearchEnemy(GetAttackLength())) {
            SetState(CharacterState::Attack1);
            co_return;
        }
        // The idle sequence plays once and is asked for again as soon as it ended.
        if (mIsDamaging)
            ChangeAni("damage", LoopMode::Once);
        else if (!mEnemyObject.get())
            ChangeAni("idle", LoopMode::Once);
        co_await NextFrame();
    }
}

bool EnemyTower::Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                        float /*_missPercent*/, float /*_criticalPercent*/) {
    if (IsDead()) return false;
    GetAttackBagicEffect(_orvanta, 0, GetDamageEffectInitPos(), 0, 1);
    // Hits during a running hit sequence do not restart it, but their damage still counts below.
    // The gate is forced open so the hit can replace an idle or attack clip.
    if (!mIsDamaging) {
        mChangeAniAble = true;
        ChangeAni(Shoots() && mEnemyObject.get() ? "damage_attack" : "damage", LoopMode::Once);
    }
    ReportBoardHit(_orvanta, _isHypnosis, _attackModelNum, _dmg);
    mIsDamaging = true;
    return DamageCal(_dmg, _viewDmgFont, DamageFontType::Bagic);
}

// This is a plain function that returns a routine, so the count drops at the call itself, before
// the fall begins. It stops at 0: a count of 0 stays 0.
Routine EnemyTower::Dead() {
    DataManager* hub = Hub();
    hub->summonTowerNum = std::max(hub->summonTowerNum - 1, 0);
    return FallAndFade("destroy", true);
}

void EnemyTower::RequestSummonAt(int _kind, Orvanta _era, int _num, float _x) {
    Hub()->SummonMonster(_kind, _era, _num, _x, 0, 0);
}

// The first check comes at once, then one each second. A missing object manager counts as an empty
// side, and the routine ends without effect if the tower has died or play has stopped.
Routine EnemyTower::FallWhenASideIsEmpty() {
    while (Hub()->gamePlaying && !IsDead()) {
        ObjectManager* om = Hub()->objectManager.get();
        if (!om || om->IsOneTeamAllDead()) {
            SetState(CharacterState::Dead);
            co_return;
        }
        co_await Seconds(1);
    }
}

// --- passive towers -------------------------------------------------------------------------------------------

std::unique_ptr<engine::Component> MiddleTower1::Clone() const { return std::make_unique<MiddleTower1>(*this); }

int MiddleTower1::SortOrder(float _y) const { return mSortCol + 110 - TruncY(_y); }

Routine MiddleTower1::SelfUpdate() {
    // A side that is empty during the first 5 s does not bring the tower down; only the checks
    // after that count.
    co_await Seconds(5);
    co_await FallWhenASideIsEmpty();
}

int ModernTower::SortOrder(float /*_y*/) const { return mSortCol + 200; }

Routine ModernTower::SelfUpdate() {
    co_await NextFrame();
    DataManager* hub = Hub();
    const int stage = hub->GetCurBagicStageNum(1);
    // Stage 30 summons nothing and stage 31 is the first that does. The batch is requested once,
    // 2.5 to the right of the tower, before the routine settles into the same checks as the other
    // passive towers.
    if (stage >= 31)
        RequestSummonAt(hub->GetCalSelectSummonMonsterNum(), Orvanta::Modern, hub->GetModernTowerAddMonster(stage),
                        transform()->position().x + 2.5f);
    co_await Seconds(5);
    co_await FallWhenASideIsEmpty();
}

std::unique_ptr<engine::Component> ModernTower1::Clone() const { return std::make_unique<ModernTower1>(*this); }
std::unique_ptr<engine::Component> ModernTower2::Clone() const { return std::make_unique<ModernTower2>(*this); }

// --- shooting towers --------------------------------------------------------------------------------------------

void ShootingTower::InitValue(Orvanta _orvanta) { EnemyTower::InitValue(_orvanta); }

// A lower tower gets a higher order: y 1.2 gives mSortCol + 30, y -1.2 gives mSortCol + 270.
int ShootingTower::SortOrder(float _y) const { return mSortCol + 150 - TruncY(_y); }

bool ShootingTower::GetColliderObjectCheckX(Vector2 _pos, float _targetDist, AI_Type _aI_Type, int _GetArrayNum) {
    DataManager* hub = Hub();
    ObjectManager* om = hub->objectManager.get();
    // A column width of 0 or less, or an x that is not finite, would make the division and the
    // cast to a column below meaningless, so both count as nobody in reach.
    if (!om || !(hub->offsetMap > 0) || !std::isfinite(_pos.x)) return false;
    const int w = hub->widthMap;
    const int c = static_cast<int>(_pos.x / hub->offsetMap);
    const int n = std::max(_GetArrayNum, 0);
    // Forward only: an ally tower looks right, any other looks left.
    const int first = _aI_Type == AI_Type::Ally ? c : std::max(c - n, 0);
    // With x 10.5, a column width of 1 and n = 3, an ally looks through columns 10 to 13 and an
    // enemy through 7 to 10, cut off at the edges of the map.
    const int last = _aI_Type == AI_Type::Ally ? std::min(c + n, w - 1) : c;
    const std::vector<MapObject>& grid = om->GridOf(_aI_Type == AI_Type::Enemy ? AI_Type::Ally : AI_Type::Enemy);
    for (int col = std::max(first, 0); col <= last && col < static_cast<int>(grid.size()); ++col) {
        for (const MapObject::Entry& e : grid[col].list()) {
            ObjectControllor* u = e.unit.get();
            if (!u || u->IsDead()) continue;
            // An enemy tower does not count the other side's towers here, so they alone never make
            // it attack.
            if (_aI_Type == AI_Type::Enemy && !u->isNotTower) continue;
            const float dx = u->transform()->position().x - _pos.x;
            const float r = _targetDist + u->mDeffenceDist;
            // Squares are compared to do without the sign of dx: with a reach of 3 and a
            // _deffence_ distance of 0.5, dx -3.4 gives 11.56 < 12.25, a hit. Exactly 3.5 is out
            // of reach.
            if (dx * dx < r * r) return true;
        }
    }
    return false;
}

bool ShootingTower::SearchEnemy(int _getArrayNum) {
    if (IsDead()) return false;
    const Vector3 own = transform()->position();
    // This forward check decides whether there is an attack at all; the list fetched afterwards
    // only decides whom it goes to. On failure the current target is left as it was.
    if (!GetColliderObjectCheckX(Vector2(own.x, own.y), mAttackDist, mAI_Type, _getArrayNum)) return false;
    ObjectManager* om = Hub()->objectManager.get();
    if (!om) return false;
    UnitList found = om->GetColliderObjectX(own, mAttackDist, mAI_Type, _getArrayNum, 10);
    if (found.empty()) return false;
    // The nearest real unit among the first ten; walls and towers only when there is nothing else.
    ObjectControllor* best = nullptr;
    float bestDist = 0;
    const size_t n = std::min<size_t>(found.size(), 10);
    for (size_t i = 0; i < n; ++i) {
        ObjectControllor* u = found[i];
        if (!u || !u->isNotTower || u->isWall) continue;
        const Vector3 p = u->transform()->position();
        const float d = Vector2::Distance(Vector2(p.x, p.y), Vector2(own.x, own.y));
        // The strict comparison keeps the earlier unit when two are equally near.
        if (!best || d < bestDist) {
            best = u;
            bestDist = d;
        }
    }
    SetTarget(best ? best : found[0]);
    return true;
}

Routine ShootingTower::Attack1() { return ShotAttack(); }

void ShootingTower::OpenShotAttack() {
    OpenAttack(mIsDamaging ? "damage_attack" : "attack");
    mFirstAttack = true;
}

Routine ShootingTower::Volley() {
    ObjectControllor* t = mEnemyObject.get();
    if (!t) co_return;
    const Vector3 from = transform()->position() + bulletShootCal;
    const Vector3 to = t->transform()->position();
    // The flight takes 0.1 s per unit of distance, so a target 20 away is reached in 2 s. It is
    // measured once, and later shots keep this time even if the target moves or changes.
    const float travel = Vector2::Distance(Vector2(from.x, from.y), Vector2(to.x, to.y)) * 0.1f;
    const int n = static_cast<int>(shootingList.size());
    const float gap = MuzzleGap();
    for (int i = 0; i < n && !IsDead(); ++i) {
        // The target is read again for every shot since it can vanish during a wait; a shot
        // without one is skipped, but its pause is kept.
        ObjectControllor* target = mEnemyObject.get();
        BillBoardManager* f = Hub()->billBoardManager.get();
        engine::GameObject* muzzle = shootingList[i].get();
        if (target && f && muzzle) {
            const Vector3 m = muzzle->transform()->position();
            const Vector3 hit = target->GetHitPos();
            f->CreateBullet(bulletName, mAI_Type, 0, Vector2(m.x, m.y), Vector2(hit.x, hit.y),
                            -TruncY(target->transform()->position().y), attackAttribute, travel, 0, bulletIsHowitzer,
                            bullettHowitzerPower, isBulletTargetView, false, 1);
        }
        if (gap > 0 && i < n - 1)
            co_await Seconds(gap);
        else
            co_await NextFrame();
    }
    // The hits land about 0.1 s before their shots arrive; a wait that would go below zero is one frame.
    const float wait = std::max(travel - 0.1f, 0.01f) - gap * static_cast<float>(std::max(n - 1, 0));
    // The pauses between shots are already spent: with travel 2, three muzzles and a gap of 0.05
    // this waits 1.9 - 0.1 = 1.8 s, so each hit trails its own shot by about 1.9 s.
    if (wait > 0)
        co_await Seconds(wait);
    else
        co_await NextFrame();
    // One hit per muzzle, aimed at where the target stands now and not where it stood when the
    // shot left.
    for (int i = 0; i < n && !IsDead(); ++i) {
        if (ObjectControllor* target = mEnemyObject.get())
            AttackAbleTargetEnemy(GetAttackLength(), true, target->transform()->position());
        if (gap > 0)
            co_await Seconds(gap);
        else
            co_await NextFrame();
    }
    if (attackAniEndTime == 0) mAttackable = false;
}

Routine ShootingTower::SelfUpdate() {
    // This comes on top of the first period: a period of 5 gives the first summons after 10 s, a
    // period of 3 after 8 s.
    co_await Seconds(5);
    while (Hub()->gamePlaying) {
        co_await Seconds(SummonPeriod());
        ObjectManager* om = Hub()->objectManager.get();
        // Leaving here ends the summons for good; unlike the passive towers, this one is not
        // brought down by an empty side.
        if (!om || om->IsOneTeamAllDead() || IsDead()) co_return;
        RequestSummonAt(Hub()->GetCalSelectSummonMonsterNum(), Orvanta::MiddleAges,
                        engine::Random::Range(0, SummonDrawMax()), transform()->position().x + 0.2f);
    }
}

std::unique_ptr<engine::Component> MiddleTower2::Clone() const { return std::make_unique<MiddleTower2>(*this); }
std::unique_ptr<engine::Component> MiddleTower3::Clone() const { return std::make_unique<MiddleTower3>(*this); }
