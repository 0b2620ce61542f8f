#pragma once
// The match level's HUD and in-match menu as an editor would hold them: touch buttons under the touch rig
// (statistics, pause with the menu, the weapon wheel with its halves) and displays on the HUD canvas
// (crosshair, ammunition, health bar, info toast, the scope overlay and the leaving view).

class Transform;

namespace match_level_hud {

inline constexpr const char* HUD_CANVAS_NAME = "HUDCanvas";

// A new HUD canvas at the level's root.
Transform& HudCanvas();
void AddMatchHud(Transform& rig, Transform& hudCanvas);

}  // namespace match_level_hud
