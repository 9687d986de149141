/*
 * Turns a "Data/..." path into a file under one root folder, reads it and parses it as JSON.
 * LoadJson chains ReadText, which gets its file from FileFor, and ParseText; the step that fails
 * logs through ReportError, so the caller only has to handle the empty result. The root is worked
 * out again on each lookup, so a later SetRoot takes effect from the next load on.
 */
#include "engine/assets/DataAsset.h"
#include "engine/util/Log.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty string means no override is set, so Root() goes on to its other choices.
std::string& RootOverride() {
    static std::string s;
    return s;
}

std::string ExecutableDataFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // This relative path is resolved against the working directory, not the executable's folder.
    if (ec) return "data";
    return (exe.parent_path() / "data").string();
}

// Only "Data/<name>[/<name>...]" with plain names: the path must never leave the data root.
bool IsSafeAssetPath(const std::string& _path) {
    static const std::string kPrefix = "Data/";
    // The bare prefix is refused too, which leaves rest below with at least one character for
    // front() and back().
    if (_path.compare(0, kPrefix.size(), kPrefix) != 0 || _path.size() == kPrefix.size()) return false;
    if (_path.find("..") != std::string::npos || _path.find('\\') != std::string::npos) return false;
    if (_path.find('\0') != std::string::npos || _path.find(':') != std::string::npos) return false;
    std::string rest = _path.substr(kPrefix.size());
    // A leading slash matters most: joining a root with "/x" by fs::path's operator/ drops the
    // root and gives "/x".
    if (rest.front() == '/' || rest.back() == '/' || rest.find("//") != std::string::npos) return false;
    return true;
}

} // namespace

void DataAssets::SetRoot(const std::string& _folder) { RootOverride() = _folder; }

const std::string& DataAssets::Root() {
    // Callers get a reference to this one string, so a later call can change what they hold.
    static std::string root;
    if (!RootOverride().empty()) {
        root = RootOverride();
        return root;
    }
    const char* env = std::getenv("GAME_DATA_ROOT");
    if (env && env[0]) {
        root = env;
        return root;
    }
#ifdef GAME_DATA_DIR
    std::error_code ec;
    // The folder compiled in may not exist on the machine that runs the build; then the
    // executable's folder is used.
    if (fs::is_directory(GAME_DATA_DIR, ec)) {
        root = GAME_DATA_DIR;
        return root;
    }
#endif
    root = ExecutableDataFolder();
    return root;
}

std::string DataAssets::FileFor(const std::string& _path) {
    if (!IsSafeAssetPath(_path)) return {};
    // substr(5) drops "Data/", so "Data/ui/shop" becomes <root>/ui/shop.json.
    return (fs::path(Root()) / (_path.substr(5) + ".json")).string();
}

bool DataAssets::ReadText(const std::string& _path, std::string& _text) {
    std::string file = FileFor(_path);
    if (file.empty()) {
        ReportError(_path, "refused: not a \"Data/<name>\" path inside the data folder");
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        ReportError(_path, "missing file \"" + file + "\"");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A failed open ends here. An empty file passes with an empty text, which ParseText then
    // reports as malformed.
    if (!in && !in.eof()) {
        ReportError(_path, "cannot read \"" + file + "\"");
        return false;
    }
    _text = std::move(text).str();
    return true;
}

std::optional<nlohmann::json> DataAssets::ParseText(const std::string& _path, const std::string& _text) {
    try {
        return nlohmann::json::parse(_text);
    } catch (const std::exception& e) {
        ReportError(_path, std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::json> DataAssets::LoadJson(const std::string& _path) {
    std::string text;
    if (!ReadText(_path, text)) return std::nullopt;
    return ParseText(_path, text);
}

void DataAssets::ReportError(const std::string& _path, const std::string& _what) {
    Log::Error("[Error] data asset \"" + _path + "\": " + _what);
}

} // namespace engine
