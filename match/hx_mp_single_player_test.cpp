/*
 * Start does the whole job in one pass: flags, choice of point, player, then a last step shared by
 * both modes that turns the player's look to the point's heading.
 */
#include "match/hx_mp_single_player_test.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/fps/hx_spawn_point.h"

void hx_MPSinglePlayerTest::Start() {
    // Both flags are set before a player is activated or instantiated, so code that runs with its
    // arrival already reads them.
    hx_Gameplay::SetMultiplayer(true);
    hx_Gameplay::SetMaster(true);
    const std::vector<hx_SpawnPoint*> points =
        GetGameObject().OwnerWorld().FindObjectsOfType<hx_SpawnPoint>();
    const hx_SpawnPoint* point =
        points.empty() ? nullptr
                       : points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))];
    if (m_SpawnMode == 1) {
        if (!m_LocalPlayerTemplate) {
            Debug::LogWarning("hx_MPSinglePlayerTest: mode 1 has no player template; nothing was placed.");
            return;
        }
        m_Spawned = point != nullptr ? m_LocalPlayerTemplate.Instantiate(point->GetTransform().Position(),
                                                                         point->GetTransform().Rotation())
                                     : m_LocalPlayerTemplate.Instantiate(Vector3(0.0f), IdentityRotation());
    } else {
        // Unlike mode 1, a missing player ends this branch without a log line.
        if (!m_LocalPlayer) return;
        m_LocalPlayer->SetActive(true);
        m_Spawned = m_LocalPlayer;
        // Without a point the player is still activated, but keeps its place in the scene.
        if (point == nullptr) return;
        m_LocalPlayer->GetTransform().SetPosition(point->GetTransform().Position());
    }
    if (point == nullptr || !m_Spawned) return;
    if (auto* events = m_Spawned->GetComponentInChildren<hx_PlayerEventHandler>(true)) {
        const Vector3 angles = EulerAngles(point->GetTransform().Rotation());
        // Pitch and yaw only; roll is dropped. A point turned 90 degrees about the vertical gives
        // (0, 90).
        events->Rotation.Set(Vector2(angles.x, angles.y));
    }
}
