// The battle scene as it plays: a normal battle of about 200 units fighting, spawning and dying wave after
// wave (one frame of game logic, headless), and the scene change from the main screen to the battle's first
// frame.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>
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
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/LoadingManager.h"
#include "BenchBoot.h"

namespace {

void Boot() {
    bench::BootHeadless("bench_battle_flow");
    engine::DataAssets::SetRoot(GAME_DATA_DIR);
    engine::Random::InitState(5);
    engine::NetworkTime::SetDelayFrames(1);
    content::RegisterScenes();
    DataManager::Instance()->stageCurrent = StageCurrent::PlayMain;
    engine::SceneManager::LoadScene("PlayMainState");
    engine::Application::RunFrames(3);
    DataManager* hub = DataManager::Instance();
    // An army of about 100 soldiers over five kinds, against a wave of about 100 monsters.
    for (int kind = 0; kind < 5; ++kind)
        hub->GetOrvantaCharactorList(kind, hub->GetOrvanta())->num = 20;
    hub->serverTimeInit = true;
}

int Units() {
    ObjectManager* om = DataManager::Instance()->objectManager.get();
    return om ? om->allyTranfrom->transform()->childCount() + om->enemyTranfrom->transform()->childCount() : 0;
}

void EnterBattle() {
    DataManager* hub = DataManager::Instance();
    hub->stageCurrent = StageCurrent::PlayBattle;
    hub->gameMode = GameMode::Bagic;
    engine::SceneManager::LoadScene("PlayBattleState");
    engine::Application::RunFrame();
}

void BM_BattleFlowFrame(benchmark::State& _state) {
    Boot();
    EnterBattle();
    DataManager* hub = DataManager::Instance();
    // Keep a big wave coming: every frame measured holds spawning, fighting and dying.
    hub->StartRoutine(hub->BattleObjectEnemyCol(AI_Type::Enemy, hub->GetOrvanta(), 100));
    for (int i = 0; i < 600 && Units() < 180; ++i)
        engine::Application::RunFrame();
    ObjectManager* om = hub->objectManager.get();
    long frame = 0;
    for (auto _ : _state) {
        // Top both sides up twice a second, so the field stays near 200 units while they die.
        if (++frame % 30 == 0) {
            if (om->enemyTranfrom->transform()->childCount() < 100)
                hub->StartRoutine(
                    hub->BattleObjectEnemyCol(static_cast<int>(frame / 30 % 4), AI_Type::Enemy, hub->GetOrvanta(), 6));
            if (om->allyTranfrom->transform()->childCount() < 100)
                hub->StartRoutine(
                    hub->BattleObjectCol(static_cast<int>(frame / 30 % 5), AI_Type::Ally, hub->GetOrvanta(), 6));
        }
        engine::Application::RunFrame();
    }
    _state.counters["units"] = Units();
    engine::Application::Reset();
}
BENCHMARK(BM_BattleFlowFrame)->Unit(benchmark::kMicrosecond);

void BM_MainScreenToBattleFirstFrame(benchmark::State& _state) {
    Boot();
    for (auto _ : _state) {
        _state.PauseTiming();
        DataManager* hub = DataManager::Instance();
        hub->stageCurrent = StageCurrent::PlayMain;
        engine::SceneManager::LoadScene("PlayMainState");
        engine::Application::RunFrames(2);
        _state.ResumeTiming();
        // The launcher's scene change: save and reload, the loading scene, then the battle's first frame.
        hub->SetGameMode(GameMode::Bagic);
        hub->loadingManager->LoadScene("PlayBattleState");
        for (int i = 0; i < 600; ++i) {
            engine::Application::RunFrame();
            if (hub->stageCurrent == StageCurrent::PlayBattle && hub->playBattleStateManager) break;
        }
    }
    engine::Application::Reset();
}
BENCHMARK(BM_MainScreenToBattleFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
