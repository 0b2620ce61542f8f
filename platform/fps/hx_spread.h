#pragma once
// The spread of a shot: how far one projectile's direction strays from the aim, drawn from a seed. The same
// seed and spread give the same direction on every device, so a peer replaying an announced shot with the
// owner's seed sends its projectiles where the owner's went. No state outside the call: the draw is a hash
// of the seed, not a shared generator.

#include "platform/core/math_types.h"

class Transform;

class hx_Spread {
public:
    // The offset of a shot's direction in degrees, (pitch, yaw): a point spread evenly over the disc of
    // radius `spreadDegrees`.
    static Vector2 Offset(int seed, float spreadDegrees);
    // `aim` turned by the seed's offset about its own right and up axes. A negative or non-finite spread, or
    // a non-finite aim, is logged and gives `aim` back.
    static Quaternion Apply(const Quaternion& aim, int seed, float spreadDegrees);
    // The same applied to a transform's world rotation.
    static void Apply(Transform& target, int seed, float spreadDegrees);
};
