#pragma once
// Marks the camera that draws the first-person weapon model.

#include "platform/engine/behaviour.h"

class WeaponCameraIdent : public Behaviour {};
