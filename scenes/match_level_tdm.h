#pragma once
// The team deathmatch's part of a match level: the team manager's total texts and the scoreboard with its
// rows, windows and texts on a canvas of its own. The board finds the score manager's HUD texts at run time,
// so it works with the score manager waiting inactive until the player exists, or with none.

class hx_DMTeamManager;

namespace match_scenes {

inline constexpr const char* SCORE_BOARD = "ScoreBoard";

void AddTeamDeathmatch(hx_DMTeamManager& teams);

}  // namespace match_scenes
