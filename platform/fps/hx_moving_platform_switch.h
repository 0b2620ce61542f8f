#pragma once
// A switch that starts a moving platform when a player uses it. Where this device simulates the level
// (offline, the master of a multiplayer game) it starts the platform itself; on a client it sends
// "ClientTryInteract" to its own object, so the object's networked part can ask the master instead.

#include "platform/core/object.h"
#include "platform/fps/hx_interactable.h"

class hx_MovingPlatform;

class hx_MovingPlatformSwitch : public hx_Interactable {
public:
    Ref<hx_MovingPlatform> platform;  // the platform it starts

    // True when the platform started; a client's request to the master counts as nothing happening here.
    bool TryInteract(hx_PlayerEventHandler& player) override;
};
