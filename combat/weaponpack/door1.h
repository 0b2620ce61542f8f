#pragma once
// A sliding door, on a trigger volume beside it: the player standing in the volume opens or closes it with
// "Action". The leaf slides at `speed` between where it started and `moveposition` beyond, with a loop that
// plays while it moves.
//
// The trigger's stays come with the physics steps, which do not fall one to a frame, so a stay only marks
// the player as in the volume and the press is read once a frame in Update: one press is one use.

#include "combat/weaponpack/pack_input.h"
#include "platform/core/math_types.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"

class door1 : public Behaviour {
public:
    Ref<Transform> door;              // the moving leaf
    Ref<AudioSource> myAudioSource;   // the movement loop
    Ref<AudioSource> myAudioSource2;  // the button sound
    Ref<AudioClip> moveSound, actionsound;
    bool canOpen = true;
    float speed = 2.0f;             // units per second
    Vector3 moveposition{0.0f};     // the open offset, in the leaf's parent space
    Vector3 oldposition{0.0f};      // the leaf's local position last frame
    Vector3 currentposition{0.0f};  // and this frame
    Vector3 startposition{0.0f};    // closed
    float doorvelocity = 0.0f;      // distance moved in the last frame
    bool opendoor = false;

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;

private:
    PackInput input{*this};
    float playerStayedAt = -1.0f;  // fixed time of the last stay of a collider tagged "Player"
};
