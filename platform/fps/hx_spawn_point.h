#pragma once
// A place where players and objects come back: its position, with a random offset within its radius,
// and its rotation (or a random yaw). A random placement is drawn among the active spawn points that carry
// a tag, or among all of them when none carries it, and is given only where a sphere of the asked radius
// standing on the spot touches no solid collider.
//
//   std::optional<hx_Placement> place = hx_SpawnPoint::GetRandomPlacement(0.5f, "Red");

#include <optional>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/fps/hx_placement.h"

class hx_SpawnPoint : public Behaviour {
public:
    float Radius = 0.0f;           // metres around the point a placement may fall, on the ground plane
    bool RandomDirection = false;  // face a random yaw instead of the point's rotation

    // A placement at this point that is clear for `checkRadius`, trying a few spots within the radius;
    // none when every spot tried is obstructed.
    std::optional<hx_Placement> GetPlacement(float checkRadius) const;

    // Among the spawn points tagged `tag` (all of them when the tag is empty or no point carries it), in
    // random order, the first clear placement; none when there is no spawn point or none is clear.
    static std::optional<hx_Placement> GetRandomPlacement(float checkRadius, std::string_view tag = {});
    // Whether a sphere of `radius` standing on `position` is clear of solid colliders (0: always).
    static bool IsClear(const Vector3& position, float radius);

private:
    static constexpr int TRIES_WITHIN_RADIUS = 10;
};
