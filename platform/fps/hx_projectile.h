#pragma once
// A bullet that flies: a rigidbody launched along its object's forward axis, which hits the first thing it
// collides with (the bullet's hit step there), then leaves its explosion, if it has one, and goes. It passes
// through the colliders of whoever fired it, and it goes by itself once its lifetime is over.

#include "platform/fps/hx_bullet.h"

class Rigidbody;

class hx_Projectile : public hx_Bullet {
public:
    float Speed = 40.0f;               // metres per second at launch
    float Lifetime = 5.0f;             // seconds before it goes without a hit
    ObjectTemplate ExplosionTemplate;  // placed where it hits, when set
    bool DestroyOnHit = true;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Vector3 heading{0.0f, 0.0f, 1.0f};  // the way it flew into the last step, before any bounce
};
