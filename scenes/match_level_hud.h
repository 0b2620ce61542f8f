#pragma once
// The match level's HUD and in-match menu as an editor would hold them: touch buttons under the touch rig
// (statistics, pause with the menu, the weapon wheel with its halves) and displays on the HUD canvas
// (crosshair, ammunition, health bar, info toast, the scope overlay and the leaving view).

class Transform;

namespace match_level_hud {

inline constexpr const char* HUD_CANVAS_NAME = "HUDCanvas";

// The HUD canvas under the touch rig, so the displays wake with the rig they read once the player exists.
Transform& HudCanvas(Transform& rig);
void AddMatchHud(Transform& rig, Transform& hudCanvas);

}  // namespace match_level_hud
