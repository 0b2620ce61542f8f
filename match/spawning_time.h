#pragma once
// Keeps the match level's waiting camera up until the own player exists: it shows the minimap's circle,
// waits for the player spawner and then the local player, switches the score manager and the touch rig on
// (the local player turns its HUD and touch input on once the rig exists), and a second later switches the
// camera it sits on off. It runs once per level start; without a spawner or a local player it waits on.
//   waiting->AddComponent<SpawningTime>()->rig = touchRig;

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

class GameObject;

class SpawningTime : public Behaviour {
public:
    static constexpr float CAMERA_OFF_DELAY = 1.0f;  // s between the rig going on and the camera going off

    // Editor values: scene objects, switched on by the wait.
    Ref<GameObject> scoreManager;
    Ref<GameObject> miniMapCircle;
    Ref<GameObject> rig;

    void Start() override;

    Routine EnterPlayer();
};
