/*
 * Looks up achievement and leaderboard ids in the settings, using each accessor's own name as the
 * key. Every accessor goes through Id, which first makes sure that defaults exist, so no set-up
 * call is needed beforehand. An entry without a configured id falls back to its own name.
 */
#include "services/GameServiceIds.h"
#include "engine/platform/Settings.h"

namespace {
// Holds every key the accessors below ask for. A new accessor needs its name here too, or it gets
// no default; the compiler does not notice a missing or misspelt entry.
constexpr const char* kNames[] = {
    "achievement_collect_all_the_warriors_of_the_primitive_period",
    "achievement_collect_all_the_warriors_in_the_middle_ages",
    "achievement_collect_all_the_warriors_of_the_modern_age",
    "achievement_collect_the_hidden_legend_warriors",
    "achievement_primitive_age_100_stage_clear",
    "achievement_100_stage_clear_in_the_middle_ages",
    "achievement_100_stage_clear_of_modern_ages",
    "achievement_play_time_24_hours",
    "achievement_boss_wins_10000",
    "achievement_84th_best_warrior",
    "leaderboard_the_greatest_legendary_warrior",
    "leaderboard_best_boss_killer",
    "leaderboard_highest_pvp",
    "leaderboard_supreme_primitive_orvanta",
    "leaderboard_the_highest_medieval_orvanta",
    "leaderboard_the_highest_modern_orvanta",
    "leaderboard_dsp_rank__primitive_age",
    "leaderboard_dsp_rank__middle_ages",
    "leaderboard_dsp_rank__modern_ages",
};

// Registers on each call, which costs one Has test per name but makes the result independent of
// start-up order. The setting is read afresh each time, so a changed id is seen by the next call.
std::string Id(const char* _name) {
    GameServiceIds::RegisterDefaults();
    return engine::Settings::Get(_name);
}
} // namespace

// Can be repeated without harm: names that already have a value are skipped, so a configured id is
// not replaced. With nothing stored, leaderboard_highest_pvp yields the text
// "leaderboard_highest_pvp".
void GameServiceIds::RegisterDefaults() {
    for (const char* name : kNames)
        if (!engine::Settings::Has(name)) engine::Settings::SetDefault(name, name);
}

// The string must match its entry in kNames letter for letter, as it is the settings key and not
// just a label.
std::string GameServiceIds::achievement_collect_all_the_warriors_of_the_primitive_period() {
    return Id("achievement_collect_all_the_warriors_of_the_primitive_period");
}
std::string GameServiceIds::achievement_collect_all_the_warriors_in_the_middle_ages() {
    return Id("achievement_collect_all_the_warriors_in_the_middle_ages");
}
std::string GameServiceIds::achievement_collect_all_the_warriors_of_the_modern_age() {
    return Id("achievement_collect_all_the_warriors_of_the_modern_age");
}
std::string GameServiceIds::achievement_collect_the_hidden_legend_warriors() {
    return Id("achievement_collect_the_hidden_legend_warriors");
}
// The three stage-clear keys differ in word order, with the age before the number here and after
// it in the next two, so a key cannot be derived by swapping the age.
std::string GameServiceIds::achievement_primitive_age_100_stage_clear() {
    return Id("achievement_primitive_age_100_stage_clear");
}
std::string GameServiceIds::achievement_100_stage_clear_in_the_middle_ages() {
    return Id("achievement_100_stage_clear_in_the_middle_ages");
}
std::string GameServiceIds::achievement_100_stage_clear_of_modern_ages() {
    return Id("achievement_100_stage_clear_of_modern_ages");
}
std::string GameServiceIds::achievement_play_time_24_hours() { return Id("achievement_play_time_24_hours"); }
std::string GameServiceIds::achievement_boss_wins_10000() { return Id("achievement_boss_wins_10000"); }
std::string GameServiceIds::achievement_84th_best_warrior() { return Id("achievement_84th_best_warrior"); }
// Leaderboards share the table and lookup with the achievements; only the prefix keeps the two
// kinds apart.
std::string GameServiceIds::leaderboard_the_greatest_legendary_warrior() {
    return Id("leaderboard_the_greatest_legendary_warrior");
}
std::string GameServiceIds::leaderboard_best_boss_killer() { return Id("leaderboard_best_boss_killer"); }
std::string GameServiceIds::leaderboard_highest_pvp() { return Id("leaderboard_highest_pvp"); }
// This key says supreme where its two companions say the_highest, so copying the pattern would
// miss the entry.
std::string GameServiceIds::leaderboard_supreme_primitive_orvanta() {
    return Id("leaderboard_supreme_primitive_orvanta");
}
std::string GameServiceIds::leaderboard_the_highest_medieval_orvanta() {
    return Id("leaderboard_the_highest_medieval_orvanta");
}
std::string GameServiceIds::leaderboard_the_highest_modern_orvanta() {
    return Id("leaderboard_the_highest_modern_orvanta");
}
// The three dsp_rank keys have a double underscore before the age. With a single one the lookup
// would use a key that has no default.
std::string GameServiceIds::leaderboard_dsp_rank__primitive_age() { return Id("leaderboard_dsp_rank__primitive_age"); }
std::string GameServiceIds::leaderboard_dsp_rank__middle_ages() { return Id("leaderboard_dsp_rank__middle_ages"); }
std::string GameServiceIds::leaderboard_dsp_rank__modern_ages() { return Id("leaderboard_dsp_rank__modern_ages"); }
