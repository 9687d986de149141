// Era level: the experience curve, the level-up and the level bonuses.
#include <cmath>
#include <limits>
#include "hub/DataManager.h"
#include "hub/DataManagerRules.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

namespace {

// Table row of the hub's current era, empty if there is none; callers choose their own fallback.
std::optional<OrvantaData::Attribute> EraRow(const DataManager& _hub) {
    return _hub.GetOrvantaData(OrvantaIndex(_hub.GetOrvanta()));
}

// Growth steps of the level bonuses: level - 1.
int BonusSteps(const DataManager& _hub) { return _hub.mCurOrvantaInfoData ? _hub.mCurOrvantaInfoData->level - 1 : 0; }

// Compounds in single precision and returns the grown total. Unlike the big-integer form it has no
// minimum increment, so a tiny rate may leave the value unchanged. Zero or negative steps return
// the base.
float GrowFloat(float _b, float _rate, int _steps) {
    if (_b == 0) return 0;
    for (int i = 0; i < _steps; ++i) {
        const float inc = _rate * _b;
        _b = _b + inc;
        // Saturates: past the largest float no step changes the value any more.
        if (!std::isfinite(_b))
            return _b > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    }
    return _b;
}

// The extra the level adds to the whole-numbered part of a base.
double GrowExtra(double _b, float _rate, int _steps) {
    // An infinite or NaN base gets no extra, which avoids subtracting infinity from infinity at
    // the end.
    if (!std::isfinite(_b)) return 0;
    double t = std::trunc(_b);
    // A base between -1 and 1 has no whole part to grow. The result cancels it, so base plus extra
    // is 0.
    if (t == 0) return -_b;
    const double r = _rate;
    for (int i = 0; i < _steps && std::isfinite(t); ++i)
        t = t + r * t;
    if (!std::isfinite(t)) t = t > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    // Base plus extra equals the grown whole part. For 10.5 at rate 0.5 and 2 steps, 10 goes 15,
    // then 22.5, and the extra is 12. With no steps the result is minus the fraction, -0.5 here.
    return t - _b;
}

} // namespace

// The rate becomes whole hundredths, so 0.25 turns into 25/100: a base of 100 needs 100 at level
// 1, 125 at level 2 and 156 at level 3. A positive rate below 0.01 truncates to 0, and the need
// then rises by 1 per level.
engine::BigInt DataManagerRules::GetOrvantaLvUpNeedExp() const {
    const auto row = EraRow(Hub());
    if (!row) {
        RuleLog("[Dangerous] 시대 데이터가 없습니다: " + std::to_string(OrvantaIndex(Hub().GetOrvanta())));
        return engine::BigInt(0);
    }
    return GetmultipleNumBigFloat(engine::BigInt(row->bagicExp),
                                  engine::BigInt(rules::RateMultiplier(row->upgradeExp, 100.0f)), engine::BigInt(100),
                                  BonusSteps(Hub()));
}

bool DataManagerRules::IsOrvantaLvUp() const {
    const auto& cur = Hub().mCurOrvantaInfoData;
    if (!cur) return false;
    // Compares as big integers because the uncapped need can outgrow the type of the stored
    // experience. Reaching the need exactly is enough.
    return engine::BigInt(cur->exp) >= GetOrvantaLvUpNeedExp();
}

// Applies one level without checking that it is due; CalOrvantaLvUp makes that test first.
// Experience restarts at 0, so any surplus over the need is dropped.
void DataManagerRules::OrvantaLvUpAndExpInit() {
    DataManager& hub = Hub();
    const auto& cur = hub.mCurOrvantaInfoData;
    if (!cur) return;
    cur->exp = 0;
    // Stops at the int32 maximum, where adding one more would overflow.
    if (cur->level < std::numeric_limits<int32_t>::max()) cur->level = cur->level + 1;
    // Stays -1 for an era without a counter, and the test at the end then skips the update.
    int entry = -1;
    switch (hub.GetOrvanta()) {
    case Orvanta::Stone:
        entry = 13;
        break;
    case Orvanta::MiddleAges:
        entry = 14;
        break;
    case Orvanta::Modern:
        entry = 15;
        break;
    default:
        break;
    }
    auto& counters = hub.savePlayerData->achievementsList;
    // The size test keeps a shorter saved list from being written past its end.
    if (entry >= 0 && entry < static_cast<int>(counters.size())) counters[entry] = counters[entry] + 1;
}

