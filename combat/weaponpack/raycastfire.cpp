/*
 * Fires spread rays and deals with what each one hits. Bullets and the melee blow share Shoot,
 * which differs only by the Ray values it is given. Shoot pushes the body, sends the damage, and
 * then, if the target still exists, picks an impact template and hands it to PlaceImpact.
 */
#include "combat/weaponpack/raycastfire.h"

#include <glm/geometric.hpp>
#include <string>

#include "combat/weaponpack/pack_messages.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"

namespace {

constexpr const char* FLESH = "flesh";

}  // namespace

void raycastfire::fire() {
    for (int i = 0; i < projectilecount; ++i) firebullet();
}

void raycastfire::firebullet() {
    Shoot({inaccuracy, range, force, damage, false});
}

void raycastfire::fireMelee() {
    Shoot({MELEE_SPREAD, MELEE_RANGE, MELEE_FORCE, MELEE_DAMAGE, true});
}

void raycastfire::Shoot(const Ray& ray) {
    const Transform& self = GetTransform();
    // The two offsets are drawn separately, so the spread is a square: at 0.1 a corner ray leaves
    // the axis by about 0.14, roughly 8 degrees.
    const float u = Random::Range(-ray.spread, ray.spread);
    const float r = Random::Range(-ray.spread, ray.spread);
    const Vector3 direction = self.Forward() + u * self.Up() + r * self.Right();
    RaycastHit hit;
    if (!Physics::Raycast(self.Position(), direction, hit, ray.length, mask)) return;
    Collider* collider = hit.collider.Get();
    if (collider == nullptr) return;
    if (Rigidbody* body = collider->AttachedRigidbody())
        body->AddForceAtPosition(self.Forward() * ray.push, hit.point);
    // Ref: a "Damage" handler may destroy what was hit.
    const Ref<GameObject> target(&collider->GetGameObject());
    PackDelivery::ToObjectAndParents(target.Get(), PackReceiver::OPTIONAL, PackMessages::DAMAGE, ray.damage);
    if (!target) return;
    // A copy, so the choice of effect below doesn't depend on the target outliving the "hitvector"
    // handlers.
    const std::string tag = target->Tag();
    if (ray.melee) {
        const bool flesh = tag == FLESH;
        // Blood stays unparented, while the melee mark follows the object it was made on. Melee
        // hits send no "hitvector".
        PlaceImpact(flesh ? impactblood : impactmelee, hit, !flesh);
        return;
    }
    if (tag == FLESH) {
        // The pack's "hitvector" is the world point of the hit.
        PackDelivery::ToObjectAndParents(target.Get(), PackReceiver::OPTIONAL, PackMessages::HIT_VECTOR,
                                         hit.point);
    }
    bool parented = false;
    if (const ObjectTemplate* impact = ImpactFor(tag, parented)) PlaceImpact(*impact, hit, parented);
}

const ObjectTemplate* raycastfire::ImpactFor(std::string_view tag, bool& parented) const {
    struct Row {
        const char* tag;
        // A pointer to member lets one constant table serve every instance; this->* then picks the
        // instance's own template.
        const ObjectTemplate raycastfire::*impact;
        bool parented;
    };
    static constexpr Row ROWS[] = {
        {"Untagged", &raycastfire::impactnormal, true}, {"concrete", &raycastfire::impactconcrete, true},
        {"nodecal", &raycastfire::impactnodecal, true}, {"metal", &raycastfire::impactmetal, true},
        {"wood", &raycastfire::impactwood, true},       {"water", &raycastfire::impactwater, true},
        {"glass", &raycastfire::impactglass, true},     {FLESH, &raycastfire::impactblood, false},
    };
    for (const Row& row : ROWS) {
        if (tag != row.tag) continue;
        parented = row.parented;
        return &(this->*row.impact);
    }
    // Tags match exactly, case included, so "Metal" ends here and gets no effect.
    return nullptr;
}

void raycastfire::PlaceImpact(const ObjectTemplate& impact, const RaycastHit& hit, bool parented) {
    if (!impact) return;
    const float turn = static_cast<float>(Random::Range(-90, 90));
    const Quaternion onSurface = FromToRotation(Vector3(0, 1, 0), hit.normal);
    // The turn is the right-hand factor, so it acts about the effect's own up axis. Swapped, it
    // would spin about the world's up and tilt the effect off a wall.
    const Quaternion rotation = onSurface * glm::angleAxis(glm::radians(turn), Vector3(0, 1, 0));
    Ref<GameObject> copy = impact.Instantiate(hit.point, rotation);
    Transform* surface = hit.GetTransform();
    if (copy && parented && surface != nullptr) copy->GetTransform().SetParent(surface, true);
}
