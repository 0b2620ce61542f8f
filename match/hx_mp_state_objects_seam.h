#pragma once
// What the full game state records of the scene beside the players: the health of networked destructible
// objects and the pickups that are taken. The damage relay and the pickup manager derive from this and
// answer from the framework's damage handlers and pickups; a scene without them records neither.

#include <vector>

#include "platform/engine/behaviour.h"

class hx_MPStateObjectsSeam : public Behaviour {
public:
    struct ObjectHealth {
        int viewId = 0;  // of the object's networked view, above 0
        float health = 0.0f;
    };
    struct Pickup {
        int id = 0;
        bool taken = false;  // its first item's object is inactive
    };

    // Every seam of the scene.
    static std::vector<hx_MPStateObjectsSeam*> All();

    // Non-player damage handlers with a networked view, each once.
    virtual void CollectObjectHealth(std::vector<ObjectHealth>& /*out*/) const {}
    // Sets the handler's health; at 0 or below its object is deactivated (a living one is never reactivated).
    virtual void ApplyObjectHealth(int /*viewId*/, float /*health*/) {}
    // Registered pickups whose list holds an existing first item.
    virtual void CollectPickups(std::vector<Pickup>& /*out*/) const {}
    // Deactivates the pickup's first item.
    virtual void HidePickup(int /*id*/) {}
};
