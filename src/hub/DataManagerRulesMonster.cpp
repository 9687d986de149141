// Monster and boss strength and drops.
#include <algorithm>
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/DataManagerRules.h"

namespace {

using engine::BigInt;

// Per wave 1..10 of a stage, as fractions.
constexpr float kMonsterHp[10] = {0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.02f, 0.03f, 0.02f};
// These rates go down to half a percent, so CalStat scales them by 1000. At the scale of 100 used
// for hit points, 0.005 would be half a unit and could not be held as a whole multiplier step.
constexpr float kMonsterDmg[10] = {0.005f, 0.005f, 0.005f, 0.005f, 0.005f, 0.005f, 0.005f, 0.01f, 0.015f, 0.01f};
// The first index is the era slot from EraSlot and the second the wave slot from WaveSlot. Slot 1
// at wave 7 reads kBossHp[1][6], which is 0.30.
constexpr float kBossHp[3][10] = {
    {0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.20f, 0.20f, 0.25f, 0.15f, 0.20f},
    {0.15f, 0.15f, 0.15f, 0.20f, 0.20f, 0.20f, 0.30f, 0.30f, 0.25f, 0.25f},
    {0.35f, 0.35f, 0.45f, 0.45f, 0.45f, 0.55f, 0.55f, 0.65f, 0.65f, 0.45f},
};
constexpr float kBossDmg[3][10] = {
    {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.10f, 0.10f, 0.15f, 0.20f, 0.10f},
    {0.10f, 0.10f, 0.10f, 0.15f, 0.15f, 0.15f, 0.20f, 0.20f, 0.15f, 0.10f},
    {0.20f, 0.20f, 0.30f, 0.30f, 0.30f, 0.40f, 0.40f, 0.50f, 0.50f, 0.20f},
};
// The boss reward rates have no era index, which is what lets the drop methods below turn them
// into multipliers once and keep them.
constexpr float kBossCoin[10] = {0.35f, 0.35f, 0.35f, 0.35f, 0.45f, 0.45f, 0.45f, 0.55f, 0.55f, 0.45f};
constexpr float kBossDia[10] = {0.15f, 0.15f, 0.15f, 0.15f, 0.25f, 0.25f, 0.25f, 0.35f, 0.35f, 0.25f};

// Waves outside 1..10 read the wave-1 rate.
int WaveSlot(int _waveNum) { return (_waveNum < 1 || _waveNum > 10) ? 0 : _waveNum - 1; }

// -1 for an era outside the three.
int EraSlot(Orvanta _o) {
    // The cast comes first so that an era value outside the table rows can be range-checked as a
    // plain number. Callers have to test for -1 before they index with the result.
    const int v = static_cast<int>(_o);
    return (v < 0 || v > 2) ? -1 : v;
}

// Both 0 and -1 mean "no cap". Any other value is treated as a real cap.
bool HasCap(int64_t _limit) { return _limit != 0 && _limit != -1; }

// The growth helper takes its limit as text, so limits that arrive as double are converted here
// first.
std::string LimitTextOf(double _limit) { return BigInt::FromDouble(_limit).ToString(); }

} // namespace

// The rate is the same for the three eras. The era is checked so that an unknown one gives 0,
// meaning no growth.
float DataManagerRules::GetWaveMonsterHpUp(int _waveNum) const {
    return EraSlot(Hub().GetOrvanta()) < 0 ? 0.0f : kMonsterHp[WaveSlot(_waveNum)];
}

float DataManagerRules::GetWaveMonsterDmgUp(int _waveNum) const { return kMonsterDmg[WaveSlot(_waveNum)]; }

// Unlike ordinary monsters, bosses have a separate row of rates for each era. The test for a
// negative slot must stay ahead of the lookup, because -1 would read before the start of the
// table.
float DataManagerRules::GetWaveBossMonsterHpUp(int _waveNum) const {
    const int era = EraSlot(Hub().GetOrvanta());
    return era < 0 ? 0.0f : kBossHp[era][WaveSlot(_waveNum)];
}

float DataManagerRules::GetWaveBossMonsterDmgUp(int _waveNum) const {
    const int era = EraSlot(Hub().GetOrvanta());
    return era < 0 ? 0.0f : kBossDmg[era][WaveSlot(_waveNum)];
}

float DataManagerRules::GetBossCoinIncAmount(int _waveNum) const { return kBossCoin[WaveSlot(_waveNum)]; }

float DataManagerRules::GetBossDiaIncAmount(int _waveNum) const { return kBossDia[WaveSlot(_waveNum)]; }

// This single rate replaces the ten wave rates when CalStat runs in Boss mode. Stone has no case
// and takes the default of 0.35, as does an unknown era.
float DataManagerRules::GetBossStageUpAmount() const {
    switch (Hub().GetOrvanta()) {
    case Orvanta::MiddleAges:
        return 0.55f;
    case Orvanta::Modern:
        return 0.75f;
    default:
        return 0.35f;
    }
}

