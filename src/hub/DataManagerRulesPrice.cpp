// Upgrade levels, values and prices; soldier stats by level.
#include <limits>
#include "hub/DataManager.h"
#include "hub/DataManagerRules.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

namespace {

using engine::BigInt;

// The record field of a global upgrade; any other value is the first one.
int32_t& ItemLevelField(SavePlayerData& _r, StoreBagicItemContentType _idx) {
    // Returning a reference lets the getter and the setter share one mapping. The numbers tie each
    // upgrade to its saved field, so renumbering the enum would make an upgrade read and write
    // another one's level.
    switch (static_cast<int>(_idx)) {
    case 1:
        return _r.autoCharactorCreate;
    case 2:
        return _r.autoDia;
    case 3:
        return _r.charactorAllHpUp;
    case 4:
        return _r.charactorAllPowerUp;
    case 5:
        return _r.charactorAllCriPerUp;
    case 6:
        return _r.charactorAllCirDmgUp;
    case 7:
        return _r.charactorBattlPotionDistUp;
    case 8:
        return _r.charactorBattleSheildTimeUp;
    case 9:
        return _r.charactorBattlePowerUpTimeUp;
    case 10:
        return _r.charactorBattleDeathBallPowerUp;
    case 11:
        return _r.charactorBattleDeathBallFluxPowerUp;
    case 12:
        return _r.charactorBattleFirePowerUp;
    case 13:
        return _r.charactorBattleIceTimeUp;
    case 14:
        return _r.charactorBattleStormPowerUp;
    case 15:
        return _r.charactorBattleHypnosisTimeUp;
    default:
        return _r.autoCharactorCombine;
    }
}

// Adds _level to the field and stops at _maxLv. The sum is taken in 64 bits so that it cannot wrap
// before the comparison. With 8 in the field, a raise of 5 and a maximum of 10, the result is 10.
template <typename T> void RaiseCapped(T& _field, int _level, int _maxLv) {
    const int64_t v = static_cast<int64_t>(_field) + _level;
    _field = v < _maxLv ? static_cast<T>(v) : static_cast<T>(_maxLv);
}

// The same rule for fields stored as float, which may hold fractions: 2.5 raised by 1 under a
// maximum of 3 becomes 3.
void RaiseCappedFloat(float& _field, int _level, int _maxLv) {
    const float v = static_cast<float>(_level) + _field;
    _field = static_cast<float>(_maxLv) > v ? v : static_cast<float>(_maxLv);
}

// Level steps plus ahead-count, in a range the growth loop can take.
int Steps(int64_t _v) { return rules::ClampInt32(_v); }

} // namespace

// The save record is dereferenced without a test, so it must be loaded before this or the setter
// is called.
int DataManagerRules::GetItemUpgradeAmount(StoreBagicItemContentType _idx) const {
    return ItemLevelField(*Hub().savePlayerData, _idx);
}

// Despite the name, _level is an amount to add to the saved level and not the new level itself.
void DataManagerRules::SetItemUpgradeAmount(StoreBagicItemContentType _idx, int _level, int _maxLv) {
    int32_t& field = ItemLevelField(*Hub().savePlayerData, _idx);
    const int64_t v = static_cast<int64_t>(field) + _level;
    field = v >= _maxLv ? _maxLv : static_cast<int32_t>(v);
}

// The value is linear in the level: a default of 1 with a step of 0.5 gives 2.5 at level 3.
float DataManagerRules::GetLegnedItemUpgradeCalData(StoreBagicItemContentType _idx, int _upgradeNum) const {
    // Passing -1 asks for the value at the saved level. Any other number is used as the level,
    // which allows a preview without changing the record.
    const int level = _upgradeNum == -1 ? GetItemUpgradeAmount(_idx) : _upgradeNum;
    const auto row = Hub().GetItemUpgradeData(_idx);
    if (!row) {
        RuleLog("[Dangerous] 강화 데이터가 없습니다: " + std::to_string(static_cast<int>(_idx)));
        return 0;
    }
    const float step = static_cast<float>(level) * row->upgradeIncraseAmount;
    return row->defaultNum + step;
}

BigInt DataManagerRules::GetItemCalUpgradePrice(StoreBagicItemContentType _idx, ItemKind _kind,
                                                int _upgradeAddNum) const {
    const auto row = Hub().GetItemUpgradeData(_idx);
    if (!row) {
        RuleLog("[Dangerous] 강화 데이터가 없습니다: " + std::to_string(static_cast<int>(_idx)));
        return BigInt(0);
    }
    const bool stone = _kind == ItemKind::Stone;
    // Any kind other than Stone is priced from the jewelry columns. The first price and the growth
    // rate must come from the same pair of columns.
    const int first = stone ? row->stoneFirstUpgradeNum : row->jewelryFirstUpgradeNum;
    const float growth = stone ? row->stoneUpgradeNum : row->jewelryUpgradeNum;
    // _upgradeAddNum looks ahead from the saved level, so at level 4 a value of 2 prices the item
    // at 6 steps.
    const int steps = Steps(static_cast<int64_t>(GetItemUpgradeAmount(_idx)) + _upgradeAddNum);
    return GetmultipleNumBigFloat(BigInt(first), BigInt(rules::RateMultiplier(growth, 100.0f)), BigInt(100), steps);
}

