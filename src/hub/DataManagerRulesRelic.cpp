// Relic bonuses, timed relic grants, the relic draw and the base damage of battle magic.
#include <algorithm>
#include <cmath>
#include <limits>
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/DataManagerRules.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

// An entry outside the saved list counts as not owned, so the bonus sums below can name fixed
// entries without checking the list length.
int DataManagerRules::RelicCount(int _entry) const {
    const auto& have = Hub().savePlayerData->itemHaveList;
    return (_entry >= 0 && _entry < static_cast<int>(have.size())) ? have[_entry] : 0;
}

namespace {

constexpr HaveItemKind kLegendItem4 = static_cast<HaveItemKind>(24);

// Each count turns into a float before its multiplication; the sum runs in single precision.
float F(int _count) { return static_cast<float>(_count); }

} // namespace

// Each group shares one weight per copy. Two of entry 20 and one of entry 26 give 3 x 0.5 = 1.5.
float DataManagerRules::GetRelicDamageUpPer() const {
    const float a = (F(RelicCount(20)) + F(RelicCount(26))) * 0.5f;
    const float b = (F(RelicCount(21)) + F(RelicCount(23))) * 0.2f;
    const float c = (F(RelicCount(32)) + F(RelicCount(35))) * 0.05f;
    return a + b + c;
}

// Entry 20 also feeds the damage bonus, at another weight. An entry can appear in several of these
// sums, so a change to one relic has to be made in each.
float DataManagerRules::GetRelicHpUpPer() const {
    const float a = (F(RelicCount(20)) + F(RelicCount(37))) * 0.2f;
    const float b = (F(RelicCount(31)) + F(RelicCount(38))) * 0.05f;
    const float c = F(RelicCount(36)) * 0.5f;
    return a + b + c;
}

float DataManagerRules::GetRelicCriPer() const {
    const float a = (F(RelicCount(21)) + F(RelicCount(28)) + F(RelicCount(36))) * 0.05f;
    const float b = (F(RelicCount(29)) + F(RelicCount(37))) * 0.2f;
    return a + b;
}

float DataManagerRules::GetRelicCriDmgUpPer() const {
    const float a = (F(RelicCount(25)) + F(RelicCount(27))) * 0.05f;
    const float b = (F(RelicCount(33)) + F(RelicCount(35))) * 0.2f;
    return a + b;
}

