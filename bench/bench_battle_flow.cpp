// The battle scene as it plays: a normal battle held at 200 (800, 1600) units fighting, spawning and dying (one
// frame of game logic, headless), and the scene change from the main screen to the battle's first
// frame.
#include <benchmark/benchmark.h>
#include <algorithm>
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

// Brings each side up to _perSide units at once, entering at its own edge as the spawning routines place them;
// the kinds and the soldiers' kept-state slots rotate.
void TopUp(int _perSide, long& _turn) {
    DataManager* hub = DataManager::Instance();
    ObjectManager* om = hub->objectManager.get();
    const Orvanta era = hub->GetOrvanta();
    for (int n = om->allyTranfrom->transform()->childCount(); n < _perSide; ++n, ++_turn)
        om->AddInitBattleObject(era, static_cast<ObjectName>(_turn % 5),
                                {hub->EdgeX(AI_Type::Ally), hub->BattleBandY()}, AI_Type::Ally,
                                static_cast<int>(_turn / 5 % 20), CharacterState::Run, true, ObjectDir::Right, true);
    for (int n = om->enemyTranfrom->transform()->childCount(); n < _perSide; ++n, ++_turn)
        om->AddInitBattleEnemyObject(era, static_cast<ObjectEnemyName>(_turn % 4),
                                     {hub->EdgeX(AI_Type::Enemy), hub->BattleBandY()}, AI_Type::Enemy,
                                     CharacterState::Run, true, ObjectDir::Left);
}

// The measured frame, kept out of line so an instruction count can be taken of it alone
// (valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] void MeasuredFrame() { engine::Application::RunFrame(); }

// A battle frame with the field held at range(0) units, half on each side: every frame the fallen are
// replaced at the edges, so each measured frame has units spawning, walking, fighting and dying. Read the CPU
// column: the machine is shared.
void BM_BattleFlowFrame(benchmark::State& _state) {
    Boot();
    EnterBattle();
    const int perSide = static_cast<int>(_state.range(0)) / 2;
    // The scene's own spawning routines end at their next turn: the top-up alone holds the count.
    ++DataManager::Instance()->battleRound;
    long turn = 0;
    // Let both armies meet before measuring.
    for (int i = 0; i < 600; ++i) {
        TopUp(perSide, turn);
        engine::Application::RunFrame();
    }
    const long before = turn;
    long frames = 0, low = 1 << 30, high = 0;
    for (auto _ : _state) {
        TopUp(perSide, turn);
        const long units = Units();
        low = std::min(low, units);
        high = std::max(high, units);
        MeasuredFrame();
        ++frames;
    }
    const PlayBattleStateManager* battle = DataManager::Instance()->playBattleStateManager.get();
    // 1 while the battle still runs at the end: no measured frame belonged to a battle end or a wave change.
    _state.counters["playing"] = DataManager::Instance()->gamePlaying && battle && !battle->IsGameEnd() ? 1 : 0;
    _state.counters["units_min"] = static_cast<double>(low);
    _state.counters["units_max"] = static_cast<double>(high);
    _state.counters["spawned_per_frame"] =
        frames ? static_cast<double>(turn - before) / static_cast<double>(frames) : 0;
    engine::Application::Reset();
}
BENCHMARK(BM_BattleFlowFrame)->Arg(200)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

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