// The rates are in thousandths, so GetCalMonsterDropCoin scales them by 1000. An unknown era
// yields 0 and the coin does not grow.
float DataManagerRules::GetCoinIncAmount() const {
    switch (Hub().GetOrvanta()) {
    case Orvanta::Stone:
        return 0.025f;
    case Orvanta::MiddleAges:
        return 0.015f;
    case Orvanta::Modern:
        return 0.015f;
    default:
        return 0.0f;
    }
}

// Builds ten multiplier and divisor pairs, one per wave of a stage, and hands them to the growth
// helper with a step count and a limit. The four stat methods below differ just in the two flags
// they pass.
BigInt DataManagerRules::CalStat(int _bagicNum, int _stageNum, const std::string& _limit, bool _isBoss,
                                 bool _isHp) const {
    // Progress beyond 2000 adds nothing.
    const int n = std::min(_stageNum, 2000);
    // Both lists must keep the same length and order, since entry i of one is the divisor for
    // entry i of the other.
    std::vector<BigInt> mul, dev;
    mul.reserve(10);
    dev.reserve(10);
    int steps = n;
    // Boss mode ignores the wave tables and fills all ten slots with one rate, so the growth per
    // step is the same wherever the step falls.
    if (Hub().gameMode == GameMode::Boss) {
        const BigInt m(rules::RateMultiplier(GetBossStageUpAmount(), 100.0f));
        mul.assign(10, m);
        dev.assign(10, BigInt(100));
        // In Boss mode the boss grows at twice the progress and other monsters at a quarter of it.
        // Progress 100 gives 200 steps for the boss and 25 for the rest.
        steps = _isBoss ? 2 * n : n / 4;
    } else {
        // The loop runs over the ten waves of the cycle and not up to the current wave, which
        // plays its part through the step count.
        for (int w = 1; w <= 10; ++w) {
            if (_isBoss) {
                mul.emplace_back(
                    rules::RateMultiplier(_isHp ? GetWaveBossMonsterHpUp(w) : GetWaveBossMonsterDmgUp(w), 100.0f));
                dev.emplace_back(100);
            } else if (_isHp) {
                mul.emplace_back(rules::RateMultiplier(GetWaveMonsterHpUp(w), 100.0f));
                dev.emplace_back(100);
            } else {
                // Ordinary damage is the one case scaled by 1000, and its divisor below has to
                // match. Changing one without the other would shift the result tenfold.
                mul.emplace_back(rules::RateMultiplier(GetWaveMonsterDmgUp(w), 1000.0f));
                dev.emplace_back(1000);
            }
        }
    }
    return GetmultipleNumBigFloat(BigInt(_bagicNum), mul, dev, steps, _limit);
}

BigInt DataManagerRules::GetCalMonsterHp(int _bagicNum, int _stageNum, const std::string& _maxDamage) const {
    return CalStat(_bagicNum, _stageNum, _maxDamage, false, true);
}

BigInt DataManagerRules::GetCalMonsterDmg(int _bagicNum, int _stageNum, const std::string& _maxDamage) const {
    return CalStat(_bagicNum, _stageNum, _maxDamage, false, false);
}

BigInt DataManagerRules::GetCalBossMonsterHp(int _bagicNum, int _stageNum, const std::string& _maxDamage) const {
    return CalStat(_bagicNum, _stageNum, _maxDamage, true, true);
}

BigInt DataManagerRules::GetCalBossMonsterDmg(int _bagicNum, int _stageNum, const std::string& _maxLimit) const {
    return CalStat(_bagicNum, _stageNum, _maxLimit, true, false);
}

// Rolls a base between the row's hit points and hpMax, then grows it by progress. Two calls for
// the same monster can therefore differ, and WaveMonsterStat reads a stored roll where it needs a
// steady value.
double DataManagerRules::GetMonsterCalHp(int _idx, double _maxLimit) {
    const auto row = Hub().GetMonsterData(_idx);
    const auto add = Hub().GetMonsterAddData(_idx);
    // Both rows are needed, one for each end of the roll. If either is absent the stat is 0 and
    // the miss is logged.
    if (!row || !add) {
        RuleLog("[Dangerous] 몬스터 데이터가 없습니다: " + std::to_string(_idx));
        return 0;
    }
    const int base = engine::Random::Range(rules::Low32(row->hp), add->hpMax);
    return GetCalMonsterHp(base, Hub().GetCurBagicStageNum(1), LimitTextOf(_maxLimit)).ToDouble();
}