// Adds _level to one field of the current era's record, held at _maxLv. Without a current record
// the call changes nothing.
void DataManagerRules::SetOrvantaUpgradeAmount(StoreOrvantaContentType _idx, int _level, int _maxLv) {
    OrvantaInfoData* r = Hub().mCurOrvantaInfoData.get();
    if (!r) return;
    // Cases 0, 1 and 7 are whole-number fields and the others are floats, hence the two helpers.
    switch (static_cast<int>(_idx)) {
    case 0:
        RaiseCapped(r->charactorSummonMaxUp, _level, _maxLv);
        break;
    case 1:
        RaiseCapped(r->charactorSummonBarracksMaxUp, _level, _maxLv);
        break;
    case 2:
        RaiseCappedFloat(r->charactorSummonSpeedUp, _level, _maxLv);
        break;
    case 3:
        RaiseCappedFloat(r->charactorSummonHightLevel1, _level, _maxLv);
        break;
    case 4:
        RaiseCappedFloat(r->charactorSummonHightLevel2, _level, _maxLv);
        break;
    case 5:
        RaiseCappedFloat(r->charactorSummonHightLevel3, _level, _maxLv);
        break;
    case 6:
        RaiseCappedFloat(r->charactorSummonHightLevel4, _level, _maxLv);
        break;
    case 7:
        RaiseCapped(r->goldGetAmountUp, _level, _maxLv);
        break;
    case 8:
        RaiseCappedFloat(r->diaGetAmountUpPer, _level, _maxLv);
        break;
    case 9:
        RaiseCappedFloat(r->stoneGetAmountUpPer, _level, _maxLv);
        break;
    // An unknown index is ignored here, whereas ItemLevelField falls back to its first upgrade.
    default:
        break;
    }
}

BigInt DataManagerRules::GetOrvantaCalUpgradePrice(StoreOrvantaContentType _idx, ItemKind _kind,
                                                   int _upgradeAddNum) const {
    const DataManager& hub = Hub();
    const auto row = hub.GetOrvantaUpgradeData(static_cast<int>(_idx));
    if (!row) {
        RuleLog("[Dangerous] 시대 강화 데이터가 없습니다: " + std::to_string(static_cast<int>(_idx)));
        return BigInt(0);
    }
    // Some era levels are stored as floats, so the level is brought to an int before it is used
    // for steps and for the threshold below.
    const int m = rules::SaturatingInt32(static_cast<double>(hub.GetOrvantaUpgradeAmount(_idx)));
    int64_t steps = static_cast<int64_t>(m) + _upgradeAddNum;
    // The tutorial's five free upgrades of the two caps do not count toward the price.
    if (static_cast<int>(_idx) == 0 && hub.savePlayerData->tutorialFreeMaxCharactorCount < 1) steps -= 5;
    // The discount lowers steps but not m, so the second price term still follows the real level.
    // At level 7 with the counter at 0, the first term is priced at 2 steps.
    if (static_cast<int>(_idx) == 1 && hub.savePlayerData->tutorialFreeBarrackCount < 1) steps -= 5;
    const bool stone = _kind == ItemKind::Stone;
    const BigInt first(stone ? row->stoneFirstUpgradeNum : row->jewelryFirstUpgradeNum);
    const float g = stone ? row->stoneUpgradeNum : row->jewelryUpgradeNum;
    const float h = stone ? row->stoneAddUpgradeNum : row->jewelryAddUpgradeNum;
    const BigInt p1 =
        GetmultipleNumBigFloat(first, BigInt(rules::RateMultiplier(g, 100.0f)), BigInt(100), Steps(steps));
    // The threshold looks at the level reached and leaves _upgradeAddNum out.
    if (m < 10) return p1;
    // From level 10 a second term whose steps rise by one per ten levels.
    const BigInt p2 = GetmultipleNumBigFloat(first, BigInt(rules::RateMultiplier(h, 100.0f)), BigInt(100),
                                             Steps(static_cast<int64_t>(_upgradeAddNum) + m / 10));
    // At level 25 with nothing added ahead and no discount, the first term has grown 25 steps and
    // the second 25 / 10 = 2 steps. Both start from the same first price.
    return p1 + p2;
}

