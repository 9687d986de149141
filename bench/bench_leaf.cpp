/*
 * Times three separate pieces of the engine: flushing a large key-value save, reopening one from
 * disk, and parsing and printing a long BigInt. Both storage benchmarks fill their own database
 * file through one shared routine, inside one temporary folder that lives until the program exits.
 * Filling the stores is kept out of the measured time.
 */
#include "engine/bignum/BigInt.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kSaveKeys = 3100;

// A temporary folder removed when the program ends.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "bench-leaf-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string BenchFolder() {
    static TempFolder dir;
    return dir.path;
}

// Each value depends on _gen, so a call with the next generation changes every key. With _gen 2,
// keys 0 to 3 get the text 2 followed by zeros, 1.0, 4 and 5.
void FillSave(engine::KeyValueStore& _s, int _gen) {
    for (int i = 0; i < kSaveKeys; ++i) {
        std::string key = "CharactorInfoDataStone" + std::to_string(i);
        if (i % 4 == 0)
            _s.SetString(key, std::to_string(_gen) + "000000000000000000000");
        else if (i % 4 == 1)
            _s.SetFloat(key, static_cast<float>(_gen) * 0.5f);
        else
            _s.SetInt(key, _gen + i);
    }
}

// A full save: every key changed, one flush.
void BM_FlushFullSave(benchmark::State& _state) {
    engine::KeyValueStore s((fs::path(BenchFolder()) / "flush.db").string());
    int gen = 0;
    for (auto _ : _state) {
        _state.PauseTiming();
        FillSave(s, ++gen);
        _state.ResumeTiming();
        if (!s.Flush()) _state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_FlushFullSave)->Unit(benchmark::kMillisecond);

// Start of the game: open the store and read every key into memory.
void BM_OpenAndLoadSave(benchmark::State& _state) {
    std::string path = (fs::path(BenchFolder()) / "load.db").string();
    {
        // This scope destroys the filling store before the loop opens the same path again.
        engine::KeyValueStore s(path);
        FillSave(s, 1);
        s.Flush();
    }
    for (auto _ : _state) {
        engine::KeyValueStore s(path);
        // Index 2 leaves remainder 2 in FillSave, so this key was stored as an int, with value 3.
        benchmark::DoNotOptimize(s.GetInt("CharactorInfoDataStone2"));
    }
}
BENCHMARK(BM_OpenAndLoadSave)->Unit(benchmark::kMillisecond);

void BM_BigIntParsePrint160(benchmark::State& _state) {
    std::string text;
    for (int i = 0; i < 160; ++i)
        text.push_back(static_cast<char>('1' + i % 9));
    for (auto _ : _state) {
        auto v = engine::BigInt::Parse(text);
        std::string back = v->ToString();
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_BigIntParsePrint160)->Unit(benchmark::kNanosecond);

} // namespace
