// Stat set-up of a freshly spawned unit: its table row, the player's relic, item and rune bonuses, the era-level
// growth, mode factors and the screen scale of its distances.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/Magic.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"

using engine::Vector3;

namespace {

// Global store upgrades the soldiers' stats read.
constexpr auto kCharactorAllHpUp = static_cast<StoreBagicItemContentType>(3);
constexpr auto kCharactorAllPowerUp = static_cast<StoreBagicItemContentType>(4);
constexpr auto kCharactorAllCriPerUp = static_cast<StoreBagicItemContentType>(5);
constexpr auto kCharactorAllCirDmgUp = static_cast<StoreBagicItemContentType>(6);

// The player-record bonuses need the record; a hub without one (a tool, a bare test) grants none.
bool HasRecord(const DataManager* _hub) { return _hub && _hub->savePlayerData; }

} // namespace

// Gate for the relic, item and rune bonuses and for the soldier branch of the era growth. A side
// other than Enemy counts as the player's, so AI_Type::NULL_ passes as well.
bool ObjectControllor::IsPlayerSoldier() const {
    return mAI_Type != AI_Type::Enemy && objectIdentityType == ObjectIdentityType::Charactor;
}

bool ObjectControllor::UsesAllyTables() const {
    return objectIdentityType != ObjectIdentityType::Monster || DataManager::Instance()->gameMode == GameMode::Pvp;
}

// Expects mModelNum and the side to be set already, since they choose the rows and the bonuses.
// The order is fixed: row values, then the relic, item, rune and era steps on whole numbers, then
// truncation, then the distance scale. It is meant to run once per spawn, because bulletShootCal
// is mirrored in place and a second run would turn it back.
void ObjectControllor::InitValue(Orvanta _orvanta) {
    StartRoutine("FSMMain");
    SetLookDir(engine::Random::Range(0, 2) == 0 ? ObjectDir::Left : ObjectDir::Right, false);
    mOrvanta = _orvanta;
    DataManager* hub = DataManager::Instance();
    const bool ally = UsesAllyTables();
    const bool special = isSpeicailInit || isBoss;
    const bool monsterOutsidePvp = objectIdentityType == ObjectIdentityType::Monster && hub->gameMode != GameMode::Pvp;

    std::optional<CharactorData::Attribute> row;
    if (ally)
        row = special ? hub->GetCharactorSpecialData(mModelNum, isHero) : hub->GetCharactorData(mModelNum, _orvanta);
    else
        row = special ? hub->GetMonsterSpecialData(mModelNum) : hub->GetMonsterData(mModelNum);

    if (row) {
        const bool record = HasRecord(hub);
        // Units with isSpeicailInit set and monsters outside PvP attack at the row's own pace. The
        // others get the cool time the hub calculates, which needs the player record, so without
        // one the row value is used.
        if (monsterOutsidePvp || isSpeicailInit || !record)
            mAttackWaitTime = row->reAttackTime;
        else
            mAttackWaitTime = hub->GetCharactorCalReAttackCoolTime(mModelNum, _orvanta, -1);

        // With isSpeicailInit set, damage and health keep the values the unit came with; the row's
        // power and hp are not read. The bonus steps further down still run on those values.
        if (!isSpeicailInit) {
            if (!record) {
                mDamage = static_cast<double>(row->power);
                mMaxHp = static_cast<double>(row->hp);
            } else if (ally) {
                mDamage = hub->GetCharactorCalDamage(mModelNum, _orvanta, -1);
                mMaxHp = hub->GetCharactorCalHp(mModelNum, _orvanta, -1);
            } else {
                // A kind missing from the wave's status table gets one built on demand by the rules.
                mDamage = hub->GetMonsterCalDamage(mModelNum, isBoss);
                mMaxHp = hub->GetMonsterCalHp(mModelNum, isBoss);
            }
        }
        mCriticalPercent = row->criPercent;
        mCriticalAddDamage = 0;

        float s = row->moveSpeed;
        if (ally || special) {
            // Example for a row speed of 0.6 in battle: the draw gives 0.1 to 1.1, the floor lifts
            // that to 0.3 to 1.1, and a near-field attacker ends at 0.4 to 1.2. The floor comes
            // before the 0.1 bonus, so the slowest near-field attacker is still quicker than the
            // slowest of the others.
            if (hub->stageCurrent == StageCurrent::PlayBattle) s = engine::Random::Range(s - 0.5f, s + 0.5f);
            s = std::max(s, 0.3f);
            if (attackType == AttackType::NearFieldAttack) s += 0.1f;
        } else {
            float top = row->moveSpeed;
            if (auto add = hub->GetMonsterAddData(mModelNum)) top = add->speedMax;
            s = engine::Random::Range(row->moveSpeed, top);
        }
        mSpeed = mInitMoveSpeed = s;

        mInitAttackSpeed = mAttackSpeed = row->attackSpeed;
        StoreDefenceRadius(row->defRadius);
        mMissPercent = row->missPercent;
        mAttackDist = row->attackDist;
        mSplashDist = row->splashRadius;
        attackAniEndTime = row->attackAniEndTime;
        attackDmgWaitTime = row->attackDmgWaitTime;
    } else {
        // Content error: the unit keeps its spawn values and fights without miss or critical chances.
        hub->SetLogText("[Dangerous] 유닛 능력치가 없습니다: " + std::to_string(mModelNum));
        mCriticalPercent = 0;
        mMissPercent = 0;
        mCriticalAddDamage = 0;
        mInitMoveSpeed = mSpeed;
        mInitAttackSpeed = mAttackSpeed;
    }
    mDefaultScale = transform()->localScale().x;
    splashAble = mSplashDist != 0;

    SetRelicApply();
    // The snapshot lies after the relic and before items and runes, so both of those work on the
    // relic-raised base and do not compound each other. With 1000 health, a relic share of 0.1, an
    // item share of 0.2 and the health rune, the result is 1100 + 220 + 550 = 1870.
    const double pureDmg = mDamage;
    const double pureHp = mMaxHp;
    SetItemApply(pureDmg, pureHp);
    SetRuneApply(pureDmg, pureHp);
    SetOrvantaApply();

    mCurrentHp = mMaxHp = std::trunc(mMaxHp);
    // The spawn values were scaled when the unit came up; only fresh row values are scaled here.
    if (row) {
        SetDeffecneDist(mDeffenceDist);
        SetAttackDist(mAttackDist);
        SetSplashDist(mSplashDist);
    }

    if (_orvanta == Orvanta::Modern && attackAniEndTime != 0 && bulletName == ModernAllyAtkEffect)
        bulletName = BulletName::NULL_;

    magic = gameObject()->GetComponent<Magic>();
    if (Magic* m = magic.get()) m->Init(this, mAI_Type, mObjectDir);
    if (isBoss || isHero) isMagicImmunity = true;
    if (mAI_Type == AI_Type::Enemy) bulletShootCal.x = -bulletShootCal.x;

    if (hub->stageCurrent == StageCurrent::PlayBattle && hub->gameMode != GameMode::Test) SetStageLvScale();
    if (hub->stageCurrent == StageCurrent::PlayBattleTest) CalCharactorBattlePerformance();
}

