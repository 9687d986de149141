#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "save/SavePlayerData.h"

namespace {

// A fresh temporary folder, removed at the end.
struct TempDir {
    std::string dir;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "benchsave-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string File(const std::string& _name) const { return dir + "/" + _name; }
};

// A store holding a saved fresh record.
struct SavedStore {
    TempDir t;
    std::unique_ptr<engine::KeyValueStore> store = std::make_unique<engine::KeyValueStore>(t.File("save.db"));
    SavePlayerData d;
    SavedStore() {
        d.Load(*store);
        d.Save(*store);
    }
};

// The first save of a new player: every row written into an empty store, one flush.
void BM_FirstFullSave(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    int n = 0;
    for (auto _ : _state) {
        _state.PauseTiming();
        TempDir t;
        auto store = std::make_unique<engine::KeyValueStore>(t.File("save" + std::to_string(++n) + ".db"));
        SavePlayerData d;
        d.Load(*store);
        _state.ResumeTiming();
        benchmark::DoNotOptimize(d.Save(*store));
        _state.PauseTiming();
        store.reset();
        _state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFullSave)->Unit(benchmark::kMillisecond);

// The peer of the first save: a plain SQLite program writing the same rows into the same table, with the
// store's journal settings, in one transaction (goal: the game's save within 1.2x of this).
void BM_RawSqliteSameRows(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    struct Row {
        std::string key;
        int type;
        sqlite3_value* value;
    };
    SavedStore src;
    src.store.reset();
    sqlite3* from = nullptr;
    sqlite3_open(src.t.File("save.db").c_str(), &from);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(from, "SELECT key, type, value FROM kv", -1, &q, nullptr);
    std::vector<Row> rows;
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), sqlite3_column_int(q, 1),
                        sqlite3_value_dup(sqlite3_column_value(q, 2))});
    sqlite3_finalize(q);
    sqlite3_close(from);
    int n = 0;
    for (auto _ : _state) {
        _state.PauseTiming();
        TempDir t;
        sqlite3* db = nullptr;
        sqlite3_open(t.File("raw" + std::to_string(++n) + ".db").c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        _state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* put = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", -1, &put, nullptr);
        for (const Row& r : rows) {
            sqlite3_reset(put);
            sqlite3_bind_text(put, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
            sqlite3_bind_int(put, 2, r.type);
            sqlite3_bind_value(put, 3, r.value);
            sqlite3_step(put);
        }
        sqlite3_finalize(put);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        _state.PauseTiming();
        sqlite3_close(db);
        _state.ResumeTiming();
    }
    _state.counters["rows"] = static_cast<double>(rows.size());
    for (Row& r : rows)
        sqlite3_value_free(r.value);
}
BENCHMARK(BM_RawSqliteSameRows)->Unit(benchmark::kMillisecond);

// The save after a battle: the gold, the kill count and the best wave changed (goal: under 1 ms).
void BM_SimpleBattleSave(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    SavedStore s;
    int n = 0;
    for (auto _ : _state) {
        ++n;
        s.d.coin = std::to_string(1000 + n);
        s.d.accWaveMonsterKill += 7;
        benchmark::DoNotOptimize(s.d.SimpleBattleSave(0, *s.store));
    }
}
BENCHMARK(BM_SimpleBattleSave)->Unit(benchmark::kMillisecond);

// Every key read back into new element objects from a store opened afresh (as at start-up).
void BM_LoadFromClosedStore(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    SavedStore s;
    s.store.reset();
    for (auto _ : _state) {
        engine::KeyValueStore store(s.t.File("save.db"));
        SavePlayerData d;
        d.Load(store);
        benchmark::DoNotOptimize(d.orvantaList.data());
    }
}
BENCHMARK(BM_LoadFromClosedStore)->Unit(benchmark::kMillisecond);

// The hub's start-up with its scene: the title built and its first frame run (tables, the record, the
// scene's widgets), in a warm process.
void BM_InitWithTitleScene(benchmark::State& _state) {
    engine::Log::SetEcho(false);
    TempDir t;
    for (auto _ : _state) {
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
        engine::KeyValueStore::SetDataFolder(t.dir);
        content::RegisterScenes();
        engine::SceneManager::LoadScene("MainState");
        engine::Application::RunFrame();
    }
    engine::Application::Reset();
    engine::KeyValueStore::CloseDefault();
}
BENCHMARK(BM_InitWithTitleScene)->Unit(benchmark::kMillisecond);

} // namespace
