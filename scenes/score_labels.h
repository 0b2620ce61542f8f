#pragma once
// The score manager as every level holds it: on its own canvas, with the XP, coin and two team-score labels
// it writes. The level sets the mode and what else it shows.

#include "platform/engine/game_object.h"

class ScoreManager;

namespace score_labels {

inline constexpr const char* XP_TEXT = "XPScoreText";
inline constexpr const char* COINS_TEXT = "MoneyScoreText";
inline constexpr const char* TEAM_RED_TEXT = "TeamRedScoreText";    // offline: the enemy team
inline constexpr const char* TEAM_BLUE_TEXT = "TeamBlueScoreText";  // offline: the player's team

// Onto `object`: a canvas, the score manager and its four labels under it.
ScoreManager& AddScoreManager(GameObject& object);

}  // namespace score_labels
