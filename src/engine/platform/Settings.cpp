/*
 * Resolves named text values from four layers and converts them to flags or whole numbers on
 * request. The getters and Has go through Lookup, which asks the overrides, the environment, the
 * settings file and the defaults in that order and stops at the first hit. All layers except the
 * environment live in one shared SettingsState. The file is loaded lazily, by the first lookup
 * that gets past the overrides and the environment, and then kept until Reload.
 */
#include "engine/platform/Settings.h"
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
struct SettingsState {
    // The layers stay apart, so ClearOverrides uncovers whatever the environment, file or default
    // holds for a name.
    std::map<std::string, std::string> defaults, overrides, file;
    bool fileLoaded = false;
};
SettingsState& State() {
    static auto* s = new SettingsState();
    return *s;
}

void LoadFile() {
    auto& s = State();
    // Set before reading, so a missing or malformed file is tried once and not again on every
    // lookup.
    s.fileLoaded = true;
    // Entries from an earlier load must go, or Reload would keep names that the new file no longer
    // has.
    s.file.clear();
    std::string path = KeyValueStore::DataFolder() + "/settings.json";
    std::ifstream in(path);
    if (!in) return; // no file is the usual case
    try {
        auto doc = nlohmann::json::parse(in);
        if (!doc.is_object()) {
            Log::Error("[Error] settings file " + path + " is not a JSON object; ignored");
            return;
        }
        for (auto& [k, v] : doc.items()) {
            // Numbers and booleans are stored as their JSON text, so 5 becomes "5" and true
            // becomes "true", which GetInt and GetBool can read. Arrays, objects and null are
            // skipped without losing the other entries.
            if (v.is_string())
                s.file[k] = v.get<std::string>();
            else if (v.is_number() || v.is_boolean())
                s.file[k] = v.dump();
            else
                Log::Warning("[Settings] " + path + ": \"" + k + "\" is not a text value; ignored");
        }
    } catch (const std::exception& e) {
        Log::Error("[Error] settings file " + path + " is malformed (" + e.what() + "); ignored");
        s.file.clear();
    }
}

std::optional<std::string> Lookup(const std::string& _name) {
    auto& s = State();
    if (auto it = s.overrides.find(_name); it != s.overrides.end()) return it->second;
    // Read afresh on each lookup, unlike the file, so a change to the environment shows at once.
    if (const char* env = std::getenv(Settings::EnvName(_name).c_str())) return std::string(env);
    if (!s.fileLoaded) LoadFile();
    if (auto it = s.file.find(_name); it != s.file.end()) return it->second;
    if (auto it = s.defaults.find(_name); it != s.defaults.end()) return it->second;
    return std::nullopt;
}
} // namespace

void Settings::SetDefault(const std::string& _name, const std::string& _value) { State().defaults[_name] = _value; }
void Settings::SetDefaults(const std::map<std::string, std::string>& _values) {
    for (auto& [k, v] : _values)
        State().defaults[k] = v;
}
void Settings::Set(const std::string& _name, const std::string& _value) { State().overrides[_name] = _value; }
void Settings::ClearOverrides() { State().overrides.clear(); }

std::string Settings::Get(const std::string& _name) {
    if (auto v = Lookup(_name)) return *v;
    Log::Warning("[Settings] no value for \"" + _name + "\"");
    return "";
}

std::string Settings::Get(const std::string& _name, const std::string& _fallback) {
    auto v = Lookup(_name);
    return v ? *v : _fallback;
}

bool Settings::Has(const std::string& _name) { return Lookup(_name).has_value(); }

bool Settings::GetBool(const std::string& _name, bool _fallback) {
    auto v = Lookup(_name);
    if (!v) return _fallback;
    // Compared in lower case, so "Yes" and "ON" count. Unrecognised text warns and gives the
    // fallback, unlike a missing value, which gives it silently.
    std::string t;
    for (char c : *v)
        t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
    if (t == "0" || t == "false" || t == "no" || t == "off") return false;
    Log::Warning("[Settings] \"" + _name + "\" = \"" + *v + "\" is no flag");
    return _fallback;
}

int Settings::GetInt(const std::string& _name, int _fallback) {
    auto v = Lookup(_name);
    if (!v) return _fallback;
    try {
        size_t used = 0;
        int n = std::stoi(*v, &used);
        // stoi stops at the first character that is no digit: "12px" gives 12 with used at 2 of 4,
        // so it is rejected. Text with no number and values outside int throw instead, and all
        // three end at the warning below.
        if (used == v->size()) return n;
    } catch (const std::exception&) {
    }
    Log::Warning("[Settings] \"" + _name + "\" = \"" + *v + "\" is no whole number");
    return _fallback;
}

std::string Settings::EnvName(const std::string& _name) {
    std::string out = "GAME_SETTING_";
    // "ads.banner-id" becomes GAME_SETTING_ADS_BANNER_ID. Names that differ only in case or
    // punctuation share one variable.
    for (char c : _name)
        out += std::isalnum(static_cast<unsigned char>(c))
                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                   : '_';
    return out;
}

void Settings::Reload() { LoadFile(); }

} // namespace engine
