// A scene change from the request to the target's first frame, headless. The loading scene adds no waits of
// its own, so the figure is the whole work of save-and-reload, the two scene builds and both scene starts.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "content/scenes/Scenes.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/platform/NetworkTime.h"
#include "engine/render/Fonts.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "shell/LoadingManager.h"

namespace {

std::string ActiveScene() {
    auto* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
}

void BM_SceneChangeRequestToFirstFrame(benchmark::State& _state) {
    const auto dir = std::filesystem::temp_directory_path() / ("bench_flow_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Log::SetEcho(false);
    engine::Application::Reset();
    engine::KeyValueStore::CloseDefault();
    engine::KeyValueStore::SetDataFolder(dir.string());
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::NetworkTime::SetOffline(false);
    content::RegisterScenes();
    engine::SceneManager::LoadScene("PlayMainState");
    DataManager::Instance()->stageCurrent = StageCurrent::PlayMain;
    engine::Application::RunFrame();
    DataManager* hub = DataManager::Instance();
    const char* targets[] = {"PlayBattleState", "PlayMainState"};
    int next = 0;
    long frames = 0;
    for (auto _ : _state) {
        const std::string target = targets[next];
        next = 1 - next;
        hub->gameMode = GameMode::Bagic;
        hub->loadingManager->LoadScene(target);
        while (ActiveScene() != target || hub->isLoadingWait) {
            engine::Application::RunFrame();
            ++frames;
        }
    }
    _state.counters["frames_per_change"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    engine::Application::Reset();
    engine::KeyValueStore::CloseDefault();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SceneChangeRequestToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
