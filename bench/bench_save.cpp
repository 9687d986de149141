#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "save/SavePlayerData.h"

namespace {

// A store in a fresh temporary folder, removed at the end.
struct TempStore {
    std::string dir;
    std::unique_ptr<engine::KeyValueStore> store;
    TempStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "benchsave-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        store = std::make_unique<engine::KeyValueStore>(dir + "/save.db");
    }
    ~TempStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The whole record: every key written, then one flush to the disk. Goal: under 30 ms.
void BM_SaveWithFlush(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    TempStore t;
    SavePlayerData d;
    d.Load(*t.store);
    int n = 0;
    for (auto _ : _state) {
        // A changed amount, so every save carries real work to the disk.
        d.coin = std::to_string(++n);
        benchmark::DoNotOptimize(d.Save(*t.store));
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_SaveWithFlush)->Unit(benchmark::kMillisecond);

// Every key read back into new element objects. Goal: under 15 ms.
void BM_Load(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    TempStore t;
    SavePlayerData d;
    d.Load(*t.store);
    d.Save(*t.store);
    for (auto _ : _state) {
        d.Load(*t.store);
        benchmark::DoNotOptimize(d.orvantaList.data());
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

} // namespace
