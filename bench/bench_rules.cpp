/*
 * Times the arithmetic behind monster stats and boss rewards, calling the data hub directly
 * without loading a scene. A helper builds the hub: it resets the application, fixes the random
 * seed, points the data loader at the game's tables and hands over a synthetic save record whose
 * current era matches the request. One benchmark then computes a whole boss wave for a chosen era,
 * the other a single hit-point value. Each drops its hub before resetting the application again.
 */
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include "engine/assets/DataAsset.h"
#include "engine/core/Application.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

namespace {

// A hub on the shipped tables of one era with a record of fixed-length lists; no scene.
std::unique_ptr<DataManager> MakeHub(Orvanta _era) {
    engine::Log::SetEcho(false);
    engine::Application::Reset();
    engine::Random::InitState(7);
    engine::DataAssets::SetRoot(GAME_DATA_DIR);
    auto hub = std::make_unique<DataManager>();
    auto r = std::make_unique<SavePlayerData>();
    // The list gets an entry for each index below orvantaNum, since the current era is looked up
    // in it by number further down.
    for (int e = 0; e < SavePlayerData::orvantaNum; ++e) {
        auto era = std::make_shared<OrvantaInfoData>();
        era->level = 150;
        era->stageFirstNum = 1000;
        era->stageLastNum = 10;
        r->orvantaList.push_back(era);
    }
    r->itemHaveList.assign(SavePlayerData::itemHaveNum, 3);
    r->achievementsList.assign(SavePlayerData::achievementsNum, 0);
    r->orvanta = static_cast<int>(_era);
    hub->savePlayerData = std::move(r);
    // r was moved from on the line above, so the era is reached through the hub. This refers to
    // the same object as the list entry, so a change made through one is seen through the other.
    hub->mCurOrvantaInfoData = hub->savePlayerData->orvantaList[static_cast<int>(_era)];
    hub->SetOrvantaParsing();
    hub->gameMode = GameMode::Boss;
    hub->bossChallengeNum = 1000;
    return hub;
}

// The stats of a stage-1000 boss wave: every monster kind's hp, damage and coin drop, then the era's
// three bosses' hp, damage, pattern damage and drops. Goal: under 5 ms.
void BM_BossWaveStage1000(benchmark::State& _state) {
    const auto era = static_cast<Orvanta>(_state.range(0));
    auto hub = MakeHub(era);
    // The three boss ids are consecutive: 17 to 19 for Modern, 14 to 16 for MiddleAges, and 8 to
    // 10 otherwise.
    const int firstBoss = era == Orvanta::Modern ? 17 : era == Orvanta::MiddleAges ? 14 : 8;
    // Computed once before the loop, so its cost is not timed.
    const int s10 = hub->GetCurBagicStageNum(10);
    for (auto _ : _state) {
        // MakeHub sets the challenge number to 1000, so the argument here is 10000.
        hub->CalSelectSummonMonsterWaveList(hub->bossChallengeNum * 10);
        for (int b = firstBoss; b < firstBoss + 3; ++b) {
            // add can be null; the calls below then take zeros for its limits and rewards.
            const auto add = hub->GetMonsterSpecialAddData(b);
            benchmark::DoNotOptimize(hub->GetMonsterCalHp(b, true));
            benchmark::DoNotOptimize(hub->GetMonsterCalDamage(b, true));
            // The second argument numbers the bosses from 1, so ids 14, 15 and 16 pass 1, 2 and 3.
            benchmark::DoNotOptimize(
                hub->GetBossMonsterCalDamage(b, b - firstBoss + 1, 1, std::to_string(add ? add->dmgMaxLimit : 0)));
            benchmark::DoNotOptimize(hub->GetCalBossMonsterDropCoin(add ? add->rewardCoin : 0, s10,
                                                                    add ? static_cast<double>(add->rewardCoinMax) : 0));
            benchmark::DoNotOptimize(hub->GetCalBossMonsterDropDia(add ? add->rewardDia : 0, s10,
                                                                   add ? static_cast<double>(add->rewardDiaMax) : 0));
            benchmark::DoNotOptimize(
                hub->GetCalBossMonsterDropStone(add ? add->rewardStone : 0, s10, add ? add->rewardStoneMax : 0));
        }
    }
    _state.SetLabel(std::to_string(hub->summmonWaveMonsterList.size()) + " kinds");
    hub.reset();
    engine::Application::Reset();
}
BENCHMARK(BM_BossWaveStage1000)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One uncapped wave-1000 stat: the longest ten-rate growth a normal wave asks for.
void BM_MonsterHpWave2000(benchmark::State& _state) {
    auto hub = MakeHub(Orvanta::Stone);
    // Replaces the Boss mode set by MakeHub before the first stat is calculated.
    hub->gameMode = GameMode::Bagic;
    for (auto _ : _state)
        benchmark::DoNotOptimize(hub->GetCalMonsterHp(100, 2000, "0"));
    hub.reset();
    engine::Application::Reset();
}
BENCHMARK(BM_MonsterHpWave2000)->Unit(benchmark::kMicrosecond);

} // namespace