// --- the player's bonuses --------------------------------------------------------------------------------------

void ObjectControllor::SetRelicApply() {
    DataManager* hub = DataManager::Instance();
    if (!IsPlayerSoldier() || !HasRecord(hub)) return;
    mMaxHp += std::trunc(mMaxHp * hub->GetRelicHpUpPer());
    // The order counts: critical damage is derived from the already raised chance. A chance of 20
    // with a relic share of 0.5 becomes 30, and a damage share of 0.1 then adds 3, not 2.
    const float c = mCriticalPercent;
    mCriticalPercent = c + c * hub->GetRelicCriPer();
    mCriticalAddDamage += mCriticalPercent * hub->GetRelicCriDmgUpPer();
}

void ObjectControllor::SetItemApply(double _curPureDmg, double _curPureHp) {
    DataManager* hub = DataManager::Instance();
    if (!IsPlayerSoldier() || !HasRecord(hub)) return;
    // Damage and health gain a truncated share of the values passed in, while the two critical
    // upgrades are flat additions. A base of 105 with a share of 0.1 gains 10.
    mDamage += std::trunc(hub->GetLegnedItemUpgradeCalData(kCharactorAllPowerUp, -1) * _curPureDmg);
    mMaxHp += std::trunc(hub->GetLegnedItemUpgradeCalData(kCharactorAllHpUp, -1) * _curPureHp);
    mCriticalAddDamage += hub->GetLegnedItemUpgradeCalData(kCharactorAllCirDmgUp, -1);
    mCriticalPercent += hub->GetLegnedItemUpgradeCalData(kCharactorAllCriPerUp, -1);
}

void ObjectControllor::SetRuneApply(double _curPureDmg, double _curPureHp) {
    DataManager* hub = DataManager::Instance();
    if (!IsPlayerSoldier() || !HasRecord(hub) || mModelNum < 0) return;
    auto rec = hub->GetOrvantaCharactorList(mModelNum, mOrvanta);
    if (!rec) return;
    float a = 0;
    if (rec->runeStone[0]) mMaxHp += std::trunc(_curPureHp * 0.5);
    if (rec->runeStone[1]) mDamage += std::trunc(_curPureDmg * 0.5);
    if (rec->runeStone[2]) a = mAttackSpeed * 0.05f;
    if (rec->runeStone[3]) mCriticalAddDamage += mCriticalAddDamage * 0.5f;
    // Slot 2 lowers mAttackSpeed by 5 percent, for example from 2.0 to 1.9; the floor of 0.1 keeps
    // it positive.
    mAttackSpeed = mInitAttackSpeed = std::max(mAttackSpeed - a, 0.1f);
}

