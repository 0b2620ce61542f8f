#pragma once
// A platform that travels along its waypoints, back and forth, at a steady speed: moved by its transform
// (its rigidbody, if any, is kinematic), so a controller standing on it is carried along. It starts at once
// or waits for a player to enter its trigger (auto-start); TryAutoStart is what a networked game asks the
// master's copy to do. Players are the colliders whose tag is one of the player tags.

#include <string>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"

class Collider;

class hx_MovingPlatform : public Behaviour {
public:
    enum class StartMode { Immediately, OnPlayerEnter };

    std::vector<Vector3> waypoints;  // world positions; the platform starts at the first
    float speed = 2.0f;              // units per second
    float turnSpeed = 0.0f;          // degrees per second about the world's up axis, while travelling
    StartMode startMode = StartMode::Immediately;
    std::vector<std::string> playerTags{"Player"};
    bool soundOn = true;  // the platform may play its movement sounds
    // Put at the first waypoint when it starts; off for a copy whose pose another device already set.
    bool snapToFirstWaypoint = true;

    // Whether `other` belongs to a player.
    virtual bool IsPlayer(const Collider& other) const;
    // Starts travelling unless it is already moving; false when there is nothing to travel along.
    bool TryAutoStart();
    bool Moving() const { return moving; }
    int TargetWaypoint() const { return target; }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool moving = false;
    int target = 1;
    int direction = 1;  // +1 forward along the waypoints, -1 back
};