BigInt DataManagerRules::GetCharactorCalUpgradePrice(int _idx, Orvanta _orvanta, int _upgradeAddNum) const {
    const DataManager& hub = Hub();
    const auto row = hub.GetCharactorUpgradeData(_idx, _orvanta);
    if (!row) {
        RuleLog("[Dangerous] 유닛 강화 데이터가 없습니다: " + std::to_string(_idx));
        return BigInt(0);
    }
    // A unit with no record yet is priced as level 0.
    const auto info = hub.GetOrvantaCharactorList(_idx, _orvanta);
    int64_t steps = static_cast<int64_t>(info ? info->upgrade : 0) + _upgradeAddNum;
    // The tutorial's two free upgrades of kind 0 do not count toward the price.
    if (_idx == 0 && hub.savePlayerData->tutorialFreeUpgradeCount < 1) steps -= 2;
    // The free upgrades can push the count below 1. At upgrade 1 with the discount, 1 - 2 = -1,
    // and the unit costs its base price.
    if (steps < 1) return BigInt(row->defaultCoinUpgradeNum);
    const int n = Steps(steps);
    // The multiplier and divisor come straight from the row, with no rate conversion. The
    // surcharge added afterwards steps up every ten levels, one ahead: n = 8 adds nothing, n = 9
    // adds one share and n = 19 adds two.
    const BigInt grown = GetmultipleNumBigFloat(BigInt(row->defaultCoinUpgradeNum), BigInt(row->coinUpgradeNumMul),
                                                BigInt(row->coinUpgradeNumDevide), n);
    // Exact product: the flat surcharge never wraps.
    return grown + BigInt(row->coinAddUpgradeNum) * BigInt((static_cast<int64_t>(n) + 1) / 10);
}

namespace {

// As with the item upgrades, -1 stands for the saved level. A unit without a record counts as
// level 0.
int LevelOf(const DataManager& _hub, int _idx, Orvanta _orvanta, int _upgradeNum) {
    if (_upgradeNum != -1) return _upgradeNum;
    const auto info = _hub.GetOrvantaCharactorList(_idx, _orvanta);
    return info ? info->upgrade : 0;
}

// base + level x per-level gain: the product saturates at 32 bits, the sum at 64.
int64_t StatAtLevel(int64_t _base, int _level, int32_t _gain) {
    // The product of two 32-bit values fits in 64 bits, so it is computed exactly before it is
    // clamped. Level 10 with a gain of 50 adds 500.
    const int64_t add = rules::ClampInt32(static_cast<int64_t>(_level) * _gain);
    int64_t sum = 0;
    // The builtin returns true when the sum does not fit. That can happen just when both terms
    // have the same sign, so the sign of add tells which end of the range to return.
    if (__builtin_add_overflow(_base, add, &sum))
        return add > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

} // namespace

// The result is a float, so beyond 16777216 neighbouring whole numbers can come out equal. Both
// the unit row and its upgrade row are needed, and 0 is returned if either is absent.
float DataManagerRules::GetCharactorCalHp(int _idx, Orvanta _orvanta, int _upgradeNum) const {
    const auto row = Hub().GetCharactorData(_idx, _orvanta);
    const auto up = Hub().GetCharactorUpgradeData(_idx, _orvanta);
    if (!row || !up) {
        RuleLog("[Dangerous] 유닛 데이터가 없습니다: " + std::to_string(_idx));
        return 0;
    }
    return static_cast<float>(StatAtLevel(row->hp, LevelOf(Hub(), _idx, _orvanta, _upgradeNum), up->addUpgradeHp));
}

// MagicDamage calls this for each candidate unit to find the strongest, so a change to the formula
// moves the magic damage as well.
float DataManagerRules::GetCharactorCalDamage(int _idx, Orvanta _orvanta, int _upgradeNum) const {
    const auto row = Hub().GetCharactorData(_idx, _orvanta);
    const auto up = Hub().GetCharactorUpgradeData(_idx, _orvanta);
    if (!row || !up) {
        RuleLog("[Dangerous] 유닛 데이터가 없습니다: " + std::to_string(_idx));
        return 0;
    }
    return static_cast<float>(
        StatAtLevel(row->power, LevelOf(Hub(), _idx, _orvanta, _upgradeNum), up->addUpgradeDamage));
}

// Each level takes coolTimeReduce off the attack time: 2.0 with a cut of 0.05 at level 10 gives
// 1.5.
float DataManagerRules::GetCharactorCalReAttackCoolTime(int _idx, Orvanta _orvanta, int _upgradeNum) const {
    const auto row = Hub().GetCharactorData(_idx, _orvanta);
    const auto up = Hub().GetCharactorUpgradeData(_idx, _orvanta);
    if (!row || !up) {
        RuleLog("[Dangerous] 유닛 데이터가 없습니다: " + std::to_string(_idx));
        return 0;
    }
    const float cut = static_cast<float>(LevelOf(Hub(), _idx, _orvanta, _upgradeNum)) * up->coolTimeReduce;
    const float t = row->reAttackTime - cut;
    // coolTimeMinReduce is a floor on the resulting time, not on the cut. It holds at level 0 too,
    // so a row time below it is raised to it.
    return t > up->coolTimeMinReduce ? t : up->coolTimeMinReduce;
}
