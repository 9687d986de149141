/*
 * Prices the upgrades of idle income, works out what a level yields and pays the income out.
 * PeriodicIncome drives the payments: it counts calls in a counter kept by the caller, then pays
 * the Stone era through CalDiaIncomeStone and the other two through PayIncome after a random draw
 * per worker. Amounts combine the era's table rows with the levels in its saved record, which are
 * only read here.
 */
#include <algorithm>
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/DataManagerEconomy.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

namespace {

// The same number picks the table row in GetIncomeData and the saved level in Level(), so both
// must agree on this order.
constexpr int kCoinRow = 0;
constexpr int kDiaRow = 1;
constexpr int kStoneRow = 2;
constexpr int kWorkerRow = 3;

int Level(const OrvantaInfoData& _era, int _row) {
    switch (_row) {
    case kCoinRow:
        return _era.incomeCoinLevel;
    case kDiaRow:
        return _era.incomeDiaLevel;
    case kStoneRow:
        return _era.incomeStoneLevel;
    default:
        return _era.incomeWorkmanLevel;
    }
}

} // namespace

engine::BigInt DataManagerEconomy::IncomePrice(Orvanta _orvanta, int _row) const {
    const auto row = Hub().GetIncomeData(_orvanta, _row);
    // The level of the era being priced: the income scene of one era never prices by another's level.
    const auto era = EraRecord(_orvanta);
    if (!row || !era) return engine::BigInt(0);
    int32_t first = 0;
    float growth = 0;
    // Dia and stone upgrades read the same pair of columns, each from its own row; the worker
    // price sits in the stone columns.
    switch (_row) {
    case kCoinRow:
        first = row->coinFirstUpgradeNum;
        growth = row->coinUpgradeNum;
        break;
    case kDiaRow:
    case kStoneRow:
        first = row->jewelryFirstUpgradeNum;
        growth = row->jewelryUpgradeNum;
        break;
    default:
        first = row->stoneFirstUpgradeNum;
        growth = row->stoneUpgradeNum;
        break;
    }
    return Hub().GetmultipleNumBigFloat(engine::BigInt(first), engine::BigInt(rules::RateMultiplier(growth, 100)),
                                        engine::BigInt(100), std::max(Level(*era, _row), 0));
}

engine::BigInt DataManagerEconomy::GetIncomeCoinUpPrice(Orvanta _orvanta) const {
    return IncomePrice(_orvanta, kCoinRow);
}
engine::BigInt DataManagerEconomy::GetIncomeDiaUpPrice(Orvanta _orvanta) const {
    return IncomePrice(_orvanta, kDiaRow);
}
engine::BigInt DataManagerEconomy::GetIncomeStoneUpPrice(Orvanta _orvanta) const {
    return IncomePrice(_orvanta, kStoneRow);
}
engine::BigInt DataManagerEconomy::GetIncomeWorkManUpPrice(Orvanta _orvanta) const {
    return IncomePrice(_orvanta, kWorkerRow);
}

int DataManagerEconomy::GetIncomeWorkManMax() const {
    const auto row = Hub().GetIncomeData(Hub().GetOrvanta(), kWorkerRow);
    return row ? row->limitUpgradeLv : 0;
}

engine::BigInt DataManagerEconomy::GetOnceIncomeAmount(Orvanta _orvanta, int _lv) const {
    const auto row = Hub().GetIncomeData(_orvanta, kCoinRow);
    if (!row) return engine::BigInt(0);
    // In 64 bits: a high level times a large step must not wrap.
    const int64_t base = rules::SaturatingInt32(static_cast<double>(row->defaultNum));
    const int64_t step = rules::SaturatingInt32(static_cast<double>(row->upgradeIncraseAmount));
    // A base of 10 and a step of 5 give 25 at level 3. Both factors fit in 32 bits, so the product
    // stays within 2^62 and the sum fits too.
    return engine::BigInt(base + static_cast<int64_t>(_lv) * step);
}

// _plusLv 0 gives the limit in force, 1 the one after the next upgrade. With a default of 100, a
// step of 0.25 and level 2, the share is 0.5 and the limit 50.
engine::BigInt DataManagerEconomy::StoneStoreMax(int _row, int _plusLv) const {
    const auto row = Hub().GetIncomeData(Orvanta::Stone, _row);
    const auto era = EraRecord(Orvanta::Stone);
    if (!row || !era) return engine::BigInt(0);
    // level 0 is the store before any upgrade, so the first upgrade already lowers it
    const int n = std::max(Level(*era, _row) + _plusLv, 0);
    const float d = row->defaultNum;
    const float share = static_cast<float>(n) * row->upgradeIncraseAmount;
    const float scaled = d * share;
    return engine::BigInt(rules::SaturatingInt32(static_cast<double>(d - scaled)));
}

