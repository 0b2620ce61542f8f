#pragma once
// The weapon pack's camera pitch with recoil, on the rig's camera object: the "Mouse Y" axis raises
// `rotationY` within its limits, slower while "Aim" is held, and the weapons raise it by their recoil,
// directly or through "dorecoil". The Escape key releases the cursor and takes it back.

#include "combat/weaponpack/pack_input.h"
#include "combat/weaponpack/pack_messages.h"
#include "platform/engine/behaviour.h"

class camerarotate : public WithMessages<camerarotate, Behaviour> {
public:
    float sensitivityY = 6.0f;
    float minimumY = -70.0f;
    float maximumY = 70.0f;
    float rotationY = 0.0f;  // degrees up
    float aimSens = 2.0f;
    float normalSens = 6.0f;
    float speed = 1.0f;
    float smooth = 0.5f;
    bool stop = false;  // the cursor is released (confined and shown); otherwise locked

    // The receiver of "dorecoil": kicks the pitch up by the frame time × amount × 20 (the next frame's
    // step clamps it).
    void dorecoil(float amount);

    static MessageHandlers Handlers() { return {Handler(PackMessages::DO_RECOIL, &camerarotate::dorecoil)}; }

    void Update() override;

private:
    PackInput input{*this};
};
