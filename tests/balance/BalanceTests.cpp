// The shipped balance tables of every era, read by the hub's own loaders and judged through the game's
// own formula functions: a new player wins the first wave and can afford the first level-up, and no
// strength, drop or price overflows, leaves its cap or stops growing up to stage 1000.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include "engine/assets/DataAsset.h"
#include "engine/bignum/BigInt.h"
#include "engine/core/Application.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Random.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "hub/HubTestSupport.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

namespace engine {
inline void PrintTo(const BigInt& _v, std::ostream* _os) { *_os << _v.ToString(); }
} // namespace engine

namespace {

using engine::BigInt;

struct EraCase {
    Orvanta era;
    const char* name;
    // The era's three bosses among the special monster kinds.
    int firstBoss;
};
const EraCase kEras[] = {
    {Orvanta::Stone, "Stone", 8}, {Orvanta::MiddleAges, "MiddleAges", 14}, {Orvanta::Modern, "Modern", 17}};

constexpr int kWavesPerStage = 10;
constexpr int kLastStage = 1000;
// Level caps the store applies: soldier kinds and the sixteen global upgrades.
constexpr int kSoldierTopLevel = 998;
constexpr int kItemTopLevel = 1000;
constexpr int kItemKinds = 16;
constexpr int kEraStoreKinds = 10;
// Bulk steps the store prices besides the next level.
const int kBulkSteps[] = {0, 10, 100};

bool HasCap(int64_t _limit) { return _limit != 0 && _limit != -1; }

// The interface writes every amount through the short number text; too many digits show "MAX".
bool FitsNumberText(const BigInt& _v) {
    return _v.Sign() >= 0 && CurrencyConverter::GetCurrencyIntoString(_v.ToString()) != "MAX";
}

// Highest base the random range [min, max) of a monster kind can give.
int TopBase(int64_t _min, int32_t _max) { return static_cast<int>(std::max<int64_t>(_min, _max - 1)); }

// A hub with the shipped tables and a new player's record (Load on an empty store).
class BalanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
        engine::KeyValueStore::SetDataFolder(store.path.string());
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
        engine::Random::InitState(4242);
        hub = std::make_unique<DataManager>();
        auto record = std::make_unique<SavePlayerData>();
        record->Load();
        hub->savePlayerData = std::move(record);
        hub->gameMode = GameMode::Bagic;
        hub->isTripleReward = false;
    }
    void TearDown() override {
        hub.reset();
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
    }

    // Switches the record to an era and loads that era's tables, as a scene start does.
    void UseEra(Orvanta _era) {
        hub->savePlayerData->orvanta = static_cast<int>(_era);
        hub->mCurOrvantaInfoData = hub->savePlayerData->orvantaList[OrvantaIndex(_era)];
        hub->SetOrvantaParsing();
        ASSERT_TRUE(hub->monsterData && hub->monsterAddData && hub->orvantaData && hub->monsterSpeicalData);
    }
    OrvantaInfoData& Era() { return *hub->mCurOrvantaInfoData; }
    void SetProgress(int _w) {
        Era().stageFirstNum = (_w - 1) / kWavesPerStage + 1;
        Era().stageLastNum = (_w - 1) % kWavesPerStage + 1;
    }
    static int WaveOf(int _stage, int _wave) { return (_stage - 1) * kWavesPerStage + _wave; }

    // Hit points a monster of kind _k can have at overall wave _w at most: the top of its random base,
    // grown and capped by the game, plus what the era level adds at unit set-up.
    double MonsterHpBound(int _k, int _w) const {
        const auto row = hub->GetMonsterData(_k);
        const auto add = hub->GetMonsterAddData(_k);
        const double h =
            hub->GetCalMonsterHp(TopBase(row->hp, add->hpMax), _w, std::to_string(add->hpMaxLimit)).ToDouble();
        return h + std::trunc(hub->GetOrvantaLvMonsterHpUp(h));
    }

    // Damage one soldier of kind _k deals over _seconds at its saved level: one hit per cool time,
    // the row's miss chance taking its share; critical hits and bonuses are left out (they only add).
    double SoldierDamageOver(int _k, Orvanta _era, double _seconds) const {
        const auto row = hub->GetCharactorData(_k, _era);
        double d = hub->GetCharactorCalDamage(_k, _era, -1);
        d += std::trunc(hub->GetOrvantaLvAllyDmgUp(d));
        const double cool = hub->GetCharactorCalReAttackCoolTime(_k, _era, -1);
        if (!row || !(cool > 0)) return 0;
        const double hits = std::floor(_seconds / cool);
        return d * hits * (1.0 - row->missPercent / 100.0);
    }

    hubtest::TempDir store;
    hubtest::LogCapture log;
    std::unique_ptr<DataManager> hub;
};