engine::BigInt DataManagerEconomy::GetIncomeDiaMaxOrvantaStone(int _plusLv) const {
    return StoneStoreMax(kDiaRow, _plusLv);
}
engine::BigInt DataManagerEconomy::GetIncomeStoneMaxOrvantaStone(int _plusLv) const {
    return StoneStoreMax(kStoneRow, _plusLv);
}

float DataManagerEconomy::IncomePercent(Orvanta _orvanta, int _row, int _plusLv) const {
    const auto row = Hub().GetIncomeData(_orvanta, _row);
    const auto era = EraRecord(_orvanta);
    if (!row || !era) return 0;
    const float levels = static_cast<float>(Level(*era, _row) + _plusLv);
    // Linear and not clamped: a default of 5, a step of 0.5 and level 4 give 7, or 7.5 with
    // _plusLv 1.
    return row->upgradeIncraseAmount * levels + row->defaultNum;
}

float DataManagerEconomy::GetIncomeMiddleDiaPercent(int _plusLv) const {
    return IncomePercent(Orvanta::MiddleAges, kDiaRow, _plusLv);
}
float DataManagerEconomy::GetIncomeMiddleStonePercent(int _plusLv) const {
    return IncomePercent(Orvanta::MiddleAges, kStoneRow, _plusLv);
}
float DataManagerEconomy::GetIncomeModernDiaPercent(int _plusLv) const {
    return IncomePercent(Orvanta::Modern, kDiaRow, _plusLv);
}
float DataManagerEconomy::GetIncomeModernStonePercent(int _plusLv) const {
    return IncomePercent(Orvanta::Modern, kStoneRow, _plusLv);
}

void DataManagerEconomy::CalDiaIncomeStone(int _num) {
    DataManager& hub = Hub();
    SavePlayerData* record = hub.savePlayerData.get();
    const auto era = EraRecord(Orvanta::Stone);
    if (!record || !era) return;
    const int mult = FeatureOn(InAppActiveType::incomeWorkManUpgrade) ? 2 : 1;
    const engine::BigInt add = engine::BigInt(_num) * engine::BigInt(mult);
    // In other stages a full store drops its part of the payment without raising the ready flag.
    const bool fullSignals = hub.stageCurrent == StageCurrent::PlayMain || hub.stageCurrent == StageCurrent::PlayBattle;

    const engine::BigInt diaMax = GetIncomeDiaMaxOrvantaStone(0);
    const engine::BigInt diaHeld = engine::BigInt::ParseOr(record->incomeDiaNum, engine::BigInt(0));
    // The limit is tested before adding and the sum isn't cut: 49 held, a limit of 50 and 4 to add
    // give 53, and the next payment finds the store full. Once the flag is up nothing is added,
    // even below the limit; this method never lowers it.
    if (diaMax > diaHeld && !hub.incomeStoneReadyDia)
        record->incomeDiaNum = (diaHeld + add).ToString();
    else if (fullSignals)
        hub.incomeStoneReadyDia = true;

    const engine::BigInt stoneMax = GetIncomeStoneMaxOrvantaStone(0);
    const engine::BigInt stoneHeld = engine::BigInt::ParseOr(record->incomeStoneNum, engine::BigInt(0));
    if (stoneMax > stoneHeld && !hub.incomeStoneReadyStone)
        record->incomeStoneNum = (stoneHeld + add).ToString();
    else if (fullSignals)
        hub.incomeStoneReadyStone = true;

    // Coins skip the stores and are paid even when both are full: three workers, doubled, at 25
    // coins each bring 150.
    hub.AddGoldDiaStone(ItemKind::Coin, add * GetOnceIncomeAmount(Orvanta::Stone, era->incomeCoinLevel));
}

// Pays _num shares of one kind at once, without the stores of the Stone era; only coins are
// multiplied by a level's amount.
void DataManagerEconomy::PayIncome(Orvanta _orvanta, ItemKind _select, int _num) {
    DataManager& hub = Hub();
    const auto era = EraRecord(_orvanta);
    if (!era) return;
    const int mult = FeatureOn(InAppActiveType::incomeWorkManUpgrade) ? 2 : 1;
    const engine::BigInt count = engine::BigInt(_num) * engine::BigInt(mult);
    switch (_select) {
    case ItemKind::Coin:
        hub.AddGoldDiaStone(ItemKind::Coin, count * GetOnceIncomeAmount(_orvanta, era->incomeCoinLevel));
        break;
    case ItemKind::Dia:
    case ItemKind::Stone:
        hub.AddGoldDiaStone(_select, count);
        break;
    default:
        break;
    }
}

