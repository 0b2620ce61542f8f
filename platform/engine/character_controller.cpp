#include "platform/engine/character_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/guarded_call.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {
constexpr int SLIDE_ITERATIONS = 4;
constexpr float MIN_MOVE = 1e-5f;
}  // namespace

void CharacterController::SetHeight(float h) {
    if (Refused(std::isfinite(h), "CharacterController.height")) return;
    height = h;
    ValueChanged();
}

void CharacterController::SetRadius(float r) {
    if (Refused(std::isfinite(r), "CharacterController.radius")) return;
    radius = r;
    ValueChanged();
}

uint8_t CharacterController::Move(const Vector3& motion) {
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Debug::LogError("CharacterController.Move on " + GetGameObject().GetName() +
                        " was given a non-finite motion; it did not move.");
        return COLLIDED_NONE;
    }
    World& world = GetGameObject().OwnerWorld();
    PhysicsWorld& physics = world.GetPhysics();
    const float r = ScaledRadius();
    const float h = ScaledHeight();
    const float walkable = std::cos(glm::radians(slopeLimit));
    const Vector3 start = WorldCenter();
    Vector3 at = start;
    flags = COLLIDED_NONE;
    std::vector<ControllerColliderHit> hits;

    // Moves as far as the level allows, sliding along each surface met; stops `skinWidth` short of it.
    auto slide = [&](Vector3 move) {
        for (int i = 0; i < SLIDE_ITERATIONS; ++i) {
            const float length = glm::length(move);
            if (length < MIN_MOVE) return;
            const Vector3 direction = move / length;
            const ShapeSweep sweep =
                physics.SweepCapsule(*this, r, h, at, at + direction * (length + skinWidth));
            if (sweep.collider == nullptr) {
                at += move;
                return;
            }
            // The skin is kept along the surface's normal: met at a slant, the capsule stops further back.
            const float approach = std::max(0.1f, -glm::dot(direction, sweep.normal));
            const float travel = std::max(0.0f, sweep.fraction * (length + skinWidth) - skinWidth / approach);
            at += direction * travel;
            flags |= sweep.normal.y >= walkable ? COLLIDED_BELOW
                     : sweep.normal.y < -0.7f   ? COLLIDED_ABOVE
                                                : COLLIDED_SIDES;
            hits.push_back({sweep.collider, sweep.point, sweep.normal, direction, length});
            move -= direction * travel;
            // What is left goes along the surface; a wall (or a ledge's edge) is treated as upright, so that
            // sliding along it never lifts the capsule over what the step offset does not climb.
            Vector3 along = sweep.normal;
            if (along.y < walkable && along.y > -0.7f && glm::length(Vector3(along.x, 0, along.z)) > MIN_MOVE)
                along = glm::normalize(Vector3(along.x, 0.0f, along.z));
            move -= along * glm::dot(move, along);
        }
    };

    // A ledge no higher than the step offset is climbed: rise, move across, then come down on it. Coming
    // down onto something too steep to stand on means the ledge was too high: the move goes again unclimbed.
    const Vector3 across(motion.x, 0.0f, motion.z);
    const Vector3 down(0.0f, motion.y, 0.0f);
    auto moveWithClimb = [&](float rise) {
        at = start;
        flags = COLLIDED_NONE;
        hits.clear();
        float climbed = 0.0f;
        if (rise > 0.0f) {
            const ShapeSweep up = physics.SweepCapsule(*this, r, h, at, at + Vector3(0, rise + skinWidth, 0));
            climbed =
                up.collider == nullptr ? rise : std::max(0.0f, up.fraction * (rise + skinWidth) - skinWidth);
            at.y += climbed;
        }
        slide(across);
        const uint8_t acrossFlags = flags;
        flags = COLLIDED_NONE;
        slide(down - Vector3(0.0f, climbed, 0.0f));
        const bool landedOnWall = climbed > 0.0f && (flags & COLLIDED_SIDES) != 0;
        flags |= acrossFlags;
        return !landedOnWall;
    };
    const bool walking = glm::length(across) > MIN_MOVE && stepOffset > 0.0f;
    if (!moveWithClimb(walking ? stepOffset : 0.0f)) moveWithClimb(0.0f);

    grounded = (flags & COLLIDED_BELOW) != 0;
    if (!grounded && motion.y <= 0.0f) {
        const ShapeSweep below = physics.SweepCapsule(*this, r, h, at, at - Vector3(0, 2.0f * skinWidth, 0));
        grounded = below.collider != nullptr && below.normal.y >= walkable;
    }
    GetTransform().SetPosition(GetTransform().Position() + (at - start));
    const double dt = world.Clock().deltaTime;
    velocity = dt > 0.0 ? (at - start) / static_cast<float>(dt) : Vector3(0.0f);

    if (hits.empty()) return flags;
    const BehaviourHandles receivers(GetGameObject());
    for (const ControllerColliderHit& hit : hits) {
        for (const Ref<Behaviour>& b : receivers) {
            if (!b || !hit.collider || !b->IsActiveAndEnabled()) continue;
            GuardedCall(GetGameObject(), "OnControllerColliderHit", [&] { b->OnControllerColliderHit(hit); });
        }
    }
    return flags;
}
