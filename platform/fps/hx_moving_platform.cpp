/*
 * Moves the platform by speed times the fixed time step while moving is set, heading for the
 * target waypoint and reversing at either end of the list. Start checks the waypoints before any
 * travel; then either Start itself or a player's entry begins it through TryAutoStart. Nothing
 * here clears moving, so a started platform keeps going.
 */
#include "platform/fps/hx_moving_platform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_finite.h"

void hx_MovingPlatform::Start() {
    for (const Vector3& w : waypoints) {
        if (!hx_IsFinite(w)) {
            Debug::LogError("hx_MovingPlatform on " + GetGameObject().GetName() +
                            " has a non-finite waypoint; it stays where it is.");
            // An empty list also makes every later TryAutoStart fail, since it needs two
            // waypoints.
            waypoints.clear();
            return;
        }
    }
    if (snapToFirstWaypoint && !waypoints.empty()) GetTransform().SetPosition(waypoints.front());
    if (startMode == StartMode::Immediately) (void)TryAutoStart();
}

bool hx_MovingPlatform::TryAutoStart() {
    if (waypoints.size() < 2) return false;
    if (moving) return false;
    moving = true;
    return true;
}

bool hx_MovingPlatform::IsPlayer(const Collider& other) const {
    const std::string& tag = other.GetGameObject().Tag();
    return std::find(playerTags.begin(), playerTags.end(), tag) != playerTags.end();
}

void hx_MovingPlatform::OnTriggerEnter(Collider& other) {
    if (startMode == StartMode::OnPlayerEnter && IsPlayer(other)) (void)TryAutoStart();
}

void hx_MovingPlatform::FixedUpdate() {
    if (!moving || waypoints.size() < 2) return;
    float step = speed * Time::fixedDeltaTime();
    Transform& t = GetTransform();
    if (turnSpeed != 0.0f && std::isfinite(turnSpeed))
        t.SetRotation(Euler(Vector3(0.0f, turnSpeed * Time::fixedDeltaTime(), 0.0f)) * t.Rotation());
    // Several waypoints may be passed in one step at high speed; the leftover carries on to the next. The
    // bound keeps waypoints that all coincide from turning forever.
    const std::size_t bound = 2 * waypoints.size();
    for (std::size_t turn = 0; turn < bound && step > 0.0f; ++turn) {
        const Vector3 to = waypoints[static_cast<size_t>(target)] - t.Position();
        const float distance = glm::length(to);
        // Here distance is above a positive step, so the division below is never by zero.
        if (distance > step) {
            t.SetPosition(t.Position() + to / distance * step);
            return;
        }
        t.SetPosition(waypoints[static_cast<size_t>(target)]);
        // With a step of 5 and the target 3 away, the platform lands on it and has 2 left for the
        // next.
        step -= distance;
        const int last = static_cast<int>(waypoints.size()) - 1;
        // With three waypoints, moving forward from target 2 would give 3, above last, so
        // direction becomes -1 and target 1.
        if (target + direction < 0 || target + direction > last) direction = -direction;
        target += direction;
    }
}
