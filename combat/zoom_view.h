#pragma once
// The player's view out of zoom, as both the zoom button and the weapon wheel leave it: the zoom switches
// off, the crosshair and the first-person weapon's camera back, the scope overlay hidden, the main camera's
// culling mask as the level started with it and the optic zoom's limits reset.

#include "platform/engine/game_object.h"

class InputRig;

namespace ZoomView {

inline constexpr const char* WEAPON_CAMERA_TAG = "WeaponCamera";

void End(InputRig& rig, const Ref<GameObject>& crosshair, const Ref<GameObject>& optics,
         const Ref<GameObject>& weaponCamera, int oldMask);
// Switches the camera on the object on or off; nothing without the object or its camera.
void SetCameraEnabled(const Ref<GameObject>& object, bool on);

}  // namespace ZoomView
