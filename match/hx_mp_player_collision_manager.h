#pragma once
// Lets a player who falls onto another player's head pass through instead of standing on it: on this device
// only, it switches collision off between the faller's collider and the other player's, and switches it back
// on once the two are apart again. Both passes run on game time; the pair check is quadratic in the players,
// so it runs at most once a second.
//   level->AddComponent<hx_MPPlayerCollisionManager>()->RestoreInterval = 3.0f;

#include <vector>

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"

class Collider;
class hx_MPNetworkPlayer;

class hx_MPPlayerCollisionManager : public Behaviour {
public:
    static constexpr float MIN_CHECK_INTERVAL = 1.0f;
    static constexpr float SHOULDER_HEIGHT_MULTIPLIER = 0.75f;
    static constexpr float PAIR_DISTANCE =
        3.0f;  // players further apart are never a pair; pairs part beyond it
    static constexpr float CLOSE_DISTANCE = 2.0f;  // the faller's reach to the other's collider

    float CheckInterval = 1.0f;    // s between pair checks; below MIN_CHECK_INTERVAL it counts as that
    float RestoreInterval = 3.0f;  // s between restore passes
    float RestoreDistance = 2.0f;  // kept with the editor's values; nothing reads it
    float PlayerHeight = 2.0f;     // height of a player's body

    void Update() override;

    // Pairs whose collision is off, oldest first; a pair may be listed more than once.
    struct ColliderPair {
        Ref<Collider> faller;
        Ref<Collider> below;
    };
    const std::vector<ColliderPair>& CollidersToRestore() const { return m_CollidersToRestore; }

    virtual void TryCheckColliders();
    virtual void TryRestoreColliders();

private:
    // Whether `faller` lands on `below` and should pass through it.
    bool FallsOnto(const hx_MPNetworkPlayer& faller, const hx_MPNetworkPlayer& below) const;

    float m_NextAllowedCheckCollisionTime = 0.0f;    // game time of the next pair check
    float m_NextAllowedRestoreCollisionTime = 0.0f;  // game time of the next restore pass
    std::vector<ColliderPair> m_CollidersToRestore;
};