TEST_F(BalanceTest, StartingSoldiersWinTheFirstWave) {
    for (const EraCase& c : kEras) {
        SCOPED_TRACE(c.name);
        UseEra(c.era);
        SetProgress(1);
        const int w = hub->GetCurBagicStageNum(1);

        // The new player's soldiers of the era; with none, the one soldier the first summon gives.
        double dealt = 0;
        int owned = 0;
        for (int k = 0; k < hub->GetOrvantaCharactorNum(c.era); ++k) {
            const auto info = hub->GetOrvantaCharactorList(k, c.era);
            if (!info || info->num <= 0) continue;
            owned += info->num;
            dealt += info->num * SoldierDamageOver(k, c.era, 30.0);
        }
        if (owned == 0) dealt = SoldierDamageOver(0, c.era, 30.0);

        hub->CalSelectSummonMonsterWaveList(w);
        const auto& candidates = hub->summmonWaveMonsterList;
        ASSERT_FALSE(candidates.empty());
        double strongest = 0;
        for (const waveMonster& m : candidates) {
            const double bound = MonsterHpBound(m.idx, w);
            const WaveMonsterStatus* status = hub->FindWaveEnemyStatus(m.idx);
            ASSERT_NE(status, nullptr) << "kind " << m.idx;
            EXPECT_LE(status->hp, bound) << "kind " << m.idx << ": the wave drew more than the bound";
            strongest = std::max(strongest, bound);
        }
        const int count = hub->GetCalSummonMonsterSummonNum(w);
        ASSERT_GT(count, 0);
        const double wave = strongest * count;
        EXPECT_GT(dealt, wave) << (owned ? owned : 1) << " soldier(s) deal " << dealt << " in 30 s; " << count
                               << " monsters of up to " << strongest << " hit points";
    }
}

// The first battle of a new player is wave 1 of stage 1, and its wave list is built before the battle
// turns the triple reward on: the first level-up should be paid by that one wave. In a wave of n monsters
// each pays coin with a chance of 96 % or more, so at least n - 1 of them pay coin in 99 % of waves;
// each is counted at the cheapest candidate's coin.
TEST_F(BalanceTest, FirstSoldierLevelCostsLessThanTheFirstWavePays) {
    for (const EraCase& c : kEras) {
        SCOPED_TRACE(c.name);
        UseEra(c.era);
        SetProgress(1);
        const int w = hub->GetCurBagicStageNum(1);
        hub->CalSelectSummonMonsterWaveList(w);
        ASSERT_FALSE(hub->summmonWaveMonsterList.empty());
        std::optional<BigInt> cheapest;
        for (const waveMonster& m : hub->summmonWaveMonsterList) {
            const WaveMonsterStatus* status = hub->FindWaveEnemyStatus(m.idx);
            ASSERT_NE(status, nullptr);
            if (!cheapest || status->dropCoin < *cheapest) cheapest = status->dropCoin;
        }
        const int count = hub->GetCalSummonMonsterSummonNum(w);
        ASSERT_GT(count, 1);
        const BigInt paid = *cheapest * BigInt(count - 1);
        const BigInt price = hub->GetCharactorCalUpgradePrice(0, c.era, 0);
        EXPECT_GT(price, BigInt(0));
        EXPECT_LT(price, paid) << count << " monsters of at least " << cheapest->ToString() << " coin";
    }
}

// One sampled point of progress and what the game gives there.
struct Sample {
    int w = 0;
    std::vector<BigInt> hp, dmg, coin;             // per monster kind: top base, grown and capped
    std::vector<BigInt> bossHp, bossDmg, bossCoin; // per boss of the era
    double waveHp = 0;                             // strongest candidate's hit points
};

