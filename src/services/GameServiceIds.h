#pragma once
#include <string>

// The game service's ids of the achievements and leaderboards. They are account values: each is read from
// the setting of the same name, whose shipped default is the name itself.
class GameServiceIds {
public:
    static std::string achievement_collect_all_the_warriors_of_the_primitive_period();
    static std::string achievement_collect_all_the_warriors_in_the_middle_ages();
    static std::string achievement_collect_all_the_warriors_of_the_modern_age();
    static std::string achievement_collect_the_hidden_legend_warriors();
    static std::string achievement_primitive_age_100_stage_clear();
    static std::string achievement_100_stage_clear_in_the_middle_ages();
    static std::string achievement_100_stage_clear_of_modern_ages();
    static std::string achievement_play_time_24_hours();
    static std::string achievement_boss_wins_10000();
    static std::string achievement_84th_best_warrior();

    static std::string leaderboard_the_greatest_legendary_warrior();
    static std::string leaderboard_best_boss_killer();
    static std::string leaderboard_highest_pvp();
    static std::string leaderboard_supreme_primitive_orvanta();
    static std::string leaderboard_the_highest_medieval_orvanta();
    static std::string leaderboard_the_highest_modern_orvanta();
    static std::string leaderboard_dsp_rank__primitive_age();
    static std::string leaderboard_dsp_rank__middle_ages();
    static std::string leaderboard_dsp_rank__modern_ages();

    // The shipped defaults; safe to call more than once.
    static void RegisterDefaults();
};
