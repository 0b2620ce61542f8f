#pragma once
// One row of the weapon table: the editor values of one weapon of the pack (its template values, clip names
// and lengths, sounds, the casing and the grenade arm), and the links a level hands the builder.

#include <string>
#include <vector>

#include "combat/weaponpack/pack_weapon_values.h"
#include "platform/engine/object_template.h"

class Camera;
class Transform;

// The object templates the pack's weapons create by name; the level that places the weapons registers them.
namespace PackTemplates {
inline constexpr const char* SHELL = "PackShell";  // the casing a row names
inline constexpr const char* GRENADE =
    "PackGrenade";  // what the grenade arms throw (PackWeaponLinks::grenade)
}  // namespace PackTemplates

struct PackClip {
    std::string name;
    float length = 0.0f;  // seconds at speed 1
};

struct PackSound {
    std::string name;     // the clip's asset name; empty: none
    float length = 0.0f;  // seconds; 0 plays until stopped
};

// A member's own clip or sound, under the name of the member field it fills ("pumpAnim", "pumpSound").
struct PackOwnClip {
    std::string field;
    PackClip clip;
};
struct PackOwnSound {
    std::string field;
    PackSound sound;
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
    // What a member adds to the template's, read by its PlaceOwn: the template a shot, a placing or a throw
    // creates (empty: none), and its own clips and sounds by field (a field listed twice is a list).
    std::string projectile{};
    std::vector<PackOwnClip> ownClips{};
    std::vector<PackOwnSound> ownSounds{};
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
