#pragma once
// The editor values and state both of the pack's enemies carry, with their defaults.

#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/physics.h"

struct PackEnemyValues {
    float wanderRadius = 10.0f;  // metres: wander goals lie this near startposition
    float wanderTimer = 5.0f;    // seconds between wander goals
    float hitpoints = 100.0f;
    ObjectTemplate spawnobject;         // the dead body
    float walkspeed = 2.0f;             // agent speed wandering
    float runspeed = 5.0f;              // agent speed chasing
    float timer = 0.0f;                 // seconds since the last wander goal; wanderTimer when it wakes
    float walltreshold = 2.0f;          // wall probe length, metres
    int mask = DEFAULT_RAYCAST_LAYERS;  // what the wall probes (and the soldier's sight) hit
    Vector3 hitreactionVector{0.0f};    // world point of the last "hitvector"
    std::vector<Ref<AudioClip>> hurtSounds;
    Ref<GameObject> player;       // the object tagged "Player" when the enemy woke
    float viewangle = 60.0f;      // half-angle of the view cone, degrees
    float viewdistance = 20.0f;   // sight range, metres
    float attackdistance = 1.5f;  // melee range, metres
    Vector3 startposition{0.0f};  // centre of the wander goals: where it stood when it started
    float oldhitpoints = 100.0f;  // hit points at the last check
};
