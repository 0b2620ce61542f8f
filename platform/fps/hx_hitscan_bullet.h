#pragma once
// A bullet that arrives at once: one ray from its object along its forward axis, within its range and layer
// mask, and the bullet's hit step on the nearest collider. A shooter places a copy at the spread fire pose;
// the copy casts when it starts and then removes itself.

#include "platform/engine/physics.h"
#include "platform/fps/hx_bullet.h"

class hx_HitscanBullet : public hx_Bullet {
public:
    float Range = 1000.0f;              // metres
    int Mask = DEFAULT_RAYCAST_LAYERS;  // the layers it can hit
    bool DestroyAfterFiring = true;

    void Start() override;
    // Casts from `origin` along `direction`; true when something was hit. A non-finite origin or direction,
    // a zero direction, or a range that is not above zero is logged and casts nothing.
    bool Fire(const Vector3& origin, const Vector3& direction);
    // From this object along its forward axis.
    bool Fire();
};