void DataManagerRules::CalOrvantaLvUp() {
    DataManager& hub = Hub();
    if (!hub.mCurOrvantaInfoData) {
        RuleLog("[Error] 현재 시대 정보가 없어 레벨업을 확인할 수 없습니다");
        return;
    }
    // Raises at most one level per call. The signal goes out after both level and experience have
    // changed, so a listener reading them then finds the new values.
    if (IsOrvantaLvUp()) {
        OrvantaLvUpAndExpInit();
        hub.walletChanged.Emit();
    }
    // The need is worked out again here, so after a level-up the log shows the new target. The
    // printed level is one above the stored one, widened to 64 bits so that the largest level does
    // not overflow.
    const OrvantaInfoData& cur = *hub.mCurOrvantaInfoData;
    RuleLog("(Lv." + std::to_string(static_cast<int64_t>(cur.level) + 1) + ") Exp: " + std::to_string(cur.exp) + "/" +
            GetOrvantaLvUpNeedExp().ToString());
}

// Fraction of the needed experience, not limited to 1: experience of 150 against a need of 100
// gives 1.5.
float DataManagerRules::GetOrvatnaLvGuage() const {
    const auto& cur = Hub().mCurOrvantaInfoData;
    if (!cur) return 0;
    const float need = static_cast<float>(GetOrvantaLvUpNeedExp().ToDouble());
    // No need at all: a level-up is due.
    if (!(need > 0)) return 1;
    return static_cast<float>(cur->exp) / need;
}

// Returns the grown total, with at least 1 added per level step for a nonzero base. Without an era
// row the base passes through unchanged.
engine::BigInt DataManagerRules::GetOrvantaLvCoinUp(int _bagicNum) const {
    const auto row = EraRow(Hub());
    if (!row) return engine::BigInt(_bagicNum);
    return GetmultipleNumBigFloat(engine::BigInt(_bagicNum),
                                  engine::BigInt(rules::RateMultiplier(row->upgradeCoin, 100.0f)), engine::BigInt(100),
                                  BonusSteps(Hub()));
}

// Uses the float rate directly, so fractions survive: 2 at rate 0.25 and level 2 gives 2.5.
float DataManagerRules::GetOrvantaLvDiaUp(float _bagicNum) const {
    const auto row = EraRow(Hub());
    return row ? GrowFloat(_bagicNum, row->upgradeDia, BonusSteps(Hub())) : _bagicNum;
}

float DataManagerRules::GetOrvantaLvStoneUp(float _bagicNum) const {
    const auto row = EraRow(Hub());
    return row ? GrowFloat(_bagicNum, row->upgradeStone, BonusSteps(Hub())) : _bagicNum;
}

// Returns only the extra, which the caller has to add to the base, unlike the coin, dia and stone
// forms that return totals. Without an era row there are no steps, so the result just removes the
// fraction.
double DataManagerRules::GetOrvantaLvAllyDmgUp(double _bagicNum) const {
    const auto row = EraRow(Hub());
    return GrowExtra(_bagicNum, row ? row->allyDmgUp : 0.0f, row ? BonusSteps(Hub()) : 0);
}

double DataManagerRules::GetOrvantaLvMonsterDmgUp(double _bagicNum) const {
    const auto row = EraRow(Hub());
    return GrowExtra(_bagicNum, row ? row->enemyDmgUp : 0.0f, row ? BonusSteps(Hub()) : 0);
}

// Also an extra and not a total: a whole base of 100 at rate 0.5 and level 2 returns 50.
double DataManagerRules::GetOrvantaLvMonsterHpUp(double _bagicNum) const {
    const auto row = EraRow(Hub());
    return GrowExtra(_bagicNum, row ? row->enemyHpUp : 0.0f, row ? BonusSteps(Hub()) : 0);
}

// Boss damage has its own rate column, so it can grow at a different pace from ordinary monsters.
double DataManagerRules::GetOrvantaLvBossMonsterDmgUp(double _bagicNum) const {
    const auto row = EraRow(Hub());
    return GrowExtra(_bagicNum, row ? row->enemyBossDmgUp : 0.0f, row ? BonusSteps(Hub()) : 0);
}

// At level 1 there are no growth steps, so a whole-numbered base gets an extra of 0.
double DataManagerRules::GetOrvantaLvBossMonsterHpUp(double _bagicNum) const {
    const auto row = EraRow(Hub());
    return GrowExtra(_bagicNum, row ? row->enemyBossHpUp : 0.0f, row ? BonusSteps(Hub()) : 0);
}