TEST_F(BalanceTest, StrengthAndDropsGrowWithinCapsToStage1000) {
    std::vector<int> points;
    for (int stage : {1, 10, 100, 500})
        points.push_back(WaveOf(stage, 1));
    for (int wave = 1; wave <= kWavesPerStage; ++wave)
        points.push_back(WaveOf(kLastStage, wave));

    for (const EraCase& c : kEras) {
        SCOPED_TRACE(c.name);
        UseEra(c.era);
        const int kinds = hub->GetOrvantaCharactorEnemyNum(c.era);
        ASSERT_GT(kinds, 0);
        Era().exp = 0;
        int played = 0;
        std::optional<Sample> prev;
        for (int w : points) {
            // The era level of a player who killed every monster of every wave so far: one experience
            // per kill, one level-up check per wave.
            for (; played < w; ++played) {
                SetProgress(played + 1);
                Era().exp += hub->GetCalSummonMonsterSummonNum(played + 1);
                if (hub->IsOrvantaLvUp()) hub->OrvantaLvUpAndExpInit();
            }
            SetProgress(w);
            ASSERT_EQ(hub->GetCurBagicStageNum(1), w);
            SCOPED_TRACE("wave " + std::to_string(w) + ", era level " + std::to_string(Era().level));
            EXPECT_TRUE(FitsNumberText(hub->GetOrvantaLvUpNeedExp()));

            Sample s;
            s.w = w;
            for (int k = 0; k < kinds; ++k) {
                const auto row = hub->GetMonsterData(k);
                const auto add = hub->GetMonsterAddData(k);
                ASSERT_TRUE(row && add) << "monster " << k;
                s.hp.push_back(hub->GetCalMonsterHp(TopBase(row->hp, add->hpMax), w, std::to_string(add->hpMaxLimit)));
                s.dmg.push_back(
                    hub->GetCalMonsterDmg(TopBase(row->power, add->powerMax), w, std::to_string(add->dmgMaxLimit)));
                s.coin.push_back(hub->GetCalMonsterDropCoin(add->rewardCoin, w, BigInt(add->rewardCoinMax)));
                const std::string tag = "monster " + std::to_string(k);
                EXPECT_GT(s.hp[k], BigInt(0)) << tag;
                EXPECT_GT(s.dmg[k], BigInt(0)) << tag;
                EXPECT_GT(s.coin[k], BigInt(0)) << tag;
                if (HasCap(add->hpMaxLimit)) {
                    EXPECT_LE(s.hp[k], BigInt(add->hpMaxLimit)) << tag;
                }
                if (HasCap(add->dmgMaxLimit)) {
                    EXPECT_LE(s.dmg[k], BigInt(add->dmgMaxLimit)) << tag;
                }
                if (HasCap(add->rewardCoinMax)) {
                    EXPECT_LE(s.coin[k], BigInt(add->rewardCoinMax)) << tag;
                }
                EXPECT_TRUE(FitsNumberText(s.hp[k]) && FitsNumberText(s.dmg[k]) && FitsNumberText(s.coin[k])) << tag;
            }
            const int stage = hub->GetCurBagicStageNum(10);
            for (int b = 0; b < 3; ++b) {
                const int kind = c.firstBoss + b;
                const auto row = hub->GetMonsterSpecialData(kind);
                const auto add = hub->GetMonsterSpecialAddData(kind);
                ASSERT_TRUE(row && add) << "boss " << kind;
                const int hp = static_cast<int>(row->hp), power = static_cast<int>(row->power);
                s.bossHp.push_back(hub->GetCalBossMonsterHp(hp, stage, std::to_string(add->hpMaxLimit)));
                s.bossDmg.push_back(hub->GetCalBossMonsterDmg(power, stage, std::to_string(add->dmgMaxLimit)));
                s.bossCoin.push_back(
                    hub->GetCalBossMonsterDropCoin(add->rewardCoin, stage, static_cast<double>(add->rewardCoinMax)));
                const std::string tag = "boss " + std::to_string(kind);
                EXPECT_GT(s.bossHp[b], BigInt(0)) << tag;
                EXPECT_GT(s.bossDmg[b], BigInt(0)) << tag;
                EXPECT_GT(s.bossCoin[b], BigInt(0)) << tag;
                if (HasCap(add->hpMaxLimit)) {
                    EXPECT_LE(s.bossHp[b], BigInt(add->hpMaxLimit)) << tag;
                }
                if (HasCap(add->dmgMaxLimit)) {
                    EXPECT_LE(s.bossDmg[b], BigInt(add->dmgMaxLimit)) << tag;
                }
                if (HasCap(add->rewardCoinMax)) {
                    EXPECT_LE(s.bossCoin[b], BigInt(add->rewardCoinMax)) << tag;
                }
                EXPECT_TRUE(FitsNumberText(s.bossHp[b]) && FitsNumberText(s.bossDmg[b]) &&
                            FitsNumberText(s.bossCoin[b]))
                    << tag;
            }

            // The wave itself, as the battle builds it: statuses within caps, coin with the era level.
            hub->CalSelectSummonMonsterWaveList(w);
            ASSERT_FALSE(hub->summmonWaveMonsterList.empty());
            for (const waveMonster& m : hub->summmonWaveMonsterList) {
                const auto add = hub->GetMonsterAddData(m.idx);
                const WaveMonsterStatus* status = hub->FindWaveEnemyStatus(m.idx);
                ASSERT_NE(status, nullptr);
                const std::string tag = "candidate " + std::to_string(m.idx);
                EXPECT_GT(status->hp, 0) << tag;
                EXPECT_GT(status->dmg, 0) << tag;
                if (HasCap(add->hpMaxLimit)) {
                    EXPECT_LE(status->hp, static_cast<double>(add->hpMaxLimit)) << tag;
                }
                if (HasCap(add->dmgMaxLimit)) {
                    EXPECT_LE(status->dmg, static_cast<double>(add->dmgMaxLimit)) << tag;
                }
                EXPECT_GT(status->dropCoin, BigInt(0)) << tag;
                EXPECT_TRUE(FitsNumberText(status->dropCoin)) << tag;
                const double unitHp = MonsterHpBound(m.idx, w);
                EXPECT_TRUE(std::isfinite(unitHp) && unitHp > 0) << tag;
                s.waveHp = std::max(s.waveHp, unitHp);
            }
            EXPECT_GT(hub->GetCalSummonMonsterSummonNum(w), 0);

            if (prev) {
                for (int k = 0; k < kinds; ++k) {
                    const std::string tag = "monster " + std::to_string(k);
                    EXPECT_GE(s.hp[k], prev->hp[k]) << tag;
                    EXPECT_GE(s.dmg[k], prev->dmg[k]) << tag;
                    // Coin has no cap and its growth no end.
                    EXPECT_GT(s.coin[k], prev->coin[k]) << tag;
                }
                for (int b = 0; b < 3; ++b) {
                    EXPECT_GE(s.bossHp[b], prev->bossHp[b]) << "boss " << c.firstBoss + b;
                    EXPECT_GE(s.bossDmg[b], prev->bossDmg[b]) << "boss " << c.firstBoss + b;
                    EXPECT_GE(s.bossCoin[b], prev->bossCoin[b]) << "boss " << c.firstBoss + b;
                }
                // Across stages the strongest monster of a wave keeps rising (the bands bring stronger
                // kinds once the early ones reach their caps); within the last stage it may not fall.
                if ((s.w - 1) / kWavesPerStage != (prev->w - 1) / kWavesPerStage)
                    EXPECT_GT(s.waveHp, prev->waveHp);
                else
                    EXPECT_GE(s.waveHp, prev->waveHp);
            }
            prev = std::move(s);
        }
    }
}

