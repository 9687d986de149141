// A battle of N units walking, targeting and attacking: the cost of one frame's game logic (updates, routines,
// queries, factory), headless.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>
#include "content/factory/FactoryContent.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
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

namespace {

void BuildBattle() {
    auto* cam = new engine::GameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
    cam->transform()->SetPosition(engine::Vector3(6.4f, 3.6f, -10));
    auto* wd = new engine::GameObject("WD");
    wd->tag = "WD";
    content::SetUpMapSelecter(*wd->AddComponent<MapSelecter>());
    auto* om = wd->AddComponent<ObjectManager>();
    content::SetUpBillBoardManager(*wd->AddComponent<BillBoardManager>());
    for (int k = 0; k < 4; ++k) {
        om->listStone.push_back("Bench/Ally/" + std::to_string(k));
        om->listEnemyStone.push_back("Bench/Enemy/" + std::to_string(k));
    }
    om->allyTranfrom = new engine::GameObject("ally");
    om->enemyTranfrom = new engine::GameObject("enemy");
    new engine::GameObject("WorldSetting");
    engine::GameObject::Find("WorldSetting")->AddComponent<WorldSetting>();
}

void RegisterUnits() {
    for (int k = 0; k < 4; ++k)
        for (int side = 0; side < 2; ++side) {
            const std::string name = std::string(side ? "Bench/Enemy/" : "Bench/Ally/") + std::to_string(k);
            engine::Templates::Register(name, [name, side, k] {
                auto* o = new engine::GameObject(name);
                auto* u = o->AddComponent<ObjectControllor>();
                u->objectIdentityType = side ? ObjectIdentityType::Monster : ObjectIdentityType::Charactor;
                u->attackType = k % 2 ? AttackType::LongFieldAttack : AttackType::NearFieldAttack;
                u->bulletName = k % 2 ? static_cast<BulletName>(k) : BulletName::NULL_;
                u->isNoShadow = true;
                return o;
            });
        }
}

void SetUpBattle(int _units) {
    engine::Application::Reset();
    engine::Log::SetEcho(false);
    static const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("bench_battle_" + std::to_string(::getpid()));
    std::filesystem::create_directories(store);
    engine::KeyValueStore::CloseDefault();
    engine::KeyValueStore::SetDataFolder(store.string());
    engine::DataAssets::SetRoot(GAME_DATA_DIR);
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::Random::InitState(3);
    RegisterUnits();
    engine::SceneManager::RegisterScene("Bench", [] { BuildBattle(); });
    DataManager* hub = DataManager::Instance();
    hub->stageCurrent = StageCurrent::PlayBattle;
    hub->gameMode = GameMode::Bagic;
    hub->mapNum = 4;
    engine::SceneManager::LoadScene("Bench");
    engine::Application::RunFrame();
    hub = DataManager::Instance();
    hub->mainCamera = engine::Camera::main();
    hub->mapSelecter->Init();
    ObjectManager* om = hub->objectManager.get();
    om->Init();
    hub->gamePlaying = true;
    hub->BattleGameStart = true;
    const float length = om->GetMapLengthX();
    for (int i = 0; i < _units / 2; ++i) {
        const float y = engine::Random::Range(hub->leftBottomPos.y, hub->rightTopPos.y);
        om->AddInitBattleObject(Orvanta::Stone, static_cast<ObjectName>(i % 4), {engine::Random::Range(0.5f, 8.0f), y},
                                AI_Type::Ally, i, CharacterState::Run, true, ObjectDir::Right, false);
        om->AddInitBattleEnemyObject(Orvanta::Stone, static_cast<ObjectEnemyName>(i % 4),
                                     {engine::Random::Range(length - 8.0f, length - 0.5f), y}, AI_Type::Enemy,
                                     CharacterState::Run, true, ObjectDir::Left);
    }
    // Let the armies meet, so the measured frames hold walking, targeting and attacking.
    engine::Application::RunFrames(240);
}

void BM_BattleFrame(benchmark::State& _state) {
    const int units = static_cast<int>(_state.range(0));
    SetUpBattle(units);
    for (auto _ : _state)
        engine::Application::RunFrame();
    _state.counters["units"] = units;
    _state.SetComplexityN(units);
    engine::Application::Reset();
}
BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_RangeQuery(benchmark::State& _state) {
    SetUpBattle(200);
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