void DataManagerEconomy::CalDiaIncomeMiddle(ItemKind _select, int _num) {
    PayIncome(Orvanta::MiddleAges, _select, _num);
}
void DataManagerEconomy::CalDiaIncomeModern(ItemKind _select, int _num) { PayIncome(Orvanta::Modern, _select, _num); }

void DataManagerEconomy::PeriodicIncome(Orvanta _orvanta, int32_t& _timeCount) {
    DataManager& hub = Hub();
    const int quest = _orvanta == Orvanta::Stone ? 4 : _orvanta == Orvanta::MiddleAges ? 17 : 29;
    if (!IsQuestClear(quest)) return;
    const float inScene = _orvanta == Orvanta::Stone ? 15.0f : _orvanta == Orvanta::MiddleAges ? 10.0f : 30.0f;
    // The speed-up works only outside the income scene. The counter carries over, so leaving that
    // scene with a Stone count of 10 makes the next call pay.
    const bool faster = hub.stageCurrent != StageCurrent::PlayIncome && FeatureOn(InAppActiveType::GameSpeedUp);
    const float period = faster ? inScene / 2 : inScene;
    // The count has to pass the period: with 10 it reaches 11 after eleven calls and the twelfth
    // pays; with 7.5 the ninth does.
    if (static_cast<float>(_timeCount) <= period) {
        _timeCount += 1;
        return;
    }
    const auto era = EraRecord(_orvanta);
    // A damaged negative worker count hires no one.
    const int workers = era ? std::max(era->incomeWorkmanLevel, 0) : 0;
    if (_orvanta == Orvanta::Stone) {
        CalDiaIncomeStone(workers);
    } else {
        const bool middle = _orvanta == Orvanta::MiddleAges;
        const float dia = middle ? GetIncomeMiddleDiaPercent(0) : GetIncomeModernDiaPercent(0);
        const float stone = middle ? GetIncomeMiddleStonePercent(0) : GetIncomeModernStonePercent(0);
        // With dia at 10 and stone at 5 the edges are 84 and 94.45, so coins get 84 %, dia 10.45 %
        // and stone 5.55 %: the point held back from coins is split between the other two.
        const float coinEdge = 99.0f - dia - stone;
        const float diaEdge = coinEdge + (dia + 0.45f);
        // The slot numbers are cast to ItemKind when paid, so they rely on coin, dia and stone
        // being 0, 1 and 2.
        int kinds[3] = {0, 0, 0};
        for (int i = 0; i < workers; ++i) {
            const float r = engine::Random::Range(0.0f, 100.0f);
            kinds[r < coinEdge ? 0 : r < diaEdge ? 1 : 2] += 1;
        }
        // One payment per kind: the same sums as one per worker, with one display refresh each.
        for (int k = 0; k < 3; ++k)
            if (kinds[k] > 0) PayIncome(_orvanta, static_cast<ItemKind>(k), kinds[k]);
    }
    // Restarted even when nobody worked, so a worker hired later joins a cycle already under way.
    _timeCount = 0;
    if (workers != 0)
        hub.SetLogText(_orvanta == Orvanta::Stone        ? "석기 인컴 지급"
                       : _orvanta == Orvanta::MiddleAges ? "중세 인컴 지급"
                                                         : "현대 인컴 지급");
}

// Each era needs a counter of its own, passed again on every call, since it holds that era's
// progress.
void DataManagerEconomy::StoneIncome(int32_t& _timeCount) { PeriodicIncome(Orvanta::Stone, _timeCount); }
void DataManagerEconomy::MiddleIncome(int32_t& _timeCount) { PeriodicIncome(Orvanta::MiddleAges, _timeCount); }
void DataManagerEconomy::ModernIncome(int32_t& _timeCount) { PeriodicIncome(Orvanta::Modern, _timeCount); }

ItemKind DataManagerEconomy::GetWhatItemCoinDiaStone(float _coinPer, float _diaPer) const {
    const float r = engine::Random::Range(0.0f, 100.0f);
    // One draw against running sums: with 60 and 30, a draw of 75 falls below 90 and gives dia.
    // Stone takes whatever is left.
    if (r < _coinPer) return ItemKind::Coin;
    if (r < _coinPer + _diaPer) return ItemKind::Dia;
    return ItemKind::Stone;
}
