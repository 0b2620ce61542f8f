#pragma once
// The weapon pack's rig controller, on the rig root "playerController": walking, running, crouching,
// jumping, ladders, falling, health and death. The fields below are the ones the weapons and the ladder
// read or write.

#include "platform/engine/behaviour.h"

class playercontroller : public Behaviour {
public:
    bool running = false;  // running this frame (the weapons take their running pose)
    bool canclimb = true;  // cleared by a weapon for the length of its reload
};
