#include "combat/weaponpack/place_pack_weapon.h"

#include "platform/core/log.h"

namespace pack_weapon_detail {

Ref<AudioClip> Sound(const PackSound& sound) {
    if (sound.name.empty()) return nullptr;
    AssetStore& assets = World::Current().Assets();
    if (AudioClip* known = assets.Find<AudioClip>(sound.name)) return known;
    AudioClip* made = assets.Create<AudioClip>(sound.name);
    made->length = sound.length;
    return made;
}

namespace {

void AddClip(Animation& animation, const PackClip& clip) {
    if (clip.name.empty()) return;
    AnimationClip* source = World::Current().Assets().Create<AnimationClip>(
        animation.GetGameObject().GetName() + "/" + clip.name);
    source->length = clip.length;
    animation.AddClip(source, clip.name);
}

}  // namespace

Animation& ClipsOn(GameObject& object, std::initializer_list<const PackClip*> clips) {
    auto* animation = object.AddComponent<Animation>();
    animation->playAutomatically = false;
    for (const PackClip* clip : clips) AddClip(*animation, *clip);
    return *animation;
}

void AddClips(Animation& animation, const std::vector<PackClip>& clips) {
    for (const PackClip& clip : clips) AddClip(animation, clip);
}

AudioSource& QuietSource(GameObject& object) {
    auto* source = object.AddComponent<AudioSource>();
    source->playOnAwake = false;
    return *source;
}

Transform& Part(Transform& parent, const char* name, bool active) {
    Ref<GameObject> part = World::Current().CreateObject(name, &parent);
    part->SetActive(active);
    return part->GetTransform();
}

Transform& GrenadeArm(Transform& weapon, const PackWeaponTuning& row, const PackWeaponLinks& links) {
    Transform& arm = Part(weapon, "grenadethrower", false);
    GameObject& object = arm.GetGameObject();
    Animation& animation = ClipsOn(object, {&row.throwAnim});
    auto* thrower = object.AddComponent<throwgrenade>();
    thrower->myanimation = &animation;
    thrower->myAudioSource = &QuietSource(object);
    thrower->throwSound = Sound(row.throwSound);
    thrower->throwforce = row.throwforce;
    thrower->ejectdelay = row.ejectdelay;
    thrower->projectile = links.grenade;
    thrower->player = links.player;
    return arm;
}

void ListWithSelector(const PackWeaponLinks& links, Transform& weapon) {
    weaponselector* selector =
        links.player != nullptr ? links.player->GetComponent<weaponselector>() : nullptr;
    if (selector == nullptr) {
        Debug::LogError("Pack weapon '" + weapon.GetGameObject().GetName() +
                        "': the rig root has no weaponselector; the weapon is not listed.");
        return;
    }
    selector->Weapons.emplace_back(&weapon);
}

}  // namespace pack_weapon_detail
