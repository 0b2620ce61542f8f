/*
 * Searches for a free place in two nested steps: GetRandomPlacement shuffles the eligible points
 * and asks them in turn, and GetPlacement tries spots at one point until IsClear accepts one.
 * Failure comes back as an empty optional, which leaves the fallback to the caller, as
 * hx_Respawner does with its starting pose.
 */
#include "platform/fps/hx_spawn_point.h"

#include <cmath>
#include <vector>

#include "platform/core/rotation_math.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

namespace {

// Lifts the sphere just off the spot, so the ground it stands on does not count against it.
constexpr float GROUND_CLEARANCE = 0.01f;

}  // namespace

bool hx_SpawnPoint::IsClear(const Vector3& position, float radius) {
    if (radius <= 0.0f) return true;
    // With radius 0.5 the centre sits 0.51 above the spot, leaving the sphere's lowest point 0.01
    // above it.
    const Vector3 centre = position + Vector3(0.0f, radius + GROUND_CLEARANCE, 0.0f);
    return Physics::OverlapSphere(centre, radius, ALL_LAYERS, QueryTriggers::Ignore).empty();
}

std::optional<hx_Placement> hx_SpawnPoint::GetPlacement(float checkRadius) const {
    const Vector3 centre = GetTransform().Position();
    // Without a radius each try would test the same spot, so one is enough.
    const int tries = Radius > 0.0f ? TRIES_WITHIN_RADIUS : 1;
    for (int i = 0; i < tries; ++i) {
        Vector3 position = centre;
        if (Radius > 0.0f) {
            // Uniform over the disc: the square root keeps the points from bunching at the centre.
            const float angle = Random::Range(0.0f, 6.2831853f);
            // A draw of 0.25 gives half of Radius, and the disc within that distance holds a
            // quarter of the area.
            const float distance = Radius * std::sqrt(Random::value());
            position += Vector3(std::cos(angle) * distance, 0.0f, std::sin(angle) * distance);
        }
        if (!IsClear(position, checkRadius)) continue;
        hx_Placement placement;
        placement.position = position;
        // The yaw is drawn after the spot has passed, so rejected spots use up no extra random
        // number.
        placement.rotation = RandomDirection ? Euler(Vector3(0.0f, Random::Range(0.0f, 360.0f), 0.0f))
                                             : GetTransform().Rotation();
        return placement;
    }
    return std::nullopt;
}

std::optional<hx_Placement> hx_SpawnPoint::GetRandomPlacement(float checkRadius, std::string_view tag) {
    World* world = World::Active("hx_SpawnPoint.GetRandomPlacement");
    if (world == nullptr) return std::nullopt;
    const std::vector<hx_SpawnPoint*> all = world->FindObjectsOfType<hx_SpawnPoint>();
    std::vector<hx_SpawnPoint*> candidates;
    if (!tag.empty()) {
        for (hx_SpawnPoint* point : all) {
            if (point->Tag() == tag) candidates.push_back(point);
        }
    }
    // Covers an empty tag and a tag that no point carries. When tagged points exist but are all
    // obstructed, the search does not widen to the others.
    if (candidates.empty()) candidates = all;
    // Fisher-Yates on the device's generator, so a seeded run picks the same points.
    for (int i = static_cast<int>(candidates.size()) - 1; i > 0; --i)
        std::swap(candidates[static_cast<size_t>(i)],
                  candidates[static_cast<size_t>(Random::Range(0, i + 1))]);
    for (const hx_SpawnPoint* point : candidates) {
        if (std::optional<hx_Placement> placement = point->GetPlacement(checkRadius)) return placement;
    }
    return std::nullopt;
}