int DataManagerRules::GetRelicAddCoinUpAmountPer() const {
    // Counts load as at most 9999 each; summed wide so no count can overflow it.
    auto c = [this](int _entry) { return static_cast<int64_t>(RelicCount(_entry)); };
    // One copy each of entries 29, 22 and 27 gives 10 + 5 + 15 = 30, which MakeWaveEnemyStatus
    // applies as 30 percent.
    const int64_t sum = (c(29) + c(38)) * 10 + (c(22) + c(25)) * 5 + c(27) * 15;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Entry 34 adds a full 1 per copy, both here and in the stone bonus below.
float DataManagerRules::GetRelicAddDiaUpPer() const {
    const float a = F(RelicCount(26)) * 5.0f;
    const float b = F(RelicCount(31)) * 0.5f;
    return a + b + F(RelicCount(34));
}

float DataManagerRules::GetRelicAddStoneUpPer() const {
    const float a = (F(RelicCount(22)) + F(RelicCount(28))) * 0.05f;
    const float b = F(RelicCount(23)) * 0.5f;
    return a + b + F(RelicCount(34));
}

// Any kind other than kLegendItem4 gets the count of entry 39.
int DataManagerRules::GetRelicAddDiaGetNum(HaveItemKind _kind) const {
    return _kind == kLegendItem4 ? RelicCount(24) * 10 : RelicCount(39);
}

int DataManagerRules::GetRelicAddStoneGetNum() const { return RelicCount(30) * 2; }

// Each call is one tick, so the caller's interval sets the pace. The two relics keep separate
// counters and can both pay in one call, and a counter stands still while its relic is not owned.
void DataManagerRules::GetRelicAddDiaGetTime() {
    DataManager& hub = Hub();
    SavePlayerData& r = *hub.savePlayerData;
    if (RelicCount(24) > 0) {
        // The test comes before the increment, so from 0 the counter climbs to 1441 and the 1442nd
        // call pays and resets it.
        if (r.relic4Time <= 1440) {
            r.relic4Time = r.relic4Time + 1;
        } else {
            r.relic4Time = 0;
            hub.AddGoldDiaStone(ItemKind::Dia, engine::BigInt(GetRelicAddDiaGetNum(kLegendItem4)));
            RuleLog("LegendItem_4 지급");
        }
    }
    if (RelicCount(39) > 0) {
        // By the same counting, this one pays on the 62nd call from 0.
        if (r.relic19Time <= 60) {
            r.relic19Time = r.relic19Time + 1;
        } else {
            r.relic19Time = 0;
            hub.AddGoldDiaStone(ItemKind::Dia, engine::BigInt(GetRelicAddDiaGetNum(HaveItemKind::LegendItem_19)));
            RuleLog("LegendItem_19 지급");
        }
    }
}

void DataManagerRules::GetRelicAddStoneGetTime() {
    DataManager& hub = Hub();
    SavePlayerData& r = *hub.savePlayerData;
    if (RelicCount(30) <= 0) return;
    // Here the 182nd call from 0 pays. The early returns keep the payout below to that one tick.
    if (r.relic10Time <= 180) {
        r.relic10Time = r.relic10Time + 1;
        return;
    }
    r.relic10Time = 0;
    hub.AddGoldDiaStone(ItemKind::Stone, engine::BigInt(GetRelicAddStoneGetNum()));
    RuleLog("LegendItem_10 지급");
}

int DataManagerRules::GetCalRelicNum(int _count) const {
    const auto& table = Hub().relicGetPercent;
    // _count limits the draw to the first rows of the table and cannot exceed its size. A missing
    // table gives 0 rows, which ends in the logged return below.
    const int rows = table ? std::min(_count, static_cast<int>(table->list.size())) : 0;
    if (rows < 1) {
        RuleLog("[Error] 유물 뽑기: 뽑을 유물이 없습니다 (" + std::to_string(_count) + ")");
        return 0;
    }
    const auto& list = table->list;
    const float r = engine::Random::value();
    float lower = 0;
    float upper = list[0].percent;
    // The last row is the fallback when the percents add up to r or less, so the draw still ends
    // on a valid row.
    int drawn = rows - 1;
    for (int i = 0; i < rows; ++i) {
        // The bands are half open and follow one another. With percents 0.2 and 0.3, a roll of
        // 0.35 misses [0, 0.2) and lands in [0.2, 0.5), the second row.
        if (lower <= r && r < upper) {
            drawn = i;
            break;
        }
        if (i + 1 < rows) {
            lower = lower + list[i].percent;
            upper = upper + list[i + 1].percent;
        }
    }
    RuleLog("선택된 유물: " + list[drawn].name + "( " + engine::NumberText::General(lower) + " < " +
            engine::NumberText::General(r) + " < " + engine::NumberText::General(upper) + " )");
    return list[drawn].key;
}

double DataManagerRules::MagicDamage() const {
    const DataManager& hub = Hub();
    const auto& eras = hub.savePlayerData->orvantaList;
    auto upgraded = [&](size_t _e) { return _e < eras.size() && eras[_e] && eras[_e]->isUpgrade; };
    // Eras are upgraded in order: Stone, then MiddleAges, then Modern.
    const int searched = 1 + (upgraded(0) ? 1 : 0) + (upgraded(1) ? 1 : 0);
    // These defaults stand if no unit has damage above 0.
    Orvanta bestEra = Orvanta::Stone;
    int bestKind = 0;
    float bestDmg = 0;
    for (int e = 0; e < searched && e < static_cast<int>(eras.size()); ++e) {
        if (!eras[e]) continue;
        const Orvanta era = static_cast<Orvanta>(e);
        // madeHeightChacrtor is used as the last kind to try, inclusive, and is held to the era's
        // final kind. A negative value skips the era.
        const int last = std::min(eras[e]->madeHeightChacrtor, hub.GetOrvantaCharactorNum(era) - 1);
        for (int k = 0; k <= last; ++k) {
            const float d = GetCharactorCalDamage(k, era, -1);
            // The comparison is strict, so on a tie the earlier era and the lower kind win.
            if (d > bestDmg) {
                bestDmg = d;
                bestEra = era;
                bestKind = k;
            }
        }
    }
    const double d = GetCharactorCalDamage(bestKind, bestEra, -1);
    const double powerUp = GetLegnedItemUpgradeCalData(static_cast<StoreBagicItemContentType>(4), -1);
    double t = std::trunc(d * powerUp);
    const auto info = hub.GetOrvantaCharactorList(bestKind, bestEra);
    // The rune bonus is taken from d, not from the upgraded total. With d = 101 and powerUp = 0.25
    // the parts are 101 + 25 + 50 = 176, each bonus cut to a whole number on its own.
    if (info && info->runeStone[1]) t = t + std::trunc(d * 0.5);
    const double total = d + t;
    return total < 1 ? 1 : total;
}
