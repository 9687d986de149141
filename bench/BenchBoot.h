#pragma once
// The start every benchmark of a whole game shares: a quiet log, a fresh engine, a save folder of its own and
// the 1280 x 720 screen.
#include <filesystem>
#include <string>
#include <unistd.h>
#include "engine/core/Application.h"
#include "engine/render/Fonts.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"

namespace bench {

// The save folder is named after _name and this process, so parallel runs keep apart. Returns it.
inline std::filesystem::path BootHeadless(const std::string& _name) {
    const auto dir = std::filesystem::temp_directory_path() / (_name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Log::SetEcho(false);
    engine::Application::Reset();
    engine::KeyValueStore::CloseDefault();
    engine::KeyValueStore::SetDataFolder(dir.string());
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    return dir;
}

} // namespace bench
