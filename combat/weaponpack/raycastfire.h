#pragma once
// The weapon pack's hit-scan: spread rays from this object along its forward axis, a push on the rigid body
// hit, "Damage" to the object hit and its parents, and an impact effect chosen by that object's tag ("flesh"
// also gets "hitvector" with the world point of the hit, before its blood). A short fixed ray serves the
// melee weapons. The weapons overwrite the tuning fields with their own values.

#include <string_view>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/physics.h"

class raycastfire : public Behaviour {
public:
    float force = 500.0f;  // push on a rigid body a ray hits
    float damage = 50.0f;  // "Damage" of one ray
    float range = 100.0f;  // ray length, metres
    int mask = DEFAULT_RAYCAST_LAYERS;
    int projectilecount = 1;  // rays per fire()
    float inaccuracy = 0.1f;  // spread
    ObjectTemplate impactnormal, impactconcrete, impactwood, impactblood, impactwater, impactmetal,
        impactglass, impactmelee, impactnodecal;

    // The melee ray's fixed values.
    static constexpr float MELEE_SPREAD = 0.1f;
    static constexpr float MELEE_RANGE = 3.0f;
    static constexpr float MELEE_FORCE = 500.0f;
    static constexpr float MELEE_DAMAGE = 50.0f;

    // firebullet() projectilecount times (none when it is 0 or less).
    void fire();
    void firebullet();
    void fireMelee();

    // The impact template for a tag ("flesh" gives the blood), and whether the effect is made a child of the
    // object hit; null for a tag without an effect.
    const ObjectTemplate* ImpactFor(std::string_view tag, bool& parented) const;

private:
    struct Ray {
        float spread, length, push, damage;
        bool melee;
    };
    void Shoot(const Ray& ray);
    // A copy of the template at the hit, its up on the surface normal, turned about it by a whole number of
    // degrees in [-90, 89]; under the object hit (keeping its world placement) when asked.
    static void PlaceImpact(const ObjectTemplate& impact, const RaycastHit& hit, bool parented);
};
