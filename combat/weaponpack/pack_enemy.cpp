#include "combat/weaponpack/pack_enemy.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "combat/weaponpack/pack_breakage.h"
#include "platform/engine/collider.h"
#include "platform/engine/random.h"
#include "platform/engine/rigidbody.h"

namespace PackEnemySteps {

Vector3 InsideUnitSphere() {
    // Rejection keeps the points uniform over the ball; about half of the draws land inside.
    for (;;) {
        const Vector3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

float AngleBetween(const Vector3& a, const Vector3& b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths <= 0.0f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

Quaternion YawAlong(const Vector3& direction) {
    Quaternion look = LookRotation(direction);
    look.x = 0.0f;
    look.z = 0.0f;
    const float length = glm::length(look);
    return length > 0.0f ? look / length : IdentityRotation();
}

void Die(GameObject& enemy, const ObjectTemplate& deadBody, const Vector3& point, float force) {
    // The body is gone from this frame on: its clips fire no more events (a blow due later in the frame
    // would find no receiver).
    if (Animator* clips = enemy.GetComponent<Animator>()) clips->SetEnabled(false);
    PackBreakage::ReplaceWith(enemy, std::span<const ObjectTemplate>(&deadBody, 1));
    std::vector<Ref<Rigidbody>> bodies;
    for (Collider* collider : Physics::OverlapSphere(point, DEATH_REACH)) {
        if (Rigidbody* body = collider->AttachedRigidbody()) bodies.emplace_back(body);
    }
    for (const Ref<Rigidbody>& body : bodies) {
        if (!body) continue;
        const Vector3 away = body->GetTransform().Position() - point;
        const float length = glm::length(away);
        const Vector3 direction = length > 0.0f ? away / length : Vector3(0.0f, 1.0f, 0.0f);
        body->AddForceAtPosition(direction * force, point);
    }
}

}  // namespace PackEnemySteps
