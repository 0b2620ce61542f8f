/*
 * Checks the level table and the pure functions that turn a score into a level, a progress
 * fraction and a coin bonus. The first test pins the built-in table row by row, while the other
 * two pass in even thresholds of 100 so that expected values can be worked out by hand. No device
 * or stored state is involved, so the tests depend on nothing but their arguments.
 */
#include "shell/level_ladder.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Thresholds 0, 100, 200, ... 2700.
LevelLadder::Thresholds Hundreds() {
    LevelLadder::Thresholds t{};
    for (int l = 0; l < LevelLadder::LEVEL_COUNT; ++l) t[l] = 100 * l;
    return t;
}
}  // namespace

TEST(LevelLadder, TableRisesFromZeroWithTheRanksAndBonusTiersInOrder) {
    const char* ranks[] = {"Recruit",
                           "Shooter 3rd class",
                           "Shooter 2nd class",
                           "Shooter 1st class",
                           "Shooter X",
                           "Proshooter 3rd class",
                           "Proshooter 2nd class",
                           "Proshooter 1st class",
                           "Proshooter X",
                           "Master shooter 3rd class",
                           "Master shooter 2nd class",
                           "Master shooter 1st class",
                           "Master shooter X",
                           "Killer 3rd class",
                           "Killer 2nd class",
                           "Killer 1st class",
                           "Killer X",
                           "Prokiller 3rd class",
                           "Prokiller 2nd class",
                           "Prokiller 1st class",
                           "Prokiller X",
                           "Master killer 3rd class",
                           "Master killer 2nd class",
                           "Master killer 1st class",
                           "Master killer X",
                           "Assassin",
                           "Prime assassin",
                           "Ultimate assassin"};
    // The first level of each bonus tier, and its bonus.
    struct Tier {
        int from, bonus;
    };
    // The rows must stay in ascending order, because the loop below keeps the last one whose first
    // level is not above l. Level 5 passes the rows from 0, 1 and 4 and ends with 300. The closing
    // row starts just past level 27, the last one.
    const Tier tiers[] = {{0, 0},    {1, 200},  {4, 300},  {8, 400},   {12, 500},
                          {16, 600}, {20, 700}, {24, 800}, {26, 1000}, {28, 0}};
    EXPECT_EQ(LevelLadder::STEPS[0].threshold, 0) << "a new player's XP lies in level 0";
    for (int l = 0; l < LevelLadder::LEVEL_COUNT; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(std::string(LevelLadder::STEPS[l].name), ranks[l]);
        if (l > 0) {
            EXPECT_GT(LevelLadder::STEPS[l].threshold, LevelLadder::STEPS[l - 1].threshold);
        }
        int bonus = 0;
        for (const Tier& tier : tiers) {
            if (l >= tier.from) bonus = tier.bonus;
        }
        EXPECT_EQ(LevelLadder::CoinBonus(l), bonus);
    }
    // A level off either end of the table earns nothing.
    EXPECT_EQ(LevelLadder::CoinBonus(-1), 0);
    EXPECT_EQ(LevelLadder::CoinBonus(LevelLadder::LEVEL_COUNT), 0);
}

TEST(LevelLadder, ALevelHoldsTheScoresFromItsThresholdToTheNextAndTheLastHasNoTop) {
    const LevelLadder::Thresholds t = Hundreds();
    struct Case {
        int score, level;
        float progress;
    };
    // A score of 250 lies in level 2, which spans 200 to 300, so its progress is (250 - 200) / 100
    // = 0.5. From 2700 on there is no next threshold to measure against and progress stays full. A
    // negative score lies below level 0 and gives -1.
    for (const Case& c :
         {Case{0, 0, 0.0f}, Case{50, 0, 0.5f}, Case{99, 0, 0.99f}, Case{100, 1, 0.0f}, Case{250, 2, 0.5f},
          Case{2699, 26, 0.99f}, Case{2700, 27, 1.0f}, Case{1'000'000, 27, 1.0f}, Case{-1, -1, 0.0f}}) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(LevelLadder::LevelForScore(c.score, t), c.level);
        // Level -1 has no threshold to measure progress from.
        if (c.level >= 0) {
            EXPECT_NEAR(LevelLadder::Progress(c.score, c.level, t), c.progress, 1e-6);
        }
    }
}

TEST(LevelLadder, ProgressStaysInsideZeroToOne) {
    LevelLadder::Thresholds t = Hundreds();
    // Unclamped, the two calls would give (250 - 300) / 100 = -0.5 and (450 - 300) / 100 = 1.5.
    EXPECT_FLOAT_EQ(LevelLadder::Progress(250, 3, t), 0.0f) << "a score behind its level";
    EXPECT_FLOAT_EQ(LevelLadder::Progress(450, 3, t), 1.0f) << "a score past its level";
    t[6] = t[5];  // editor data that does not rise
    // Level 5 now spans 500 to 500, and a plain division would be by zero. A level without width
    // counts as full.
    EXPECT_FLOAT_EQ(LevelLadder::Progress(500, 5, t), 1.0f);
    // Level 28 is one past the last, so there is no span to read.
    EXPECT_FLOAT_EQ(LevelLadder::Progress(500, 28, t), 0.0f);
}
