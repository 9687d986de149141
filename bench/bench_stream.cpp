#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include "engine/storage/ByteStream.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "save/SavePlayerData.h"

namespace {

// A store in a fresh temporary folder, removed at the end.
struct TempStore {
    std::string dir;
    std::unique_ptr<engine::KeyValueStore> store;
    TempStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "benchstream-XXXXXX").string();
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

// The cloud upload's stream: every streamed field checked and written.
void BM_BinaryDataSave(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    TempStore t;
    SavePlayerData d;
    d.Load(*t.store);
    for (auto _ : _state) {
        engine::ByteWriter w;
        benchmark::DoNotOptimize(d.BinaryDataSave(w, *t.store));
        benchmark::DoNotOptimize(w.size());
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_BinaryDataSave)->Unit(benchmark::kMicrosecond);

// The cloud download: parse into a scratch copy, check, commit.
void BM_BinaryDataLoad(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    TempStore t;
    SavePlayerData d;
    d.Load(*t.store);
    engine::ByteWriter w;
    if (!d.BinaryDataSave(w, *t.store)) std::abort();
    const std::vector<uint8_t> bytes = w.Take();
    for (auto _ : _state)
        benchmark::DoNotOptimize(d.BinaryDataLoad(bytes));
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_BinaryDataLoad)->Unit(benchmark::kMicrosecond);

// The partial save during battle writes the whole record in one transaction.
void BM_SimpleBattleSave(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    TempStore t;
    SavePlayerData d;
    d.Load(*t.store);
    int n = 0;
    for (auto _ : _state) {
        d.coin = std::to_string(++n);
        benchmark::DoNotOptimize(d.SimpleBattleSave(d.orvanta, *t.store));
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_SimpleBattleSave)->Unit(benchmark::kMillisecond);

} // namespace
