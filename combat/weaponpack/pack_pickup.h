#pragma once
// What the pack's three pickups share: they find the selector on the rig root when they start, and on the
// first touch of a collider tagged "Player" they give what they hold, play the selector's pickup sound and
// remove themselves. Each pickup says only what it gives.

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"

class Collider;
class weaponselector;

class PackPickup : public Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    Ref<weaponselector> inventory;
    Ref<Transform> player;  // the rig root; found by its name when not set

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

protected:
    virtual const char* PickupName() const = 0;
    virtual void Give(weaponselector& selector) = 0;

private:
    bool taken = false;  // a second touch in the frame of the first gives nothing
};
