#pragma once
// The game's identifiers at the game-services platform: one achievement for each level number 2 to 28,
// named after the level's rank and held in level order, and the leaderboard of total XP.

#include <array>

struct GameServicesIds {
    static constexpr int ACHIEVEMENT_COUNT = 27;
    // Entry k belongs to level index k + 1.
    static constexpr std::array<const char*, ACHIEVEMENT_COUNT> ACHIEVEMENTS = {{
        "achievement_shooter_3rd_class",
        "achievement_shooter_2nd_class",
        "achievement_shooter_1st_class",
        "achievement_shooter_x",
        "achievement_proshooter_3rd_class",
        "achievement_proshooter_2nd_class",
        "achievement_proshooter_1st_class",
        "achievement_proshooter_x",
        "achievement_master_shooter_3rd_class",
        "achievement_master_shooter_2nd_class",
        "achievement_master_shooter_1st_class",
        "achievement_master_shooter_x",
        "achievement_killer_3rd_class",
        "achievement_killer_2nd_class",
        "achievement_killer_1st_class",
        "achievement_killer_x",
        "achievement_prokiller_3rd_class",
        "achievement_prokiller_2nd_class",
        "achievement_prokiller_1st_class",
        "achievement_prokiller_x",
        "achievement_master_killer_3rd_class",
        "achievement_master_killer_2nd_class",
        "achievement_master_killer_1st_class",
        "achievement_master_killer_x",
        "achievement_assassin",
        "achievement_prime_assassin",
        "achievement_ultimate_assassin",
    }};
    static constexpr const char* LEADERBOARD = "leaderboard_total_xp";
};
