#pragma once
// The touch rig's switches the HUD reads and sets: which controls the rig shows.

namespace HudSwitches {
inline constexpr const char* GAMEPLAY = "Gameplay";                  // the gameplay controls
inline constexpr const char* SHOW_MENU = "ShowMenu";                 // the in-match menu
inline constexpr const char* SHOW_WHEEL = "ShowWheel";               // the weapon wheel's first half
inline constexpr const char* SHOW_WHEEL2 = "ShowWheel2";             // its second half
inline constexpr const char* ZOOMED = "Zoomed";                      // zoomed through an optic
inline constexpr const char* ZOOMED_NON_OPTICS = "ZoomedNonOptics";  // zoomed without one
inline constexpr const char* GYROSCOPE = "Gyroscope";                // the view follows the gyroscope
}  // namespace HudSwitches