double DataManagerRules::GetMonsterCalDamage(int _idx, double _maxLimit) {
    const auto row = Hub().GetMonsterData(_idx);
    const auto add = Hub().GetMonsterAddData(_idx);
    if (!row || !add) {
        RuleLog("[Dangerous] 몬스터 데이터가 없습니다: " + std::to_string(_idx));
        return 0;
    }
    const int base = engine::Random::Range(rules::Low32(row->power), add->powerMax);
    return GetCalMonsterDmg(base, Hub().GetCurBagicStageNum(1), LimitTextOf(_maxLimit)).ToDouble();
}

// Hit points or damage of a monster of the current wave, or of a boss by stage.
double DataManagerRules::WaveMonsterStat(int _idx, bool _isBoss, bool _isHp) {
    // Bosses are computed afresh on each call and do not touch the wave status table. Their base
    // is the row value itself, with no random roll.
    if (_isBoss) {
        const auto row = Hub().GetMonsterSpecialData(_idx);
        const auto add = Hub().GetMonsterSpecialAddData(_idx);
        if (!row || !add) {
            RuleLog("[Dangerous] 특수 몬스터 데이터가 없습니다: " + std::to_string(_idx));
            return 0;
        }
        // The argument is 10 here, while the ordinary monster methods pass 1, so boss growth runs
        // on a coarser count of progress.
        const int stage = Hub().GetCurBagicStageNum(10);
        return (_isHp ? GetCalBossMonsterHp(rules::Low32(row->hp), stage, std::to_string(add->hpMaxLimit))
                      : GetCalBossMonsterDmg(rules::Low32(row->power), stage, std::to_string(add->dmgMaxLimit)))
            .ToDouble();
    }
    const auto add = Hub().GetMonsterAddData(_idx);
    if (!add) {
        RuleLog("[Dangerous] 몬스터 데이터가 없습니다: " + std::to_string(_idx));
        return 0;
    }
    const int64_t cap = _isHp ? add->hpMaxLimit : add->dmgMaxLimit;
    // Test mode skips the stored status, so each call rolls and grows a new value.
    if (Hub().gameMode == GameMode::Test)
        return _isHp ? GetMonsterCalHp(_idx, static_cast<double>(cap))
                     : GetMonsterCalDamage(_idx, static_cast<double>(cap));
    // The status holds values rolled once for the kind, so later calls for that kind agree until
    // the table is cleared or the entry replaced.
    const WaveMonsterStatus* status = FindOrMakeWaveEnemyStatus(_idx);
    if (!status) return 0;
    const double v = _isHp ? status->hp : status->dmg;
    const double limit = static_cast<double>(cap);
    // With a cap of 5000 a stored 7200 comes back as 5000, while a cap of 0 or -1 lets 7200
    // through.
    return (HasCap(cap) && v > limit) ? limit : v;
}

// This overload differs from the one above by bool against double. An int as second argument would
// be ambiguous, which is why the calls here cast their caps to double.
double DataManagerRules::GetMonsterCalHp(int _idx, bool _isBoss) { return WaveMonsterStat(_idx, _isBoss, true); }

double DataManagerRules::GetMonsterCalDamage(int _idx, bool _isBoss) { return WaveMonsterStat(_idx, _isBoss, false); }

// Takes the base from the special table but grows it with the ordinary monster rates, using _level
// in place of the current progress. There is no random roll.
double DataManagerRules::GetSpeicalMonsterCalHp(int _idx, int _level, double _maxLimit) const {
    const auto row = Hub().GetMonsterSpecialData(_idx);
    if (!row) {
        RuleLog("[Dangerous] 특수 몬스터 데이터가 없습니다: " + std::to_string(_idx));
        return 0;
    }
    return GetCalMonsterHp(rules::Low32(row->hp), _level, LimitTextOf(_maxLimit)).ToDouble();
}

double DataManagerRules::GetSpeicalMonsterCalDmg(int _idx, int _level, double _maxLimit) const {
    const auto row = Hub().GetMonsterSpecialData(_idx);
    if (!row) {
        RuleLog("[Dangerous] 특수 몬스터 데이터가 없습니다: " + std::to_string(_idx));
        return 0;
    }
    return GetCalMonsterDmg(rules::Low32(row->power), _level, LimitTextOf(_maxLimit)).ToDouble();
}

// Shifts the base damage for three combinations of era, boss and pattern, and leaves the rest as
// they are. A base of 100 becomes 60 for MiddleAges boss 1 pattern 1, and 275 for Modern boss 2
// pattern 1.
int DataManagerRules::GetCalBossPatternBagicDmg(int _bossNum, int _bagicNum, int _pattern) const {
    int64_t add = 0;
    const Orvanta era = Hub().GetOrvanta();
    if (era == Orvanta::MiddleAges && _bossNum == 1 && _pattern == 1) add = -40;
    if (era == Orvanta::Modern && _bossNum == 2 && _pattern == 1) add = 175;
    if (era == Orvanta::Modern && _bossNum == 2 && _pattern == 2) add = 75;
    // The sum is formed in 64 bits because an int addition near the limit would be undefined
    // behaviour.
    return rules::ClampInt32(static_cast<int64_t>(_bagicNum) + add);
}

