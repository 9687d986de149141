#include <SDL.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include "EngineDemo.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Settings.h"
#include "engine/render/Display.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace {

struct Options {
    bool headless = false;
    long frames = 0;
    std::string dataDir;
    std::string script;
    std::string screenshot;
    std::string scene = "MainState";
    bool seeded = false;
    bool developer = false;
    unsigned long long seed = 0;
};

void PrintHelp() {
    std::puts("Usage: game [options]\n"
              "  --headless            run without a window at a fixed 1/60 s step\n"
              "  --frames N            stop after N frames (quits as a player's quit does)\n"
              "  --data-dir DIR        keep the save and the local service files in DIR\n"
              "  --seed N              seed the random source\n"
              "  --script FILE         drive the game with scripted input\n"
              "  --screenshot FILE.png render the last frame with the software renderer and save it\n"
              "  --scene NAME          start in another registered scene (e.g. EngineDemo)\n"
              "  --dev                 developer tools: the developer panel (cheats, resets) and the test battle\n"
              "  --help                show this text");
}

bool ParseNumber(const char* _text, long long& _out) {
    char* end = nullptr;
    long long v = std::strtoll(_text, &end, 10);
    if (!end || *end != '\0' || end == _text) return false;
    _out = v;
    return true;
}

// 0 = run, 1 = bad arguments, 2 = help shown.
int Parse(int _argc, char** _argv, Options& _o) {
    for (int i = 1; i < _argc; ++i) {
        std::string a = _argv[i];
        auto need = [&](const char* _what) -> const char* {
            if (i + 1 >= _argc) {
                std::fprintf(stderr, "%s needs %s\n", a.c_str(), _what);
                return nullptr;
            }
            return _argv[++i];
        };
        long long n = 0;
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 2;
        } else if (a == "--dev") {
            _o.developer = true;
        } else if (a == "--headless") {
            _o.headless = true;
        } else if (a == "--frames") {
            const char* v = need("a number");
            if (!v || !ParseNumber(v, n) || n < 0) return 1;
            _o.frames = static_cast<long>(n);
        } else if (a == "--seed") {
            const char* v = need("a number");
            if (!v || !ParseNumber(v, n)) return 1;
            _o.seeded = true;
            _o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--data-dir" || a == "--script" || a == "--screenshot" || a == "--scene") {
            const char* v = need("a value");
            if (!v) return 1;
            (a == "--data-dir" ? _o.dataDir : a == "--script" ? _o.script : a == "--screenshot" ? _o.screenshot
                                                                                                : _o.scene) = v;
        } else {
            std::fprintf(stderr, "unknown option %s (see --help)\n", a.c_str());
            return 1;
        }
    }
    return 0;
}

// SIGTERM and SIGINT end the run through the quit path, so the record is saved as on a player's quit;
// so do SIGHUP (the terminal closed) and SIGQUIT, whose default actions would drop the unsaved rows.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int _signal) { gStopSignal = _signal; }

void InstallStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    sigaction(SIGQUIT, &sa, nullptr);
}

// Exit codes besides 0 (clean) and 1 (bad arguments or script).
constexpr int kExitRefused = 3;    // the data folder is in use, or its save cannot be read
constexpr int kExitSaveFailed = 4; // the last save did not reach the disk
constexpr int kExitScriptFailed = 5; // a scripted line could not do what it says, or never played