TEST_F(BalanceTest, PricesAndSoldierStatsAtTheTopLevelsStayPositiveAndGrow) {
    const int soldierLevels[] = {0, 1, 10, 100, 500, kSoldierTopLevel - 1, kSoldierTopLevel};
    for (const EraCase& c : kEras) {
        SCOPED_TRACE(c.name);
        UseEra(c.era);
        // Soldier level-ups for coin and the stats they buy.
        for (int k = 0; k < hub->GetOrvantaCharactorNum(c.era); ++k) {
            const auto info = hub->GetOrvantaCharactorList(k, c.era);
            ASSERT_TRUE(info);
            std::optional<BigInt> lastPrice;
            float lastHp = 0, lastDmg = 0;
            for (int level : soldierLevels) {
                info->upgrade = level;
                const std::string tag = "soldier " + std::to_string(k) + " level " + std::to_string(level);
                std::optional<BigInt> bulkPrev;
                for (int a : kBulkSteps) {
                    const BigInt p = hub->GetCharactorCalUpgradePrice(k, c.era, a);
                    EXPECT_GT(p, BigInt(0)) << tag;
                    EXPECT_TRUE(FitsNumberText(p)) << tag << " +" << a;
                    if (bulkPrev) {
                        EXPECT_GT(p, *bulkPrev) << tag << " +" << a;
                    }
                    bulkPrev = p;
                }
                const BigInt p = hub->GetCharactorCalUpgradePrice(k, c.era, 0);
                // The first levels of kind 0 are the tutorial's free ones and share the first price.
                if (lastPrice && level > 2) {
                    EXPECT_GT(p, *lastPrice) << tag;
                }
                lastPrice = p;
                const float hp = hub->GetCharactorCalHp(k, c.era, -1);
                const float dmg = hub->GetCharactorCalDamage(k, c.era, -1);
                const float cool = hub->GetCharactorCalReAttackCoolTime(k, c.era, -1);
                EXPECT_TRUE(std::isfinite(hp) && hp > lastHp) << tag;
                EXPECT_TRUE(std::isfinite(dmg) && dmg > lastDmg) << tag;
                EXPECT_GT(cool, 0.0f) << tag;
                lastHp = hp;
                lastDmg = dmg;
            }
            info->upgrade = 0;
        }
        // Era-store upgrades up to each row's cap, in dia and in stone.
        for (int i = 0; i < kEraStoreKinds; ++i) {
            const auto idx = static_cast<StoreOrvantaContentType>(i);
            const auto row = hub->GetOrvantaUpgradeData(i);
            ASSERT_TRUE(row) << "era-store row " << i;
            ASSERT_GT(row->maxLv, 1);
            for (ItemKind kind : {ItemKind::Dia, ItemKind::Stone}) {
                std::optional<BigInt> last;
                int at = static_cast<int>(hub->GetOrvantaUpgradeAmount(idx));
                std::vector<int> levels = {0, 1, 9, 10, 11, row->maxLv - 1};
                std::sort(levels.begin(), levels.end());
                levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
                for (int level : levels) {
                    if (level < at || level > row->maxLv - 1) continue;
                    hub->SetOrvantaUpgradeAmount(idx, level - at, row->maxLv);
                    at = static_cast<int>(hub->GetOrvantaUpgradeAmount(idx));
                    ASSERT_EQ(at, level);
                    const BigInt p = hub->GetOrvantaCalUpgradePrice(idx, kind, 0);
                    const std::string tag = "era-store " + std::to_string(i) + " level " + std::to_string(level);
                    EXPECT_GT(p, BigInt(0)) << tag;
                    EXPECT_TRUE(FitsNumberText(p)) << tag;
                    if (last) {
                        EXPECT_GT(p, *last) << tag;
                    }
                    last = p;
                }
                hub->SetOrvantaUpgradeAmount(idx, -at, row->maxLv);
            }
        }
    }
    // Global upgrades (shared by the eras) up to level 1000, in dia and in stone.
    for (int i = 0; i < kItemKinds; ++i) {
        const auto idx = static_cast<StoreBagicItemContentType>(i);
        ASSERT_TRUE(hub->GetItemUpgradeData(idx)) << "global upgrade " << i;
        const int start = hub->GetItemUpgradeAmount(idx);
        for (ItemKind kind : {ItemKind::Dia, ItemKind::Stone}) {
            std::optional<BigInt> last;
            for (int level : {start, 10, 100, 500, kItemTopLevel - 1, kItemTopLevel}) {
                hub->SetItemUpgradeAmount(idx, level - hub->GetItemUpgradeAmount(idx), kItemTopLevel);
                ASSERT_EQ(hub->GetItemUpgradeAmount(idx), level);
                const std::string tag = "global upgrade " + std::to_string(i) + " level " + std::to_string(level);
                for (int a : kBulkSteps) {
                    const BigInt p = hub->GetItemCalUpgradePrice(idx, kind, a);
                    EXPECT_GT(p, BigInt(0)) << tag << " +" << a;
                    EXPECT_TRUE(FitsNumberText(p)) << tag << " +" << a;
                }
                const BigInt p = hub->GetItemCalUpgradePrice(idx, kind, 0);
                if (last) {
                    EXPECT_GT(p, *last) << tag;
                }
                last = p;
            }
            hub->SetItemUpgradeAmount(idx, start - hub->GetItemUpgradeAmount(idx), kItemTopLevel);
        }
    }
}

} // namespace
