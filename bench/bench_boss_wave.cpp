// A Modern boss wave: the last boss in its attack cycle, two towers and 150 units (the burst-firing soldiers
// among them) engaged, with the world's draw list built every frame: the cost of one frame of game logic,
// headless, from a freshly built battle of the same seed in every timed iteration.
#include <benchmark/benchmark.h>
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
#include "units/ModernEnemyChactorBoss3.h"
#include "BenchBattle.h"
#include "BenchBoot.h"

namespace {

// Modern soldier kinds: plain ones and the three burst-firing kinds.
constexpr int kAllyKinds[] = {0, 1, 2, 3, 4, 5, 27, 29, 31};
constexpr int kEnemyKinds = 8;
constexpr int kLastBoss = 19;
constexpr int kModernTower1 = 6;
constexpr int kModernTower2 = 7;

// A fresh battle of _units (half per side) placed around the middle of the field, then _warmUp frames so
// the armies have met and fight.
ModernEnemyChactorBoss3* SetUpBattle(int _units, int _warmUp, uint64_t _seed = 3) {
    engine::Application::Reset();
    engine::Log::SetEcho(false);
    static const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("bench_boss_wave_" + std::to_string(::getpid()));
    std::filesystem::create_directories(store);
    bench::RemoveAtExit(store);
    engine::KeyValueStore::CloseDefault();
    engine::KeyValueStore::SetDataFolder(store.string());
    engine::DataAssets::SetRoot(GAME_DATA_DIR);
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::Random::InitState(_seed);
    ObjectManager* om = bench::OpenBattleField();
    DataManager* hub = DataManager::Instance();
    const float mid = om->GetMapLengthX() * 0.5f;
    const float length = om->GetMapLengthX();
    const float towerY = static_cast<float>(engine::Screen::height) / 100.0f * 0.54f;
    om->AddInitSpecialEnemyObject(Orvanta::Modern, static_cast<ObjectEnemySpecialName>(kModernTower1),
                                  {length * 0.25f, towerY}, AI_Type::Enemy, true, CharacterState::Idle, true,
                                  ObjectDir::Right, 0);
    om->AddInitSpecialEnemyObject(Orvanta::Modern, static_cast<ObjectEnemySpecialName>(kModernTower2),
                                  {length * 0.75f, towerY}, AI_Type::Enemy, true, CharacterState::Idle, true,
                                  ObjectDir::Right, -1);
    auto* boss = dynamic_cast<ModernEnemyChactorBoss3*>(om->AddInitSpecialEnemyObject(
        Orvanta::Modern, static_cast<ObjectEnemySpecialName>(kLastBoss), {length - 2.8f, towerY}, AI_Type::Enemy, false,
        CharacterState::Idle, true, ObjectDir::Right, 0));
    const int allyKinds = static_cast<int>(sizeof kAllyKinds / sizeof kAllyKinds[0]);
    for (int i = 0; i < _units / 2; ++i) {
        const float y = engine::Random::Range(hub->leftBottomPos.y, hub->rightTopPos.y);
        om->AddInitBattleObject(Orvanta::Modern, static_cast<ObjectName>(kAllyKinds[i % allyKinds]),
                                {engine::Random::Range(mid - 7.0f, mid - 1.0f), y}, AI_Type::Ally, i,
                                CharacterState::Run, true, ObjectDir::Right, false);
        om->AddInitBattleEnemyObject(Orvanta::Modern, static_cast<ObjectEnemyName>(i % kEnemyKinds),
                                     {engine::Random::Range(mid + 1.0f, mid + 7.0f), y}, AI_Type::Enemy,
                                     CharacterState::Run, true, ObjectDir::Left);
    }
    engine::Application::RunFrames(2);
    // Straight into the door and weapon cycle instead of its first idle wait.
    if (boss) boss->SetState(CharacterState::Attack1);
    engine::Application::RunFrames(_warmUp);
    return boss;
}

constexpr int kTimedFrames = 60;

// Frame logic per frame over one second of a Modern boss wave of 150 units in the fight.
void BM_ModernBossWaveFrame(benchmark::State& _state) {
    const int units = static_cast<int>(_state.range(0));
    int step = 0;
    int alive = 0;
    for (auto _ : _state) {
        ModernEnemyChactorBoss3* boss = SetUpBattle(units, 150);
        const auto t0 = std::chrono::steady_clock::now();
        engine::Application::RunFrames(kTimedFrames);
        const auto t1 = std::chrono::steady_clock::now();
        _state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / kTimedFrames);
        step = boss ? static_cast<int>(boss->mCruAttackAniStatus) : -1;
        alive = static_cast<int>(engine::GameObject::FindObjectsOfType<ObjectControllor>().size());
    }
    _state.counters["units"] = units;
    _state.counters["boss_step"] = step;
    _state.counters["alive_at_end"] = alive;
    engine::Application::Reset();
}
BENCHMARK(BM_ModernBossWaveFrame)->Arg(150)->Iterations(4)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
