// A battle of N units built from the game's own unit templates (clip players, sprites, shadows, hp gauges),
// armies engaged, with the world's draw list built every frame: the cost of one frame of game logic,
// headless. Every timed iteration fights a freshly built battle from the same seed, so the figure does not
// depend on how long the benchmark runs.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include "content/factory/FactoryContent.h"
#include "content/units/UnitTemplates.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/WorldSetting.h"
#include "objects/BillBoardManager.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "BenchBoot.h"
#include "BenchBattle.h"
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_COUNT_FROM_HERE() CALLGRIND_ZERO_STATS
#define BENCH_COUNT_UNTIL_HERE(_what) CALLGRIND_DUMP_STATS_AT(_what)
#else
#define BENCH_COUNT_FROM_HERE()
#define BENCH_COUNT_UNTIL_HERE(_what)
#endif

namespace {

constexpr int kAllyKinds = 8; // melee, ranged and splash soldiers of the Stone era
constexpr int kEnemyKinds = 8;

// A fresh battle of _units (half per side) placed around the middle of the field, then _warmUp frames so
// the armies have met and fight.
void SetUpBattle(int _units, int _warmUp, uint64_t _seed = 3) {
    bench::BootHeadless("bench_battle");
    engine::DataAssets::SetRoot(GAME_DATA_DIR);
    engine::Random::InitState(_seed);
    ObjectManager* om = bench::OpenBattleField();
    DataManager* hub = DataManager::Instance();
    const float mid = om->GetMapLengthX() * 0.5f;
    for (int i = 0; i < _units / 2; ++i) {
        const float y = engine::Random::Range(hub->leftBottomPos.y, hub->rightTopPos.y);
        om->AddInitBattleObject(Orvanta::Stone, static_cast<ObjectName>(i % kAllyKinds),
                                {engine::Random::Range(mid - 7.0f, mid - 1.0f), y}, AI_Type::Ally, i,
                                CharacterState::Run, true, ObjectDir::Right, false);
        om->AddInitBattleEnemyObject(Orvanta::Stone, static_cast<ObjectEnemyName>(i % kEnemyKinds),
                                     {engine::Random::Range(mid + 1.0f, mid + 7.0f), y}, AI_Type::Enemy,
                                     CharacterState::Run, true, ObjectDir::Left);
    }
    engine::Application::RunFrames(_warmUp);
}

struct Census {
    int alive = 0, attacking = 0;
};
Census Count() {
    Census c;
    for (ObjectControllor* u : engine::GameObject::FindObjectsOfType<ObjectControllor>()) {
        if (u->GetCurrentHp() <= 0) continue;
        ++c.alive;
        c.attacking += u->GetState() == CharacterState::Attack1;
    }
    return c;
}

constexpr int kTimedFrames = 30;

int SideCount(AI_Type _side) {
    ObjectManager* om = DataManager::Instance()->objectManager.get();
    return (_side == AI_Type::Ally ? om->allyTranfrom : om->enemyTranfrom)->transform()->childCount();
}

// Brings each side back to _perSide units, the fallen replaced where the armies were placed, so every timed
// frame has the count the benchmark names.
void HoldCount(int _perSide, int& _turn) {
    ObjectManager* om = DataManager::Instance()->objectManager.get();
    DataManager* hub = DataManager::Instance();
    const float mid = om->GetMapLengthX() * 0.5f;
    for (int n = SideCount(AI_Type::Ally); n < _perSide; ++n, ++_turn)
        om->AddInitBattleObject(Orvanta::Stone, static_cast<ObjectName>(_turn % kAllyKinds),
                                {engine::Random::Range(mid - 7.0f, mid - 1.0f),
                                 engine::Random::Range(hub->leftBottomPos.y, hub->rightTopPos.y)},
                                AI_Type::Ally, _turn, CharacterState::Run, true, ObjectDir::Right, false);
    for (int n = SideCount(AI_Type::Enemy); n < _perSide; ++n, ++_turn)
        om->AddInitBattleEnemyObject(Orvanta::Stone, static_cast<ObjectEnemyName>(_turn % kEnemyKinds),
                                     {engine::Random::Range(mid + 1.0f, mid + 7.0f),
                                      engine::Random::Range(hub->leftBottomPos.y, hub->rightTopPos.y)},
                                     AI_Type::Enemy, CharacterState::Run, true, ObjectDir::Left);
}

// Frame logic per frame (updates, routines, clips, draw list), over 30 frames of an engaged battle whose count is
// held: before each frame the fallen are replaced (untimed). The time is the thread's processor time (the wall
// clock is the wall_us counter), so a machine busy with other work does not count its waits for a core.
void BM_BattleFrame(benchmark::State& _state) {
    const int units = static_cast<int>(_state.range(0));
    Census census;
    size_t drawItems = 0;
    double wall = 0;
    int low = units;
    for (auto _ : _state) {
        SetUpBattle(units, 150);
        census = Count();
        int turn = units;
        double cpu = 0, wallSum = 0;
        // Under valgrind --tool=callgrind each iteration's timed frames are written out as a profile of their own.
        BENCH_COUNT_FROM_HERE();
        for (int f = 0; f < kTimedFrames; ++f) {
            HoldCount(units / 2, turn);
            low = std::min(low, SideCount(AI_Type::Ally) + SideCount(AI_Type::Enemy));
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = bench::ThreadSeconds();
            engine::Application::RunFrame();
            cpu += bench::ThreadSeconds() - c0;
            wallSum += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        BENCH_COUNT_UNTIL_HERE("timed battle frames");
        _state.SetIterationTime(cpu / kTimedFrames);
        wall += wallSum / kTimedFrames;
        drawItems = engine::DrawList::Current().items().size();
    }
    _state.counters["wall_us"] = benchmark::Counter(wall * 1e6, benchmark::Counter::kAvgIterations);
    _state.counters["units"] = units;
    _state.counters["units_min"] = low;
    _state.counters["alive_at_start"] = census.alive;
    _state.counters["attacking_at_start"] = census.attacking;
    _state.counters["draw_items"] = static_cast<double>(drawItems);
    engine::Application::Reset();
}
BENCHMARK(BM_BattleFrame)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void Mix(uint64_t& _h, const void* _p, size_t _n) {
    const auto* b = static_cast<const unsigned char*>(_p);
    for (size_t i = 0; i < _n; ++i)
        _h = (_h ^ b[i]) * 1099511628211ull;
}

// A fixed-seed battle fought for 20 s of game time: the label is a digest of every unit's place, hit
// points and state (and the field's count), the same before and after any change that must not alter play;
// "draw" is a digest of the last frame's draw list, for changes that must not alter what is shown.
void BM_FixedSeedBattleState(benchmark::State& _state) {
    uint64_t h = 1469598103934665603ull;
    int units = 0;
    for (auto _ : _state) {
        SetUpBattle(200, 1200, 17);
        h = 1469598103934665603ull;
        units = 0;
        for (ObjectControllor* u : engine::GameObject::FindObjectsOfType<ObjectControllor>(true)) {
            const engine::Vector3 p = u->transform()->position();
            const double hp = u->GetCurrentHp();
            const int st = static_cast<int>(u->GetState());
            Mix(h, &p, sizeof p);
            Mix(h, &hp, sizeof hp);
            Mix(h, &st, sizeof st);
            ++units;
        }
    }
    // The last frame's draw list: where and how every quad lands on screen.
    uint64_t d = 1469598103934665603ull;
    for (const engine::DrawItem& item : engine::DrawList::Current().items()) {
        Mix(d, item.corners, sizeof item.corners);
        Mix(d, item.uv, sizeof item.uv);
        Mix(d, &item.color, sizeof item.color);
        Mix(d, &item.sortingOrder, sizeof item.sortingOrder);
        if (item.sprite) Mix(d, item.sprite->name.data(), item.sprite->name.size());
    }
    char label[96];
    std::snprintf(label, sizeof label, "digest=%016llx units=%d draw=%016llx", static_cast<unsigned long long>(h),
                  units, static_cast<unsigned long long>(d));
    _state.SetLabel(label);
    engine::Application::Reset();
}
BENCHMARK(BM_FixedSeedBattleState)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RangeQuery(benchmark::State& _state) {
    SetUpBattle(200, 150);
    ObjectManager* om = DataManager::Instance()->objectManager.get();
    float x = 0;
    for (auto _ : _state) {
        x = x > 50 ? 0 : x + 0.37f;
        UnitList l = om->GetColliderObjectX({x, 3, 0}, 1.5f, AI_Type::Ally, 2, 10);
        benchmark::DoNotOptimize(l.Count());
    }
    engine::Application::Reset();
}
BENCHMARK(BM_RangeQuery)->Unit(benchmark::kNanosecond);

} // namespace
