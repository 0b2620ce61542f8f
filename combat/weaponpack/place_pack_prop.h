#pragma once
// The builders of the pack's props as a level places them, each inside one construction: a crate, a
// breakable light, a sliding door with its trigger volume, and the dead body an enemy leaves (a template
// body for the level's template registry).
//
//   templates.Add("deadCreeper", BuildPackDeadBody);
//   PlaceCrate({2, 0.5f, 4}, {ObjectTemplate("cratePlank"), ObjectTemplate("ammoPickup")});
//   PlaceDoor({.leaf = {0, 1, 10}, .open = {2, 0, 0}});

#include <vector>

#include "combat/weaponpack/breakablelight.h"
#include "combat/weaponpack/crate.h"
#include "combat/weaponpack/door1.h"
#include "platform/engine/object_template.h"

class GameObject;

// Where a door stands: its leaf's centre and size, the way it slides open, and the volume beside it where
// the player uses it.
struct PackDoorPlacement {
    Vector3 leaf{0.0f};                       // world centre of the closed leaf
    Vector3 leafSize{2.0f, 2.0f, 0.2f};       // metres
    Vector3 open{2.0f, 0.0f, 0.0f};           // the leaf's slide when open (moveposition)
    Vector3 volumeOffset{0.0f, 0.0f, -1.5f};  // from the leaf's centre to the volume's
    Vector3 volumeSize{3.0f, 2.0f, 2.0f};
};

// A crate 1 m across standing at `centre` (static, so the navigation mesh goes round it), tagged "wood",
// that leaves `pieces` when broken.
crate& PlaceCrate(const Vector3& centre, std::vector<ObjectTemplate> pieces);
// A lamp at `position` with its light and a small collider tagged "glass" for the rays to hit, replaced by
// `broken` when it breaks.
breakablelight& PlaceBreakableLight(const Vector3& position, const ObjectTemplate& broken);
// The door's frame and leaf (a static box: a mesh built with the door closed keeps the doorway shut to the
// enemies) and its trigger volume with `door1`, its two sources and its clips "doorMove" and "doorButton".
door1& PlaceDoor(const PackDoorPlacement& placement);
// A template body for an enemy's remains: a torso with a rigid body chest-high, for the death force to
// push, removed after a while.
void BuildPackDeadBody(GameObject& root);

inline constexpr float PACK_DEAD_BODY_SECONDS = 10.0f;
