/*
 * Each frame runs two passes that are throttled separately. The first looks for a player falling
 * onto another, turns off collision between their colliders and lists the pair; the second walks
 * that list and turns collision back on for pairs that have moved apart. The list is the only link
 * between the passes, so a pair must stay in it until its collision is restored or one of its
 * colliders is gone.
 */
#include "match/hx_mp_player_collision_manager.h"

#include <algorithm>

#include "match/hx_mp_network_player.h"
#include "platform/core/math_types.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/physics.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_player_event_handler.h"

namespace {
// A missing collider counts as a disabled one.
bool Enabled(const Collider* collider) {
    return collider != nullptr && collider->IsEnabled();
}
}  // namespace

void hx_MPPlayerCollisionManager::Update() {
    TryCheckColliders();
    TryRestoreColliders();
}

void hx_MPPlayerCollisionManager::TryCheckColliders() {
    // With a check interval of 1 and a first call at game time 5.5, the schedule steps from 0 to 6
    // over six frames before this test holds a pass back again.
    if (Time::time() < m_NextAllowedCheckCollisionTime) return;
    // The schedule steps from its last value, so after a late start it runs on successive frames until it
    // has caught up with the game time.
    m_NextAllowedCheckCollisionTime += std::max(MIN_CHECK_INTERVAL, CheckInterval);
    const std::vector<hx_MPNetworkPlayer*> players = hx_MPNetworkPlayer::Players();
    if (players.size() < 2) return;
    for (hx_MPNetworkPlayer* a : players) {
        // Both orders of a pair are tested, because falling onto someone has a direction. Two
        // airborne players can therefore be listed twice, once each way.
        for (hx_MPNetworkPlayer* b : players) {
            if (a == nullptr || b == nullptr || a == b || !FallsOnto(*a, *b)) continue;
            // FallsOnto accepts only pairs whose colliders both exist and are enabled, which makes
            // these dereferences valid.
            Collider& faller = *a->Collider();
            Collider& below = *b->Collider();
            Physics::IgnoreCollision(faller, below, true);
            m_CollidersToRestore.push_back({Ref<Collider>(&faller), Ref<Collider>(&below)});
        }
    }
}

bool hx_MPPlayerCollisionManager::FallsOnto(const hx_MPNetworkPlayer& faller,
                                            const hx_MPNetworkPlayer& below) const {
    const Vector3 up = faller.Position();
    const Vector3 down = below.Position();
    if (glm::length(up - down) > PAIR_DISTANCE) return false;
    const hx_PlayerEventHandler* fallerEvents = faller.Player();
    if (fallerEvents == nullptr || fallerEvents->Grounded.Get() || !Enabled(faller.Collider())) return false;
    const hx_PlayerEventHandler* belowEvents = below.Player();
    const Collider* belowCollider = below.Collider();
    if (belowEvents == nullptr || !Enabled(belowCollider)) return false;
    if (!faller.IsCloseTo(*belowCollider, CLOSE_DISTANCE)) return false;
    // A player standing on the ground is only passed through from above the shoulders; two airborne players
    // that meet always pass.
    if (belowEvents->Grounded.Get()) return up.y - down.y > PlayerHeight * SHOULDER_HEIGHT_MULTIPLIER;
    return true;
}

void hx_MPPlayerCollisionManager::TryRestoreColliders() {
    if (Time::time() < m_NextAllowedRestoreCollisionTime) return;
    m_NextAllowedRestoreCollisionTime += RestoreInterval;
    // Walking backwards keeps the indices still to be visited unchanged when an entry is erased.
    for (size_t i = m_CollidersToRestore.size(); i-- > 0;) {
        const ColliderPair& pair = m_CollidersToRestore[i];
        Collider* faller = pair.faller.Get();
        Collider* below = pair.below.Get();
        if (faller == nullptr || below == nullptr) {
            // A collider that went needs nothing restored.
            m_CollidersToRestore.erase(m_CollidersToRestore.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float apart = glm::length(faller->GetTransform().Position() - below->GetTransform().Position());
        // A pair that is still close, or has a disabled collider, stays listed for a later pass.
        // Repeated entries of one pair are each tested by this same condition.
        if (apart <= PAIR_DISTANCE || !faller->IsEnabled() || !below->IsEnabled()) continue;
        Physics::IgnoreCollision(*faller, *below, false);
        m_CollidersToRestore.erase(m_CollidersToRestore.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
