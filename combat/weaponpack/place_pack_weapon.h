#pragma once
// The one builder of the pack's weapons: makes a weapon object from its table row under the level's holder,
// with its animation clips (the member's own ones too), sources, muzzle, magazine model, casing point and
// grenade arm, and lists it last in the rig's weapon selector. It is built inactive (the selector draws it),
// inside one construction, so every value is set before the weapon wakes.
//
//   genericShooter& rifle = PlacePackWeapon<genericShooter>(PackWeaponTable::GENERIC_SHOOTER, links);

#include <string>

#include "combat/weaponpack/pack_weapon.h"
#include "combat/weaponpack/pack_weapon_tuning.h"
#include "platform/engine/world.h"

namespace pack_weapon_detail {

Ref<AudioClip> Sound(const PackSound& sound);
// An Animation with the clips that have names, none played automatically.
Animation& ClipsOn(GameObject& object, std::initializer_list<const PackClip*> clips);
void AddClips(Animation& animation, const std::vector<PackClip>& clips);
AudioSource& QuietSource(GameObject& object);
// A child of `parent`, active or not.
Transform& Part(Transform& parent, const char* name, bool active);
// The grenade arm under the weapon: inactive, with its throw clip, source and thrower.
Transform& GrenadeArm(Transform& weapon, const PackWeaponTuning& row, const PackWeaponLinks& links);
// The rig's selector gets the weapon as its last; logged when the rig root has no selector.
void ListWithSelector(const PackWeaponLinks& links, Transform& weapon);

}  // namespace pack_weapon_detail

template <typename Member>
Member& PlacePackWeapon(const PackWeaponTuning& row, const PackWeaponLinks& links) {
    using namespace pack_weapon_detail;
    World& world = World::Current();
    world.BeginConstruction();
    Ref<GameObject> object = world.CreateObject(row.name, links.holder);
    object->SetActive(false);
    Transform& weapon = object->GetTransform();
    weapon.localPosition = row.values.normalposition;
    AddClips(ClipsOn(*object, {&row.fireAnim, &row.reloadAnim, &row.readyAnim, &row.hideAnim}),
             row.moreClips);
    AudioSource& mySource = QuietSource(*object);
    AudioSource& fireSource = QuietSource(*object);
    auto* member = object->AddComponent<Member>();
    static_cast<PackWeaponValues&>(*member) = row.values;
    member->fireAnim = row.fireAnim.name;
    member->reloadAnim = row.reloadAnim.name;
    member->readyAnim = row.readyAnim.name;
    member->hideAnim = row.hideAnim.name;
    member->emptySound = Sound(row.emptySound);
    member->fireSound = Sound(row.fireSound);
    member->readySound = Sound(row.readySound);
    member->reloadSound = Sound(row.reloadSound);
    member->myAudioSource = &mySource;
    member->fireAudioSource = &fireSource;
    member->shell = row.shell.empty() ? ObjectTemplate() : ObjectTemplate(row.shell);
    member->muzzle = &Part(weapon, "muzzle", false);
    member->clipShell = &Part(weapon, "clipShell", true);
    member->shellPos = &Part(weapon, "shellPos", true);
    member->grenadethrower = &GrenadeArm(weapon, row, links);
    member->weaponcamera = links.weaponcamera;
    member->recoilCamera = links.recoilCamera;
    member->player = links.player;
    if (links.rayfirer != nullptr) {
        member->rayfirer = links.rayfirer;
    } else {
        // Rays leave from the camera, whatever pose the weapon swings to.
        Transform& own = Part(links.recoilCamera != nullptr ? *links.recoilCamera : weapon, "rayfirer", true);
        own.GetGameObject().AddComponent<raycastfire>();
        member->rayfirer = &own;
    }
    // A member with values of its own beyond the template's takes them from the row last.
    if constexpr (requires { member->Tune(row); }) member->Tune(row);
    ListWithSelector(links, weapon);
    world.EndConstruction();
    return *member;
}