double DataManagerRules::GetBossMonsterCalDamage(int _idx, int _bossNum, int _pattern,
                                                 const std::string& _maxLimit) const {
    const auto row = Hub().GetMonsterSpecialData(_idx);
    if (!row) {
        RuleLog("[Dangerous] 특수 몬스터 데이터가 없습니다: " + std::to_string(_idx));
        return 0;
    }
    // The pattern shift is applied to the base before growth, so its effect scales with progress
    // too.
    const int base = GetCalBossPatternBagicDmg(_bossNum, rules::Low32(row->power), _pattern);
    return GetCalBossMonsterDmg(base, Hub().GetCurBagicStageNum(1), _maxLimit).ToDouble();
}

namespace {

int RewardMul(const DataManager& _hub) { return _hub.isTripleReward ? 3 : 1; }

// Caps an amount that has already been multiplied. An amount of 120 with a cap of 100 gives 100,
// and with -1 it stays 120.
int64_t CappedAfter(int64_t _amount, int64_t _limit) { return (HasCap(_limit) && _limit < _amount) ? _limit : _amount; }

} // namespace

BigInt DataManagerRules::GetCalMonsterDropCoin(int _bagicNum, int _stageNum, const BigInt& _maxLimit) const {
    // A coin drop grown to a cap of 1000 can still pay 3000 under the triple reward.
    const BigInt grown =
        GetmultipleNumBigFloat(BigInt(_bagicNum), BigInt(rules::RateMultiplier(GetCoinIncAmount(), 1000.0f)),
                               BigInt(1000), _stageNum, _maxLimit.ToString());
    // The cap applies before the triple.
    return grown * BigInt(RewardMul(Hub()));
}

// There is no growth by stage here, and the cap comes after the triple: a base of 40 tripled to
// 120 under a cap of 100 pays 100. The stone drop below follows the same order.
int64_t DataManagerRules::GetCalMonsterDropDia(int _bagicNum, int64_t _maxLimit) const {
    const int32_t a = rules::ClampInt32(static_cast<int64_t>(_bagicNum) * RewardMul(Hub()));
    return CappedAfter(a, _maxLimit);
}

int64_t DataManagerRules::GetCalMonsterDropStone(int _bagicNum, int64_t _maxLimit) const {
    const int32_t a = rules::ClampInt32(static_cast<int64_t>(_bagicNum) * RewardMul(Hub()));
    return CappedAfter(a, _maxLimit);
}

namespace {

// The parameter is a reference to an array of exactly ten, so a table of another length would not
// compile against it.
std::vector<BigInt> Multipliers(const float (&_rates)[10]) {
    std::vector<BigInt> out;
    out.reserve(10);
    for (float r : _rates)
        out.emplace_back(rules::RateMultiplier(r, 100.0f));
    return out;
}

} // namespace

BigInt DataManagerRules::GetCalBossMonsterDropCoin(int _bagicNum, int _stageNum, double _maxLimit) const {
    // Built on the first call and shared by later ones. This is sound as long as the rates stay
    // constant and independent of era.
    static const std::vector<BigInt> mul = Multipliers(kBossCoin);
    static const std::vector<BigInt> dev(10, BigInt(100));
    return GetmultipleNumBigFloat(BigInt(_bagicNum), mul, dev, _stageNum, LimitTextOf(_maxLimit)) *
           BigInt(RewardMul(Hub()));
}

BigInt DataManagerRules::GetCalBossMonsterDropDia(int _bagicNum, int _stageNum, double _maxLimit) const {
    static const std::vector<BigInt> mul = Multipliers(kBossDia);
    static const std::vector<BigInt> dev(10, BigInt(100));
    // The limit goes into the growth and the triple is applied to its result, the reverse of the
    // order in GetCalMonsterDropDia.
    return GetmultipleNumBigFloat(BigInt(_bagicNum), mul, dev, _stageNum, LimitTextOf(_maxLimit)) *
           BigInt(RewardMul(Hub()));
}

// Stone grows by plain addition: base 5 at stage 20 is 25, or 75 when tripled. The cap is tested
// last, so a cap of 50 would pay 50.
int64_t DataManagerRules::GetCalBossMonsterDropStone(int _bagicNum, int _stageNum, int64_t _maxLimit) const {
    const int64_t sum = static_cast<int64_t>(_bagicNum) + _stageNum;
    const int32_t a = rules::ClampInt32(sum * RewardMul(Hub()));
    return CappedAfter(a, _maxLimit);
}