// A message that stops the start: on the console, and in a box when there is a window.
void Refuse(bool _headless, const std::string& _text) {
    std::fprintf(stderr, "%s\n", _text.c_str());
    engine::Log::Error("[Error] " + _text);
    if (!_headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Merge Realm", _text.c_str(), nullptr);
}

} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (int r = Parse(argc, argv, opt)) return r == 2 ? 0 : 1;
    // From the first moment: a stop that comes while the game is still starting is kept for the loop.
    InstallStopSignals();

    if (!opt.dataDir.empty()) engine::KeyValueStore::SetDataFolder(opt.dataDir);
    // The same switch as the "developerTools" setting; without either the developer panel never opens.
    if (opt.developer) engine::Settings::Set("developerTools", "true");
    const std::string folder = engine::KeyValueStore::DataFolder();
    engine::DataFolderLock folderLock(folder);
    if (!folderLock.held()) {
        Refuse(opt.headless, folderLock.heldElsewhere()
                                 ? "The game is already running with the data folder " + folder +
                                       ". Close it first: two copies would overwrite each other's progress."
                                 : "The data folder cannot be locked: " + folderLock.error());
        return kExitRefused;
    }
    engine::ErrorLog::Attach();
    // The record is opened before anything can save over it; a store another program holds is never
    // replaced by a new player.
    if (engine::KeyValueStore::Default().openResult() == engine::KeyValueStore::OpenResult::Locked) {
        Refuse(opt.headless, "The save " + engine::KeyValueStore::Default().path() +
                                 " is locked by another program. Close that program and start the game again.");
        engine::KeyValueStore::CloseDefault();
        return kExitRefused;
    }
    if (!opt.script.empty() && !engine::ScriptedInput::LoadFile(opt.script)) {
        std::fprintf(stderr, "the script %s has lines that cannot be read (see the log)\n", opt.script.c_str());
        return 1;
    }
    engine::Random::InitState(opt.seeded ? opt.seed
                                         : static_cast<unsigned long long>(
                                               std::chrono::steady_clock::now().time_since_epoch().count()));

    engine::Display::Init(opt.headless, 1280, 720);
    engine::EventSystem::Install();
    engine::Display::SetEventHandler([](const SDL_Event& _e) { engine::Input::FeedSdlEvent(&_e); });
    engine::AudioMixer::Init(!opt.headless);
    // Again after the display, in case it put its own handlers in: headless and window runs stop alike.
    InstallStopSignals();

    std::string pendingShot;
    if (!opt.script.empty()) {
        engine::ScriptedInput::screenshotHook = [&pendingShot](const std::string& _path) { pendingShot = _path; };
    }

    content::RegisterScenes();
    RegisterEngineDemoScene();
    if (!engine::SceneManager::LoadScene(opt.scene)) {
        std::fprintf(stderr, "no scene named %s\n", opt.scene.c_str());
        engine::AudioMixer::Shutdown();
        engine::Display::Shutdown();
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int exitCode = 0;
    for (long frame = 1; !engine::Application::isQuitting(); ++frame) {
        if (gStopSignal) {
            engine::Log::Info("stopping on signal " + std::to_string(static_cast<int>(gStopSignal)));
            engine::Application::Quit();
            break;
        }
        if (!engine::Display::PumpEvents()) {
            engine::Application::Quit();
            break;
        }
        float dt = engine::Time::fixedStep;
        if (!opt.headless) {
            auto now = Clock::now();
            // A stalled frame (a dragged window, a debugger) must not jump the game ahead.
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
        }
        engine::Application::RunFrame(dt);
        engine::Display::Present();
        if (!pendingShot.empty()) {
            if (!engine::Display::Screenshot(pendingShot)) exitCode = 1;
            pendingShot.clear();
        }
        if (opt.frames > 0 && frame >= opt.frames) {
            engine::Application::Quit();
            break;
        }
        if (!opt.headless && engine::Time::targetFrameRate > 0) {
            auto budget = std::chrono::duration<float>(1.0f / engine::Time::targetFrameRate);
            auto spent = Clock::now() - last;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    if (!opt.screenshot.empty() && !engine::Display::Screenshot(opt.screenshot)) exitCode = 1;
    if (!opt.script.empty()) {
        const std::string unplayed = engine::ScriptedInput::FirstUnplayed();
        if (!unplayed.empty())
            engine::Log::Error("[Error] ScriptedInput: the run ended before " + unplayed + " was played");
        const auto& failed = engine::ScriptedInput::failures();
        if (!failed.empty() || !unplayed.empty()) {
            std::fprintf(stderr, "the script %s did not play as written: %zu line(s) failed%s\n", opt.script.c_str(),
                         failed.size(), unplayed.empty() ? "" : ", and it did not finish");
            if (exitCode == 0) exitCode = kExitScriptFailed;
        }
    }
    // Tear the world down before the platform goes: every object, routine and delayed call ends here.
    engine::Application::Reset();
    engine::AudioMixer::Shutdown();
    engine::Display::Shutdown();
    if (auto* store = engine::KeyValueStore::DefaultIfOpened(); store && store->failedFlushes() > 0) {
        std::fprintf(stderr, "the last save to %s failed; the progress of this run is not on disk\n",
                     store->path().c_str());
        exitCode = kExitSaveFailed;
    }
    return exitCode;
}
