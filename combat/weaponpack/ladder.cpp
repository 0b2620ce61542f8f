#include "combat/weaponpack/ladder.h"

#include <glm/geometric.hpp>

#include "combat/weaponpack/playercontroller.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"

namespace {
constexpr const char* PLAYER_TAG = "Player";

playercontroller* Climber(const Collider& other) {
    if (other.Tag() != PLAYER_TAG) return nullptr;
    return other.GetComponent<playercontroller>();
}
}  // namespace

Vector3 Ladder::PullPoint(const Vector3& bottom, const Vector3& top, const Vector3& climber) {
    const Vector2 across(top.x - bottom.x, top.z - bottom.z);
    const float run = glm::length(across);
    if (run == 0.0f) return Vector3(bottom.x, climber.y, bottom.z);
    const float rise = top.y - bottom.y;
    float along = 0.0f;  // the share of the run from the bottom
    if (rise != 0.0f) {
        along = (climber.y - bottom.y) / rise;
    } else {
        along = Mathf::Clamp01(glm::dot(Vector2(climber.x - bottom.x, climber.z - bottom.z), across) /
                               (run * run));
    }
    return Vector3(bottom.x + across.x * along, climber.y, bottom.z + across.y * along);
}

void Ladder::Start() {
    if (!Ends()) {
        Debug::LogError("Ladder on " + GetGameObject().GetName() +
                        " lacks its top or bottom end; it will not let the player climb.");
        return;
    }
    const Vector3 span = ladderTop->Position() - ladderBottom->Position();
    if (glm::length(span) > 0.0f) direction = glm::normalize(span);
}

void Ladder::OnTriggerStay(Collider& other) {
    playercontroller* rig = Climber(other);
    if (rig == nullptr || !Ends()) return;
    const Vector3 bottom = ladderBottom->Position();
    const Vector3 top = ladderTop->Position();
    ControllerY = other.GetTransform().Position().y;
    delta = top - bottom;
    lengthDiagonal = glm::length(Vector2(delta.x, delta.z));
    const Vector3 point = PullPoint(bottom, top, other.GetTransform().Position());
    lengthB = lengthDiagonal == 0.0f
                  ? 0.0f
                  : glm::dot(Vector2(point.x - bottom.x, point.z - bottom.z), Vector2(delta.x, delta.z)) /
                        lengthDiagonal;
    wantedX = point.x;
    wantedZ = point.z;
    rig->climbdirection = direction;
    rig->climbladder = true;
    rig->ladderposition = Vector3(wantedX, ControllerY, wantedZ);
    rig->ladderforward = -GetTransform().Forward();
}

void Ladder::OnTriggerExit(Collider& other) {
    if (playercontroller* rig = Climber(other)) rig->climbladder = false;
}
