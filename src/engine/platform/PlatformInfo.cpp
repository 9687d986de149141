/*
 * Answers questions about the device and the install, passes web addresses to the system and
 * copies error lines of the log into a file. PlatformInfo and ErrorLog share one process-wide
 * InfoState, which holds the overrides and the error sink. An override wins while it is set;
 * otherwise the language comes from the environment and the store flag from Settings.
 * ErrorLog::Attach only registers a log sink; the writing happens inside that sink on each later
 * error line, until Detach removes it.
 */
#include "engine/platform/PlatformInfo.h"
#include <SDL.h>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include "engine/core/Application.h"
#include "engine/platform/Settings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
struct InfoState {
    // An empty optional means no override, so a forced 0 (Korean) or a forced false still differs
    // from "not set".
    std::optional<int> language;
    std::optional<bool> fromStore;
    bool (*opener)(const std::string&) = nullptr;
    int errorSink = -1;
    std::string errorPath;
};
InfoState& State() {
    // Never deleted, so calls made during static destruction still find it.
    static auto* s = new InfoState();
    return *s;
}
constexpr int kEnglish = 1;
} // namespace

int PlatformInfo::LanguageFromLocale(const std::string& _locale) {
    std::string lang;
    // The leading run of letters must match whole, in either case: "ko_KR.UTF-8" stops at '_' and
    // gives "ko", while "kor" matches nothing and ends as English.
    for (char c : _locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lang == "ko") return 0;
    if (lang == "en") return 1;
    if (lang == "ja") return 2;
    if (lang == "zh") return 3;
    if (lang == "ru") return 4;
    if (lang == "th") return 5;
    if (lang == "de") return 6;
    return kEnglish;
}

int PlatformInfo::deviceLanguage() {
    auto& s = State();
    if (s.language) return *s.language;
    // The first variable that is set and names a language wins, as the C library reads them.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty variable counts as unset, and the search moves on to the next one.
        if (v && *v) return LanguageFromLocale(v);
    }
    return kEnglish;
}

void PlatformInfo::SetDeviceLanguage(int _code) {
    if (_code < 0 || _code > 6) {
        Log::Warning("[Platform] device language " + std::to_string(_code) + " is no language code, using English");
        _code = kEnglish;
    }
    State().language = _code;
}

void PlatformInfo::ResetDeviceLanguage() { State().language.reset(); }

bool PlatformInfo::installedFromStore() {
    auto& s = State();
    if (s.fromStore) return *s.fromStore;
    return Settings::GetBool("INSTALLED_FROM_STORE", true);
}

void PlatformInfo::SetInstalledFromStore(bool _fromStore) { State().fromStore = _fromStore; }

bool PlatformInfo::IsOpenableURL(const std::string& _url) {
    std::string lower;
    for (char c : _url)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t rest;
    if (lower.rfind("http://", 0) == 0)
        rest = 7;
    else if (lower.rfind("https://", 0) == 0)
        rest = 8;
    else
        return false;
    if (_url.size() <= rest) return false;
    // No spaces or control characters: the address goes to the system whole.
    for (unsigned char c : _url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool PlatformInfo::OpenURL(const std::string& _url) {
    if (!IsOpenableURL(_url)) {
        Log::Warning("[Platform] refused to open \"" + _url + "\": only http and https addresses are opened");
        return false;
    }
    auto& s = State();
    // Reached only after the check above, so a replacement opener gets the same addresses that SDL
    // would.
    if (s.opener) return s.opener(_url);
    if (SDL_OpenURL(_url.c_str()) != 0) {
        Log::Warning(std::string("[Platform] could not open ") + _url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void PlatformInfo::SetURLOpener(bool (*_opener)(const std::string&)) { State().opener = _opener; }

void PlatformInfo::Quit() { Application::Quit(); }

bool ErrorLog::Attach(const std::string& _path) {
    // Removing the previous sink first means a second Attach does not write each error twice.
    Detach();
    auto& s = State();
    s.errorPath = _path.empty() ? KeyValueStore::DataFolder() + "/errors.log" : _path;
    {
        // Append mode creates a missing file and leaves existing lines alone. The block closes the
        // probe before the sink is added.
        std::ofstream probe(s.errorPath, std::ios::app);
        if (!probe) {
            Log::Warning("[Platform] cannot write the error log " + s.errorPath);
            s.errorPath.clear();
            return false;
        }
    }
    std::string path = s.errorPath;
    s.errorSink = Log::AddSink([path](Log::Level _level, const std::string& _line) {
        if (_level != Log::Level::Error) return;
        // Rotated at kErrorLogLimit: the newest lines in errors.log, the ones before in errors.log.1.
        std::error_code ec;
        // On failure file_size returns the largest uintmax_t, which passes the >= test, so !ec is
        // what stops a rename then. The size is tested before writing: a file one byte under the
        // limit still takes a whole line.
        if (std::filesystem::file_size(path, ec) >= ErrorLog::kErrorLogLimit && !ec)
            std::filesystem::rename(path, path + ".1", ec);
        // Opened after the rename, so the line that triggers a rotation starts the new file.
        std::ofstream out(path, std::ios::app);
        DateTime t = Clock::UtcNow();
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
        out << stamp << _line << '\n';
    });
    return true;
}

void ErrorLog::Detach() {
    auto& s = State();
    // -1 stands for no sink, which makes Detach harmless before Attach or when called twice.
    if (s.errorSink >= 0) Log::RemoveSink(s.errorSink);
    s.errorSink = -1;
}

const std::string& ErrorLog::path() { return State().errorPath; }

} // namespace engine
