#pragma once
// The weapon pack's rig yaw, on the rig root: turns it by the "Mouse X" axis, slower while "Aim" is held.
// The rig controller switches it off while the player climbs.

#include "combat/weaponpack/pack_input.h"
#include "platform/engine/behaviour.h"

class playerrotate : public Behaviour {
public:
    float sensitivityX = 6.0f;
    float aimSens = 2.0f;
    float normalSens = 6.0f;
    float rotationX = 0.0f;  // this frame's turn, degrees
    float speed = 1.0f;
    float smooth = 0.5f;

    void Update() override;

private:
    PackInput input{*this};
};
