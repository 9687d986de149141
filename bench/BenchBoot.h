#pragma once
// The start every benchmark of a whole game shares: a quiet log, a fresh engine with the interface installed (its
// layout, touches and drawing run each frame, as in the game program), a save folder of its own and the
// 1280 x 720 screen.
#include <filesystem>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>
#include "engine/core/Application.h"
#include "engine/render/Fonts.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Log.h"

namespace bench {

// Removes the folders given to it when the benchmark program ends, however its benchmarks left them.
inline void RemoveAtExit(const std::filesystem::path& _dir) {
    struct Folders {
        std::vector<std::filesystem::path> list;
        ~Folders() {
            std::error_code ec;
            for (const auto& d : list)
                std::filesystem::remove_all(d, ec);
        }
    };
    static Folders folders;
    for (const auto& d : folders.list)
        if (d == _dir) return;
    folders.list.push_back(_dir);
}

// The save folder is named after _name and this process, so parallel runs keep apart, and is removed when the
// program ends. Returns it.
inline std::filesystem::path BootHeadless(const std::string& _name) {
    const auto dir = std::filesystem::temp_directory_path() / (_name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    RemoveAtExit(dir);
    engine::Log::SetEcho(false);
    engine::Application::Reset();
    engine::EventSystem::Install();
    engine::KeyValueStore::CloseDefault();
    engine::KeyValueStore::SetDataFolder(dir.string());
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    return dir;
}

// This thread's processor time in seconds: on a machine busy with other work the wall clock also counts the
// waits for a core, so timings that must be comparable between runs take this.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace bench
