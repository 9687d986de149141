#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "engine/assets/DataAsset.h"
#include "engine/core/Application.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"

namespace {

// The shipped data when it is complete enough to start a game, else the small test tables.
std::string DataRoot() {
    const std::filesystem::path shipped = GAME_DATA_DIR;
    if (std::filesystem::exists(shipped / "localFile_krData.json") &&
        std::filesystem::exists(shipped / "monsterStoneData.json"))
        return shipped.string();
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "data").string();
}

// A whole start-up of a scene past the title: every table of one era and one language, the record
// (loaded once), the metrics and the wiring. Goal: under 50 ms.
void BM_HubInit(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "benchhub-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    engine::Application::Reset();
    engine::KeyValueStore::CloseDefault();
    engine::KeyValueStore::SetDataFolder(tmpl);
    const std::string root = DataRoot();
    engine::DataAssets::SetRoot(root);
    _state.SetLabel(root);

    DataManager* hub = DataManager::Instance();
    hub->stageCurrent = StageCurrent::PlayMain;
    int n = 0;
    for (auto _ : _state) {
        hub->Init();
        benchmark::DoNotOptimize(hub->localStringData);
        // The delayed load-check lines are routines; let them run now and then so they do not pile up.
        if (++n % 64 == 0) {
            _state.PauseTiming();
            engine::Application::RunFrames(8);
            _state.ResumeTiming();
        }
    }
    engine::Application::Reset();
    engine::KeyValueStore::CloseDefault();
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_HubInit)->Unit(benchmark::kMillisecond);

} // namespace
