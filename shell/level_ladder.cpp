/*
 * Turns an XP score into a level, a fraction of that level and a coin bonus. LevelForScore and
 * Progress work on the caller's thresholds, while CoinBonus and the defaults read the STEPS table.
 */
#include "shell/level_ladder.h"

#include <algorithm>

LevelLadder::Thresholds LevelLadder::DefaultThresholds() {
    Thresholds thresholds{};
    for (int l = 0; l < LEVEL_COUNT; ++l) thresholds[l] = STEPS[l].threshold;
    return thresholds;
}

LevelLadder::Keys LevelLadder::DefaultKeys() {
    Keys keys;
    for (int l = 0; l < LEVEL_COUNT; ++l) keys[l] = STEPS[l].name;
    return keys;
}

int LevelLadder::LevelForScore(int score, std::span<const int, LEVEL_COUNT> thresholds) {
    for (int l = 0; l < LAST_LEVEL; ++l) {
        // With the default thresholds a score of 3000 lies between 2500 and 4500, which gives
        // level 2.
        if (thresholds[l] <= score && score < thresholds[l + 1]) return l;
    }
    return score >= thresholds[LAST_LEVEL] ? LAST_LEVEL : -1;
}

float LevelLadder::Progress(int score, int level, std::span<const int, LEVEL_COUNT> thresholds) {
    if (level < 0 || level > LAST_LEVEL) return 0.0f;
    if (level == LAST_LEVEL) return 1.0f;
    // Widened before subtracting, so thresholds far apart cannot overflow an int.
    const long long span = static_cast<long long>(thresholds[level + 1]) - thresholds[level];
    // Thresholds that do not rise leave nothing to go through.
    if (span <= 0) return 1.0f;
    // A score of 3000 on level 2 gives 500 / 2000 = 0.25; a score outside the level is clamped to
    // 0 or 1.
    const double progress =
        static_cast<double>(static_cast<long long>(score) - thresholds[level]) / static_cast<double>(span);
    return static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

int LevelLadder::CoinBonus(int level) {
    return level >= 0 && level <= LAST_LEVEL ? STEPS[level].coinBonus : 0;
}
