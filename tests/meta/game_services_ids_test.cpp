/*
 * Checks that the achievement at index k is named after step k + 1 of the level ladder,
 * lower-cased with underscores for spaces, and that no two ids are equal. A ladder name "Big Shot"
 * would need "achievement_big_shot".
 */
#include "meta/game_services_ids.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "shell/level_ladder.h"

TEST(GameServicesIds, EachAchievementIsNamedAfterTheRankOfItsLevel) {
    std::set<std::string> distinct;
    for (int k = 0; k < GameServicesIds::ACHIEVEMENT_COUNT; ++k) {
        SCOPED_TRACE(k);
        std::string expected = "achievement_";
        for (const char* c = LevelLadder::STEPS[k + 1].name; *c != '\0'; ++c) {
            // std::tolower is undefined for negative values, hence the cast to unsigned char
            // first.
            expected += *c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        }
        EXPECT_EQ(GameServicesIds::ACHIEVEMENTS[k], expected);
        distinct.insert(GameServicesIds::ACHIEVEMENTS[k]);
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(LevelLadder::LAST_LEVEL))
        << "one per level number 2 to 28";
    EXPECT_FALSE(std::string(GameServicesIds::LEADERBOARD).empty());
}
