#pragma once
// The 28 levels of the player's progress: each level's rank name (also its stored key and its ladder row's
// label), the XP at which it starts and the coins paid on reaching it. The score manager and the rank
// ladder screen both read this one table; the rules on a list of thresholds are plain functions.

#include <array>
#include <span>
#include <string>

struct LevelStep {
    const char* name;  // rank; also the level's stored key ("1" = reached)
    int threshold;     // XP at which the level starts
    int coinBonus;     // coins paid on reaching the level
};

class LevelLadder {
public:
    static constexpr int LEVEL_COUNT = 28;
    static constexpr int LAST_LEVEL = LEVEL_COUNT - 1;

    static constexpr std::array<LevelStep, LEVEL_COUNT> STEPS = {{
        {"Recruit", 0, 0},
        {"Shooter 3rd class", 1000, 200},
        {"Shooter 2nd class", 2500, 200},
        {"Shooter 1st class", 4500, 200},
        {"Shooter X", 7000, 300},
        {"Proshooter 3rd class", 10000, 300},
        {"Proshooter 2nd class", 14000, 300},
        {"Proshooter 1st class", 19000, 300},
        {"Proshooter X", 25000, 400},
        {"Master shooter 3rd class", 32000, 400},
        {"Master shooter 2nd class", 40000, 400},
        {"Master shooter 1st class", 49000, 400},
        {"Master shooter X", 59000, 500},
        {"Killer 3rd class", 70000, 500},
        {"Killer 2nd class", 82000, 500},
        {"Killer 1st class", 95000, 500},
        {"Killer X", 110000, 600},
        {"Prokiller 3rd class", 126000, 600},
        {"Prokiller 2nd class", 143000, 600},
        {"Prokiller 1st class", 161000, 600},
        {"Prokiller X", 180000, 700},
        {"Master killer 3rd class", 200000, 700},
        {"Master killer 2nd class", 222000, 700},
        {"Master killer 1st class", 246000, 700},
        {"Master killer X", 272000, 800},
        {"Assassin", 300000, 800},
        {"Prime assassin", 330000, 1000},
        {"Ultimate assassin", 365000, 1000},
    }};

    using Thresholds = std::array<int, LEVEL_COUNT>;
    using Keys = std::array<std::string, LEVEL_COUNT>;

    // The table's thresholds and level keys, as the editor gives them to the score manager and the ladder.
    static Thresholds DefaultThresholds();
    static Keys DefaultKeys();

    // The level that holds `score`: thresholds[l] <= score < thresholds[l + 1], the last level from its
    // threshold up; -1 when no level does (a score below the first threshold).
    static int LevelForScore(int score, std::span<const int, LEVEL_COUNT> thresholds);
    // How far `score` is through `level`, 0 to 1; always 1 on the last level, which has no upper threshold.
    static float Progress(int score, int level, std::span<const int, LEVEL_COUNT> thresholds);
    // The coins paid on reaching `level`; 0 outside the ladder.
    static int CoinBonus(int level);
};
