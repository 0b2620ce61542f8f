#pragma once
// The names of the touch rig's controls that vehicles read.

namespace VehicleControls {

inline constexpr const char* INTERACT = "Interact";  // button: get in by the use ray, get out while held
// Helicopter axes, each in [-1, 1].
inline constexpr const char* HELI_VERTICAL1 = "HeliVertical1";      // pitch
inline constexpr const char* HELI_VERTICAL2 = "HeliVertical2";      // collective: climb, hover, descend
inline constexpr const char* HELI_HORIZONTAL1 = "HeliHorizontal1";  // yaw
inline constexpr const char* HELI_HORIZONTAL2 = "HeliHorizontal2";  // roll
// The orbit camera's axes.
inline constexpr const char* MOUSE_X = "Mouse X";
inline constexpr const char* MOUSE_Y = "Mouse Y";
inline constexpr const char* MOUSE_SCROLL_WHEEL = "Mouse ScrollWheel";

}  // namespace VehicleControls
