// One unit's stat set-up (InitValue) on the shipped tables with a fresh player record: a soldier with its
// relic, item, rune and era-level steps, and a wave monster. Goal: under 20 us each.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include "engine/assets/DataAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/ObjectControllor.h"
#include "BenchBoot.h"

namespace {

// The static local runs its initialiser once, on the first call, so both benchmarks share one hub
// and the tables are parsed a single time per process.
DataManager* Hub() {
    static DataManager* hub = [] {
        engine::Application::Reset();
        engine::Log::SetEcho(false);
        engine::Random::InitState(5);
        // The process id in the name keeps two runs at the same time from writing into one player
        // record.
        const auto folder = std::filesystem::temp_directory_path() / ("bench_combat_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        bench::RemoveAtExit(folder);
        engine::KeyValueStore::SetDataFolder(folder.string());
        const char* root = std::getenv("GAME_DATA_ROOT");
        const auto shipped = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
        // GAME_DATA_ROOT wins when it is set; otherwise the data folder is found from this source
        // file's own path, two levels up.
        engine::DataAssets::SetRoot(root ? std::string(root) : shipped.string());
        DataManager* h = DataManager::Instance();
        h->stageCurrent = StageCurrent::PlayBattle;
        h->gameMode = GameMode::Bagic;
        h->LoadPlayerData();
        h->ParsingExcelData();
        h->mCurOrvantaInfoData = h->GetOrvantaCurData();
        return h;
    }();
    return hub;
}

void InitOne(benchmark::State& _state, ObjectIdentityType _identity, AI_Type _side) {
    // Called for its side effect before the loop, so the first call's loading and parsing stay out
    // of the measured time.
    Hub();
    for (auto _ : _state) {
        _state.PauseTiming();
        auto* o = new engine::GameObject("bench unit");
        auto* u = o->AddComponent<ObjectControllor>();
        // Identity, side and model number are filled in while the clock is stopped, because
        // InitValue is called on a unit that already has them.
        u->objectIdentityType = _identity;
        u->mAI_Type = _side;
        u->mModelNum = 3;
        _state.ResumeTiming();
        u->InitValue(Orvanta::Stone);
        _state.PauseTiming();
        engine::GameObject::Destroy(o);
        // Destroy and the frame after it run with the clock stopped, so clean-up is not charged to
        // InitValue and units do not pile up over the iterations. Timing is resumed last because
        // the next pass begins by pausing it again.
        engine::Application::RunFrame();
        _state.ResumeTiming();
    }
}

void BM_InitValueSoldier(benchmark::State& _state) { InitOne(_state, ObjectIdentityType::Charactor, AI_Type::Ally); }
void BM_InitValueMonster(benchmark::State& _state) { InitOne(_state, ObjectIdentityType::Monster, AI_Type::Enemy); }

} // namespace

BENCHMARK(BM_InitValueSoldier)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InitValueMonster)->Unit(benchmark::kMicrosecond);
