/*
 * Times the hub's one-second economy step with all its work falling due at once. The set-up runs
 * once: a temporary store, a freshly loaded player record, and income tables built in code instead
 * of parsed from data files. Each pass then stops the clock, puts counters, tickets, stored income
 * and the tick state back to their due values, and times the single step. Without that reset,
 * later passes would start from whatever the previous step left behind.
 */
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include "engine/core/Application.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "save/SavePlayerData.h"

namespace {

// Keys 0 to 3 get identical rows, so a lookup of any of them yields the same amounts.
std::shared_ptr<IncomeData> Income(float _default, float _step) {
    auto t = std::make_shared<IncomeData>();
    for (int k = 0; k < 4; ++k) {
        IncomeData::Attribute row;
        row.key = k;
        row.defaultNum = _default;
        row.upgradeIncraseAmount = _step;
        row.limitUpgradeLv = 20;
        t->list.push_back(row);
    }
    return t;
}

// Every timer of the tick due in one second: the minute step, all fourteen timed quest grants, the three
// era incomes with twenty workers each, the three ticket recharges and the reward wait. Goal: under 1 ms.
void BM_OneSecondTickAllDue(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "benchecon-XXXXXX").string();
    // mkdtemp replaces the X characters inside tmpl itself, so from here on the string holds the
    // real folder name, which the clean-up at the end relies on.
    if (!mkdtemp(tmpl.data())) std::abort();
    engine::Application::Reset();
    engine::KeyValueStore::CloseDefault();
    engine::KeyValueStore::SetDataFolder(tmpl);

    DataManager* hub = DataManager::Instance();
    hub->savePlayerData = std::make_unique<SavePlayerData>();
    // A reference into the object the hub owns: it stays valid only while savePlayerData is not
    // replaced.
    SavePlayerData& r = *hub->savePlayerData;
    r.Load();
    // Thirty digits are more than a 64-bit integer can hold, so the balances are set as decimal
    // strings.
    r.coin = r.dia = r.stone = "123456789012345678901234567890";
    hub->mCurOrvantaInfoData = r.orvantaList[0];
    hub->incomeStoneData = Income(100, 0.05f);
    hub->incomeMiddleData = Income(10, 1);
    hub->incomeModernData = Income(20, 2);
    hub->stageCurrent = StageCurrent::PlayBattle;
    hub->gamePlaying = true;
    for (auto& era : r.orvantaList)
        era->incomeWorkmanLevel = 20;

    for (auto _ : _state) {
        _state.PauseTiming();
        for (auto& q : r.questList) {
            q->isClear = true;
            // One second short of a minute: 59 + 1 = 60 makes the timed quests due in this step.
            q->timeCount = 59;
        }
        // The tickets start from zero on each pass, so there is something to recharge.
        r.bossBagicNum = r.pvpBagicNum = r.pvpDoubleNum = 0;
        r.bossTimerCount = r.pvpTimerCount = r.pvpTimerDoubleCount = 0;
        r.incomeDiaNum = r.incomeStoneNum = "0";
        hub->incomeStoneReadyDia = hub->incomeStoneReadyStone = false;
        hub->rewardWaitTime = 10;
        engine::Time::timeScale = 3;
        DataManagerEconomy::TickState tick;
        tick.time = 1;
        tick.incomeStone = tick.incomeMiddle = tick.incomeModern = 100;
        _state.ResumeTiming();

        hub->OneSecondStep(tick);
        benchmark::DoNotOptimize(tick);
    }
    engine::Application::Reset();
    // The store is closed before its folder is deleted.
    engine::KeyValueStore::CloseDefault();
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_OneSecondTickAllDue)->Unit(benchmark::kMicrosecond);

} // namespace
