// Start-up and scene changes, headless. The cold figures run in a forked child, so nothing the benchmark
// process made before (art, sounds, tables, fonts) is there yet: a fresh world as a player's first launch
// has it. Each frame counted as shown is also drawn with the software renderer, as a window would draw it.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include "content/scenes/Scenes.h"
#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/platform/NetworkTime.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/sdl/SoftwareCanvas.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "shell/LoadingManager.h"
#include "BenchBoot.h"
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_PROFILE_PART(_name) CALLGRIND_DUMP_STATS_AT(_name)
#else
#define BENCH_PROFILE_PART(_name)
#endif

namespace {

using Clock = std::chrono::steady_clock;

std::string ActiveScene() {
    auto* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
}

double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void DrawShownFrame(engine::SoftwareCanvas& _canvas) {
    _canvas.Draw(engine::DrawList::Current());
    engine::Display::Present();
}

using bench::ThreadSeconds;

struct ColdRun {
    double toTitleFrame = 0;  // seconds from the start of the world to the title's first frame drawn
    double sceneChange = 0;   // seconds from the title's tap to the main screen's first frame drawn
    double peakMegabytes = 0; // at the main screen
    // Processor seconds of the same two spans, and the title's share: scene registration, scene build
    // (with the hub's start-up), first frame, first draw.
    double toTitleFrameCpu = 0, sceneChangeCpu = 0;
    double registerCpu = 0, buildCpu = 0, frameCpu = 0, drawCpu = 0;
};

// The child's work: the game's own start-up (as the game program does it, headless), the title's first
// frame, then the title's play button and the frames up to the main screen's first.
ColdRun RunCold(const std::string& _dir) {
    ColdRun r;
    const auto t0 = Clock::now();
    BENCH_PROFILE_PART("before the start");
    const double c0 = ThreadSeconds();
    engine::Log::SetEcho(false);
    engine::KeyValueStore::SetDataFolder(_dir);
    engine::Display::Init(true, 1280, 720);
    engine::EventSystem::Install();
    engine::AudioMixer::Init(false);
    content::RegisterScenes();
    const double c1 = ThreadSeconds();
    engine::SceneManager::LoadScene("MainState");
    engine::SoftwareCanvas canvas(1280, 720);
    const double c2 = ThreadSeconds();
    engine::Application::RunFrame();
    const double c3 = ThreadSeconds();
    DrawShownFrame(canvas);
    const auto t1 = Clock::now();
    const double c4 = ThreadSeconds();
    BENCH_PROFILE_PART("start to the title frame");
    r.registerCpu = c1 - c0;
    r.buildCpu = c2 - c1;
    r.frameCpu = c3 - c2;
    r.drawCpu = c4 - c3;
    r.toTitleFrameCpu = c4 - c0;
    DataManager* hub = DataManager::Instance();
    if (hub->loadingManager) hub->loadingManager->LoadScene("PlayMainState");
    for (int guard = 0; guard < 600 && (ActiveScene() != "PlayMainState" || hub->isLoadingWait); ++guard) {
        engine::Application::RunFrame();
        if (ActiveScene() == "PlayMainState" && !hub->isLoadingWait) break;
        engine::Display::Present();
    }
    DrawShownFrame(canvas);
    const auto t2 = Clock::now();
    r.sceneChangeCpu = ThreadSeconds() - c4;
    BENCH_PROFILE_PART("first scene change");
    r.toTitleFrame = std::chrono::duration<double>(t1 - t0).count();
    r.sceneChange = ActiveScene() == "PlayMainState" ? std::chrono::duration<double>(t2 - t1).count() : -1;
    r.peakMegabytes = PeakMegabytes();
    return r;
}

bool ForkCold(ColdRun& _out) {
    const auto dir = std::filesystem::temp_directory_path() / ("bench_cold_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        ColdRun r = RunCold(dir.string());
        ssize_t n = write(fds[1], &r, sizeof r);
        _exit(n == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    close(fds[1]);
    ColdRun r;
    const bool ok = pid > 0 && read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(dir);
    if (ok) _out = r;
    return ok && r.sceneChange >= 0;
}

// A fresh process's start to the title's first frame (goal: under 50 ms).
// Milliseconds averaged over the iterations.
void AddMs(benchmark::State& _state, const char* _name, double _secondsSum) {
    _state.counters[_name] = benchmark::Counter(_secondsSum * 1000.0, benchmark::Counter::kAvgIterations);
}

void BM_ColdStartToTitleFrame(benchmark::State& _state) {
    ColdRun r, sum;
    for (auto _ : _state) {
        if (!ForkCold(r)) {
            _state.SkipWithError("the cold run did not reach the main screen");
            return;
        }
        _state.SetIterationTime(r.toTitleFrame);
        sum.toTitleFrameCpu += r.toTitleFrameCpu;
        sum.registerCpu += r.registerCpu;
        sum.buildCpu += r.buildCpu;
        sum.frameCpu += r.frameCpu;
        sum.drawCpu += r.drawCpu;
    }
    AddMs(_state, "cpu_ms", sum.toTitleFrameCpu);
    AddMs(_state, "register_ms", sum.registerCpu);
    AddMs(_state, "build_ms", sum.buildCpu);
    AddMs(_state, "frame_ms", sum.frameCpu);
    AddMs(_state, "draw_ms", sum.drawCpu);
}
BENCHMARK(BM_ColdStartToTitleFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The run's first scene change, title to main screen, from the tap to the first frame drawn (goal: under
// 100 ms), and the peak memory there (goal: under 60 MB).
void BM_ColdFirstSceneChange(benchmark::State& _state) {
    ColdRun r;
    double peak = 0, cpu = 0;
    for (auto _ : _state) {
        if (!ForkCold(r)) {
            _state.SkipWithError("the cold run did not reach the main screen");
            return;
        }
        _state.SetIterationTime(r.sceneChange);
        cpu += r.sceneChangeCpu;
        peak = std::max(peak, r.peakMegabytes);
    }
    AddMs(_state, "cpu_ms", cpu);
    _state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ColdFirstSceneChange)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The warm change: both scenes were built before, so their art and sounds are made; the figure is the
// work of save-and-reload, the scene builds and both scene starts.
void BM_SceneChangeRequestToFirstFrame(benchmark::State& _state) {
    const auto dir = bench::BootHeadless("bench_flow");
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
