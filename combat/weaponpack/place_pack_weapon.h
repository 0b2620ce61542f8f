#pragma once
// The one builder of the pack's weapons: makes a weapon object from its table row under the level's holder,
// with its animation clips (the member's own ones too), sources, muzzle, magazine model, casing point and
// grenade arm, and lists it last in the rig's weapon selector. It is built inactive (the selector draws it),
// inside one construction, so every value is set before the weapon wakes. A member with clips, sounds, parts
// or a projectile of its own takes them in its PlaceOwn(const PackOwnParts&), called after the template's
// links are set.
//
//   genericShooter& rifle = PlacePackWeapon<genericShooter>(PackWeaponTable::GENERIC_SHOOTER, links);

#include <string>
#include <string_view>
#include <vector>

#include "combat/weaponpack/pack_weapon.h"
#include "combat/weaponpack/pack_weapon_tuning.h"
#include "platform/engine/world.h"

namespace pack_weapon_detail {

Ref<AudioClip> Sound(const PackSound& sound);
// An Animation with the clips that have names, none played automatically.
Animation& ClipsOn(GameObject& object, std::initializer_list<const PackClip*> clips);
void AddClip(Animation& animation, const PackClip& clip);
AudioSource& QuietSource(GameObject& object);
// A child of `parent`, active or not.
Transform& Part(Transform& parent, const char* name, bool active);
// The grenade arm under the weapon: inactive, with its throw clip, source and thrower.
Transform& GrenadeArm(Transform& weapon, const PackWeaponTuning& row, const PackWeaponLinks& links);
// The rig's selector gets the weapon as its last; logged when the rig root has no selector.
void ListWithSelector(const PackWeaponLinks& links, Transform& weapon);

}  // namespace pack_weapon_detail

// What a member's PlaceOwn reads from its row and makes on its weapon object. A field the row does not
// list is logged and left empty.
class PackOwnParts {
public:
    PackOwnParts(const PackWeaponTuning& tuning, Transform& object) : row(tuning), weapon(object) {}

    std::string Clip(std::string_view field) const;  // the clip's name on the weapon's animation
    Ref<AudioClip> Sound(std::string_view field) const;
    // Every clip or sound the row lists under `field`, in the row's order.
    std::vector<std::string> Clips(std::string_view field) const;
    std::vector<Ref<AudioClip>> Sounds(std::string_view field) const;
    // The row's projectile template; none when the row names none.
    ObjectTemplate Projectile() const {
        return row.projectile.empty() ? ObjectTemplate() : ObjectTemplate(row.projectile);
    }
    const PackWeaponTuning& Row() const { return row; }
    Transform& Part(const char* name, bool active) const;  // a child of the weapon object
    AudioSource& Source() const;                           // one more audio source on the weapon
    Transform& Weapon() const { return weapon; }

private:
    void Missing(std::string_view field) const;

    const PackWeaponTuning& row;
    Transform& weapon;
};

template <typename Member>
Member& PlacePackWeapon(const PackWeaponTuning& row, const PackWeaponLinks& links) {
    using namespace pack_weapon_detail;
    World& world = World::Current();
    world.BeginConstruction();
    Ref<GameObject> object = world.CreateObject(row.name, links.holder);
    object->SetActive(false);
    Transform& weapon = object->GetTransform();
    weapon.localPosition = row.values.normalposition;
    Animation& clips = ClipsOn(*object, {&row.fireAnim, &row.reloadAnim, &row.readyAnim, &row.hideAnim});
    for (const PackOwnClip& own : row.ownClips) AddClip(clips, own.clip);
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
    if constexpr (requires(Member & m, const PackOwnParts& parts) { m.PlaceOwn(parts); })
        member->PlaceOwn(PackOwnParts(row, weapon));
    ListWithSelector(links, weapon);
    world.EndConstruction();
    return *member;
}
