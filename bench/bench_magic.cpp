// A death ball over 200 monsters in a normal battle, headless: the circle search, the hits and the damage
// numbers. The cast spreads its hits over frames, ten a frame: the heaviest frame is the search with its
// first ten hits; the whole cast is printed beside it.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>
#include "objects/MagicUse.h"
#include "battle/PlayBattleStateManager.h"
#include "content/scenes/Scenes.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/NetworkTime.h"
#include "engine/render/Fonts.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"

namespace {

// _wholeCast: every hit of the cast in one go; else the heaviest frame of it (the search and its first ten hits).
void DeathBall(benchmark::State& _state, bool _wholeCast) {
    const auto dir = std::filesystem::temp_directory_path() / ("bench_magic_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Log::SetEcho(false);
    engine::Application::Reset();
    engine::KeyValueStore::CloseDefault();
    engine::KeyValueStore::SetDataFolder(dir.string());
    engine::DataAssets::SetRoot(GAME_DATA_DIR);
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::NetworkTime::SetOffline(false);
    content::RegisterScenes();
    engine::SceneManager::LoadScene("PlayMainState");
    DataManager::Instance()->stageCurrent = StageCurrent::PlayMain;
    engine::Application::RunFrame();
    DataManager* hub = DataManager::Instance();
    hub->stageCurrent = StageCurrent::PlayBattle;
    hub->gameMode = GameMode::Bagic;
    engine::SceneManager::LoadScene("PlayBattleState");
    engine::Application::RunFrame();
    hub->stageCurrent = StageCurrent::PlayBattle;
    hub->gameMode = GameMode::Bagic;
    ObjectManager* om = hub->objectManager.get();
    // Stand-ins on both sides: the battle never ends by itself while the bench runs.
    new engine::GameObject("Standing", om->allyTranfrom.get());
    new engine::GameObject("Standing", om->enemyTranfrom.get());
    std::vector<ObjectControllor*> units;
    for (int i = 0; i < 200; ++i) {
        ObjectControllor* u = om->AddInitBattleEnemyObject(Orvanta::Stone, ObjectEnemyName::Enemy_1, {6, 3.5f},
                                                           AI_Type::Enemy, CharacterState::Idle, true, ObjectDir::Left);
        u->SetMaxtHp(1e15);
        u->SetCurrentHp(1e15);
        units.push_back(u);
    }
    hub->CreateMagic(UseItemKind::DeathBall, 0, {6, 3.5f}, false, false, false, 1);
    engine::Application::RunFrame();
    engine::Transform* box = hub->billBoardManager->magicAdminList->transform();
    MagicUse* circle = box->GetChild(box->childCount() - 1)->gameObject()->GetComponent<MagicUse>();
    const double dmg = magicmath::PercentOf(10, 1000);
    size_t hits = 0;
    for (auto _ : _state) {
        MagicUse::NumberCap numbers{150};
        bool stopped = false;
        circle->_selectObject.reset();
        if (!circle->SearchObjectList(MagicUse::OpposingSide(true), engine::Vector3(6, 3.5f, 0))) continue;
        const MagicTargetList& list = *circle->_selectObject;
        size_t i = 0;
        while (i < list.size() && !stopped && (_wholeCast || i == 0))
            i = MagicUse::TreatBatch(
                list, i, 10, false,
                [&](ObjectControllor& _u) {
                    _u.Damage(Orvanta::NULL_, false, -1, dmg, numbers.show, 0, 0);
                    numbers.Treated();
                    return true;
                },
                stopped);
        hits = stopped ? 0 : list.size();
        _state.PauseTiming();
        // The numbers' own routines run in the frames after; one frame lets them start as in play.
        engine::Application::RunFrame();
        _state.ResumeTiming();
    }
    _state.counters["units_hit"] = static_cast<double>(hits);
    engine::Application::Reset();
    engine::KeyValueStore::CloseDefault();
    std::filesystem::remove_all(dir);
}

void BM_DeathBallOverTwoHundredWholeCast(benchmark::State& _state) { DeathBall(_state, true); }
void BM_DeathBallOverTwoHundredHeaviestFrame(benchmark::State& _state) { DeathBall(_state, false); }

} // namespace

BENCHMARK(BM_DeathBallOverTwoHundredWholeCast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeathBallOverTwoHundredHeaviestFrame)->Unit(benchmark::kMicrosecond);
