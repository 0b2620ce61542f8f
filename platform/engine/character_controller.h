#pragma once
// A capsule moved by the game, not by forces: Move sweeps it through the level, sliding along what it meets,
// climbing ledges up to the step offset, and keeping the skin width off every surface. It is a collider of
// its own (a Y-axis capsule), so queries and other bodies meet it.

#include <cstdint>

#include "platform/core/math_types.h"
#include "platform/engine/collider.h"

// Which sides of the capsule the last Move touched, one bit each.
enum CollisionFlags : uint8_t {
    COLLIDED_NONE = 0,
    COLLIDED_SIDES = 1,
    COLLIDED_ABOVE = 2,
    COLLIDED_BELOW = 4
};

// What OnControllerColliderHit hands the controller's behaviours for each surface a Move touched.
struct ControllerColliderHit {
    Ref<Collider> collider;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

class CharacterController : public Collider {
public:
    CharacterController() : Collider(ColliderShape::Capsule) {}

    float Height() const { return height; }
    void SetHeight(float h);
    float Radius() const { return radius; }
    void SetRadius(float r);
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float slopeLimit = 45.0f;  // degrees: steeper surfaces are walls

    // Moves by `motion` (world space) as far as the level allows; returns the sides touched.
    uint8_t Move(const Vector3& motion);
    bool IsGrounded() const { return grounded; }
    // The last Move's displacement over the frame's time.
    const Vector3& Velocity() const { return velocity; }
    uint8_t Flags() const { return flags; }

private:
    bool grounded = false;
    uint8_t flags = COLLIDED_NONE;
    Vector3 velocity{0.0f};
};
