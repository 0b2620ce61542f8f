#pragma once
// One row of the weapon table: the editor values of one weapon of the pack (its template values, clip names
// and lengths, sounds, the casing and the grenade arm), and the links a level hands the builder.

#include <string>
#include <vector>

#include "combat/weaponpack/pack_weapon_values.h"
#include "platform/engine/object_template.h"

class Camera;
class Transform;

struct PackClip {
    std::string name;
    float length = 0.0f;  // seconds at speed 1
};

struct PackSound {
    std::string name;     // the clip's asset name; empty: none
    float length = 0.0f;  // seconds; 0 plays until stopped
};

struct PackWeaponTuning {
    std::string name;  // the weapon object's name
    PackWeaponValues values;
    // Left out of a row, a clip, a sound or the casing is none.
    PackClip fireAnim{}, reloadAnim{}, readyAnim{}, hideAnim{};
    PackSound emptySound{}, fireSound{}, readySound{}, reloadSound{};
    std::string shell{};  // the casing's template name; empty: no casings
    // The grenade arm.
    PackClip throwAnim{"throwAnim", 1.2f};
    PackSound throwSound{};
    float throwforce = 200.0f;
    float ejectdelay = 1.0f;
    // What a member has beyond the template's values, read by the member's Tune(row) when it has one.
    std::string projectile{};             // the template a shot, a placing or a throw creates; empty: none
    std::vector<PackClip> moreClips{};    // the member's own clips, added to the weapon's
    std::vector<PackSound> moreSounds{};  // the member's own sounds, in the order its Tune reads them
};

// What the level gives every weapon it places.
struct PackWeaponLinks {
    Transform* holder = nullptr;        // the weapon object's parent (normally under the weapon camera)
    Transform* player = nullptr;        // the rig root, with playercontroller and weaponselector
    Transform* recoilCamera = nullptr;  // carries camerarotate
    Camera* weaponcamera = nullptr;
    Transform* rayfirer = nullptr;  // carries raycastfire; null: the weapon gets one under the recoil camera
    ObjectTemplate grenade;         // what the arm throws
};