void ObjectControllor::SetOrvantaApply() {
    DataManager* hub = DataManager::Instance();
    // A PvP opponent's soldier grows with nothing.
    if (mAI_Type == AI_Type::Enemy && objectIdentityType == ObjectIdentityType::Charactor) return;
    if (IsPlayerSoldier()) {
        mDamage += std::trunc(hub->GetOrvantaLvAllyDmgUp(mDamage));
        return;
    }
    auto add = isBoss ? hub->GetMonsterSpecialAddData(mModelNum) : hub->GetMonsterAddData(mModelNum);
    if (add) {
        // The limits are a gate in front of the growth, not a cap on the result: a value just
        // below its limit still gets its whole increase.
        const double dmgLimit = static_cast<double>(add->dmgMaxLimit);
        const double hpLimit = static_cast<double>(add->hpMaxLimit);
        if (isBoss) {
            if (mDamage < dmgLimit) mDamage += std::trunc(hub->GetOrvantaLvBossMonsterDmgUp(mDamage));
            if (mMaxHp < hpLimit) mMaxHp += std::trunc(hub->GetOrvantaLvBossMonsterHpUp(mMaxHp));
        } else {
            if (mDamage < dmgLimit) mDamage += std::trunc(hub->GetOrvantaLvMonsterDmgUp(mDamage));
            if (mMaxHp < hpLimit) mMaxHp += std::trunc(hub->GetOrvantaLvMonsterHpUp(mMaxHp));
        }
    }
    if (hub->gameMode == GameMode::Quest) {
        // One draw serves both values, so a quest unit that hits harder is tougher by the same
        // factor. It comes after the limits and is not held by them.
        const float r = engine::Random::Range(1.5f, 1.75f);
        mDamage *= r;
        mMaxHp *= r;
    }
    if (isBoss) {
        const double shown = std::isfinite(mMaxHp) ? mMaxHp : 0.0;
        hub->WriteLog("> 보스체력: " + engine::BigInt::FromDouble(std::trunc(shown)).ToString() + " <", 0);
    }
}

// --- size variety and the test battle's ranges ------------------------------------------------------------------

void ObjectControllor::SetStageLvScale() {
    DataManager* hub = DataManager::Instance();
    const GameMode mode = hub->gameMode;
    if (!isNotTower || isBoss || isHero) return;
    if (mode != GameMode::Quest && mode != GameMode::Boss && mode != GameMode::Bagic) return;
    if (mAI_Type != AI_Type::Enemy) return;
    if (hub->GetOrvanta() == Orvanta::MiddleAges && (mModelNum == 12 || mModelNum == 13)) return;
    const float l = transform()->localScale().x;
    const WaveMonsterStatus* status = hub->FindOrMakeWaveEnemyStatus(mModelNum);
    const float s = status ? status->scale : l;
    const float k = hub->screenselectScale;
    // The growth is drawn between nothing and the status scale, then cut at 0.12. With l = 1.0 and
    // s = 1.3, a draw of 1.05 gives 0.05 and a draw of 1.25 gives 0.12; a status scale below l
    // gives 0.
    const float d = std::clamp(engine::Random::Range(l, s) - l, 0.0f, 0.12f);
    const float scale = k * (l + d);
    transform()->SetLocalScale(Vector3(scale, scale, scale));
    // Divides the gauge by the screen factor that was just multiplied into the unit's scale; a
    // factor of 0 is skipped to avoid the division.
    if (engine::Transform* g = HpGuageTransform(); g && k != 0) g->SetLocalScale(g->localScale() / k);
}

void ObjectControllor::CalCharactorBattlePerformance() {
    DataManager* hub = DataManager::Instance();
    const bool monster = objectIdentityType == ObjectIdentityType::Monster;
    auto row = (monster && hub->gameMode != GameMode::Pvp) ? hub->GetMonsterData(mModelNum)
                                                           : hub->GetCharactorData(mModelNum, mOrvanta);
    if (!row || !HasRecord(hub) || mModelNum < 0) return;
    auto rec = monster ? hub->GetOrvantaCharactorEnemyList(mModelNum, mOrvanta)
                       : hub->GetOrvantaCharactorList(mModelNum, mOrvanta);
    if (!rec) return;
    // Starts again from the raw row, because InitValue has already scaled the members and adding
    // the record's corrections to those would scale twice. A row attackDist of 3 with a
    // calAtkLength of 0.5 gives 3.5, which SetAttackDist then scales once.
    StoreDefenceRadius(row->defRadius + rec->calDefRad);
    mAttackDist = row->attackDist + rec->calAtkLength;
    mSplashDist = row->splashRadius + rec->calAtkRad;
    splashAble = mSplashDist != 0;
    SetDeffecneDist(mDeffenceDist);
    SetAttackDist(mAttackDist);
    SetSplashDist(mSplashDist);
}
