#pragma once
// The match level's HUD and in-match menu as an editor would hold them: touch buttons under the touch rig
// (statistics, pause with the menu, the weapon wheel with its halves, the zoom toggle with its zoom-in and
// zoom-out buttons) and displays on the HUD canvas
// (crosshair, ammunition, health bar, info toast, the scope overlay and the leaving view).

class Transform;

namespace match_level_hud {

inline constexpr const char* HUD_CANVAS_NAME = "HUDCanvas";
inline constexpr const char* ZOOM_BUTTON = "ZoomButton";
inline constexpr const char* WHEEL_BUTTON = "ShowWheelButton";

// A new HUD canvas at the level's root.
Transform& HudCanvas();
void AddMatchHud(Transform& rig, Transform& hudCanvas);

}  // namespace match_level_hud
