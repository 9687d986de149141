// Frames as a player sees them: a real scene runs one frame of game logic and the frame is drawn by the
// game's software renderer at 1280 x 720, as a machine without a graphics card shows it. The time is the
// thread's processor time (read the CPU column: the machine may be shared); logic_ms and draw_ms split it.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include "content/scenes/Scenes.h"
#include "devtools/PlayBattleTestStateManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/NetworkTime.h"
#include "engine/platform/Settings.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/sdl/SoftwareCanvas.h"
#include "engine/storage/KeyValueStore.h"
#include "hub/DataManager.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"
#include "shell/DebugWindow.h"
#include "shell/LoadingManager.h"
#include "store/StoreControllerManager.h"
#include "BenchBoot.h"
#include "BenchMainScreen.h"

namespace {

std::string ActiveScene() {
    auto* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
}

// One game started on the main screen, its data folder removed at the end.
struct Game {
    std::filesystem::path dir;
    explicit Game(const std::string& _name, int _starts = 2) {
        dir = bench::BootHeadless(_name);
        bench::StartMainScreen(_starts);
    }
    ~Game() {
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
        std::filesystem::remove_all(dir);
    }
};

// A drawn frame of the timed loop, on its own so a profiler can count just these
// (valgrind --tool=callgrind --toggle-collect='*DrawMeasured*').
__attribute__((noinline)) void DrawMeasured(engine::SoftwareCanvas& _canvas) {
    _canvas.Draw(engine::DrawList::Current());
}

// Runs the scene a frame at a time and draws each one; the caches of the renderer are warm. With BENCH_DRAWN_PNG
// set to a folder, the last frame is saved there as _name.png, to see what was measured.
void RunDrawn(benchmark::State& _state, const char* _name) {
    engine::SoftwareCanvas canvas(1280, 720);
    for (int i = 0; i < 3; ++i) {
        engine::Application::RunFrame();
        canvas.Draw(engine::DrawList::Current());
    }
    double logic = 0, draw = 0;
    size_t items = 0;
    for (auto _ : _state) {
        const double c0 = bench::ThreadSeconds();
        engine::Application::RunFrame();
        const double c1 = bench::ThreadSeconds();
        DrawMeasured(canvas);
        const double c2 = bench::ThreadSeconds();
        logic += c1 - c0;
        draw += c2 - c1;
        items = engine::DrawList::Current().items().size();
        _state.SetIterationTime(c2 - c0);
    }
    _state.counters["logic_ms"] = benchmark::Counter(logic * 1e3, benchmark::Counter::kAvgIterations);
    _state.counters["draw_ms"] = benchmark::Counter(draw * 1e3, benchmark::Counter::kAvgIterations);
    _state.counters["draw_items"] = static_cast<double>(items);
    if (const char* dir = std::getenv("BENCH_DRAWN_PNG")) canvas.SavePng(std::string(dir) + "/" + _name + ".png");
}

// The main screen with 100 soldiers wandering.
void BM_DrawnMainScreen100Soldiers(benchmark::State& _state) {
    Game game("bench_drawn_main");
    bench::AddHundredSoldiers();
    RunDrawn(_state, "main_screen");
}
BENCHMARK(BM_DrawnMainScreen100Soldiers)->UseManualTime()->Unit(benchmark::kMillisecond);

// The developer test battle with sixty soldiers a side of six kinds each, fighting, every unit's ranges drawn.
void BM_DrawnTestBattle(benchmark::State& _state) {
    engine::Settings::Set(DebugWindow::kDeveloperSetting, "true");
    Game game("bench_drawn_test_battle");
    DataManager* hub = DataManager::Instance();
    hub->SetGameMode(GameMode::Test);
    hub->loadingManager->LoadScene("PlayBattleTestState");
    for (int guard = 0; guard < 600 && (ActiveScene() != "PlayBattleTestState" || hub->isLoadingWait); ++guard)
        engine::Application::RunFrame();
    auto* test = engine::GameObject::FindObjectOfType<PlayBattleTestStateManager>();
    if (!test) {
        _state.SkipWithError("the test battle did not open");
        return;
    }
    engine::Application::RunFrames(300);
    for (int n = 0; n < 10; ++n)
        for (int k = 0; k < 6; ++k) {
            test->AllyAdd(k);
            test->EnemyAdd(k);
        }
    test->GameStart();
    engine::Application::RunFrames(450);
    _state.counters["units"] = static_cast<double>(hub->objectManager->allyTranfrom->transform()->childCount() +
                                                   hub->objectManager->enemyTranfrom->transform()->childCount());
    RunDrawn(_state, "test_battle");
    engine::Settings::Set(DebugWindow::kDeveloperSetting, "false");
}
BENCHMARK(BM_DrawnTestBattle)->UseManualTime()->Unit(benchmark::kMillisecond);

// The main screen's store window open on its upgrade tab.
void BM_DrawnStoreOpen(benchmark::State& _state) {
    Game game("bench_drawn_store", 1);
    auto* store = engine::GameObject::FindObjectOfType<StoreControllerManager>(true);
    if (!store) {
        _state.SkipWithError("no store window");
        return;
    }
    // the first showing builds the tabs' rows; the store is then opened as a player opens it again
    store->DownButton(StoreName::Upgrade);
    engine::Application::RunFrame();
    store->Hide();
    engine::Application::RunFrame();
    store->DownButton(StoreName::Upgrade);
    engine::Application::RunFrames(30);
    RunDrawn(_state, "store");
}
BENCHMARK(BM_DrawnStoreOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
