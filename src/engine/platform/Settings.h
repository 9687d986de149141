#pragma once
#include <map>
#include <string>

namespace engine {

// Account values and links by name (ad unit ids, game ids, leaderboard and achievement ids, web links).
// A value comes from, first to last: Set (tests, developer tools), the environment variable
// GAME_SETTING_<NAME> (name upper-cased, other characters than letters and digits as '_'), the file
// settings.json in the data folder (one JSON object of name -> text), the shipped default.
class Settings {
public:
    static void SetDefault(const std::string& _name, const std::string& _value);
    static void SetDefaults(const std::map<std::string, std::string>& _values);
    static void Set(const std::string& _name, const std::string& _value);
    static void ClearOverrides();

    // A name with no value anywhere is a warning line and "".
    static std::string Get(const std::string& _name);
    static std::string Get(const std::string& _name, const std::string& _fallback);
    static bool Has(const std::string& _name);
    // "1", "true", "yes", "on" (any case) are true; text that is no flag gives _fallback.
    static bool GetBool(const std::string& _name, bool _fallback);
    static int GetInt(const std::string& _name, int _fallback);

    static std::string EnvName(const std::string& _name);
    // The settings file is read on first use; Reload reads it again (after the data folder changed).
    static void Reload();
};

} // namespace engine
