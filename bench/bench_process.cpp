// Start-up as a player meets it: the game program run as a whole process (loading, frames and teardown), timed
// from outside by this benchmark, on a fresh data folder each time. The game program is the one built beside
// the benchmarks (../bin/game).
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include "BenchBoot.h"

namespace {

namespace fs = std::filesystem;

fs::path GameProgram() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path().parent_path() / "bin" / "game";
}

struct ProcessRun {
    bool ok = false;
    double wall = 0; // seconds from the fork to the exit
    double cpu = 0;  // user and system seconds of the child
};

ProcessRun Run(const std::vector<std::string>& _args) {
    ProcessRun r;
    const fs::path dir = fs::temp_directory_path() / ("bench_process_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    bench::RemoveAtExit(dir);
    std::vector<std::string> args = {GameProgram().string(), "--headless", "--seed", "1", "--data-dir", dir.string()};
    args.insert(args.end(), _args.begin(), _args.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // the game's log is not part of what is measured
        if (FILE* devnull = std::fopen("/dev/null", "w")) {
            dup2(fileno(devnull), STDOUT_FILENO);
            dup2(fileno(devnull), STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    fs::remove_all(dir);
    return r;
}

// A script that waits for the title's play button, presses it, and lets _after frames pass.
fs::path TapScript(int _wait) {
    const fs::path p = fs::temp_directory_path() / ("bench_process_tap_" + std::to_string(::getpid()) + ".script");
    std::ofstream(p) << "wait " << _wait << "\ntapname PlayBtn\n";
    bench::RemoveAtExit(p);
    return p;
}

void Report(benchmark::State& _state, double _cpu, double _wall) {
    _state.counters["cpu_ms"] = benchmark::Counter(_cpu * 1e3, benchmark::Counter::kAvgIterations);
    _state.counters["wall_ms"] = benchmark::Counter(_wall * 1e3, benchmark::Counter::kAvgIterations);
}

// exec to the title's first frame and the quit after it.
void BM_ProcessStartToTitleFrame(benchmark::State& _state) {
    double cpu = 0, wall = 0;
    for (auto _ : _state) {
        const ProcessRun r = Run({"--frames", "1"});
        if (!r.ok) {
            _state.SkipWithError("the game program did not run (build the game target first)");
            return;
        }
        cpu += r.cpu;
        wall += r.wall;
        _state.SetIterationTime(r.cpu);
    }
    Report(_state, cpu, wall);
}
BENCHMARK(BM_ProcessStartToTitleFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The first change of scene, from the tap on the title's play button to the main screen's first frame: a
// process that taps and runs until that frame, less one that runs as many frames on the title without the tap.
void BM_ProcessTitleTapToMainScreen(benchmark::State& _state) {
    // the title takes touches once the maker's splash is over; the main screen shows a few frames after
    const int tapAt = 320, frames = tapAt + static_cast<int>(_state.range(0));
    const std::string script = TapScript(tapAt).string();
    double cpu = 0, wall = 0;
    for (auto _ : _state) {
        const ProcessRun tapped = Run({"--script", script, "--frames", std::to_string(frames)});
        const ProcessRun idle = Run({"--frames", std::to_string(frames)});
        if (!tapped.ok || !idle.ok) {
            _state.SkipWithError("the game program did not run (build the game target first)");
            return;
        }
        cpu += tapped.cpu - idle.cpu;
        wall += tapped.wall - idle.wall;
        _state.SetIterationTime(std::max(0.0, tapped.cpu - idle.cpu));
    }
    Report(_state, cpu, wall);
}
BENCHMARK(BM_ProcessTitleTapToMainScreen)
    ->ArgName("frames_after_tap")
    ->Arg(6)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
