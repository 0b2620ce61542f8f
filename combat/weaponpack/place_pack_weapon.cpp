/*
 * Makes the pieces of a weapon object from its table row: clips, audio sources, child objects, the
 * grenade arm and the entry in the rig's selector. PlacePackWeapon calls these helpers inside its
 * construction, and a member's PlaceOwn reaches some of them through PackOwnParts, which finds the
 * row's own clips and sounds by field name. New objects and assets go to the current World. A gap
 * in a row is skipped or logged, and building goes on.
 */
#include "combat/weaponpack/place_pack_weapon.h"

#include "platform/core/log.h"

namespace pack_weapon_detail {

Ref<AudioClip> Sound(const PackSound& sound) {
    if (sound.name.empty()) return nullptr;
    AssetStore& assets = World::Current().Assets();
    // Sounds are shared by name: a second row naming the same sound gets the first one's clip, and
    // its own length is not applied.
    if (AudioClip* known = assets.Find<AudioClip>(sound.name)) return known;
    AudioClip* made = assets.Create<AudioClip>(sound.name);
    made->length = sound.length;
    return made;
}

Animation& ClipsOn(GameObject& object, std::initializer_list<const PackClip*> clips) {
    auto* animation = object.AddComponent<Animation>();
    animation->playAutomatically = false;
    for (const PackClip* clip : clips) AddClip(*animation, *clip);
    return *animation;
}

void AddClip(Animation& animation, const PackClip& clip) {
    // An empty name means the row has no such clip, so nothing is added.
    if (clip.name.empty()) return;
    // The asset's name carries the object's, while the animation knows the clip by its short name:
    // "fire" on an object "rifle" is the asset "rifle/fire", played as "fire".
    AnimationClip* source = World::Current().Assets().Create<AnimationClip>(
        animation.GetGameObject().GetName() + "/" + clip.name);
    source->length = clip.length;
    animation.AddClip(source, clip.name);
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

std::string PackOwnParts::Clip(std::string_view field) const {
    // Goes through Clips so that a missing field is logged there; when the row lists several, the
    // first in row order wins.
    const std::vector<std::string> clips = Clips(field);
    return clips.empty() ? std::string() : clips.front();
}

Ref<AudioClip> PackOwnParts::Sound(std::string_view field) const {
    const std::vector<Ref<AudioClip>> sounds = Sounds(field);
    return sounds.empty() ? nullptr : sounds.front();
}

std::vector<std::string> PackOwnParts::Clips(std::string_view field) const {
    std::vector<std::string> clips;
    for (const PackOwnClip& own : row.ownClips)
        if (own.field == field) clips.push_back(own.clip.name);
    if (clips.empty()) Missing(field);
    return clips;
}

std::vector<Ref<AudioClip>> PackOwnParts::Sounds(std::string_view field) const {
    std::vector<Ref<AudioClip>> sounds;
    // The row is one flat list, so entries sharing a field name form that field's list.
    for (const PackOwnSound& own : row.ownSounds)
        if (own.field == field) sounds.push_back(pack_weapon_detail::Sound(own.sound));
    if (sounds.empty()) Missing(field);
    return sounds;
}

Transform& PackOwnParts::Part(const char* name, bool active) const {
    return pack_weapon_detail::Part(weapon, name, active);
}

AudioSource& PackOwnParts::Source() const {
    return pack_weapon_detail::QuietSource(weapon.GetGameObject());
}

void PackOwnParts::Missing(std::string_view field) const {
    Debug::LogError("Pack weapon '" + row.name + "': its row has no '" + std::string(field) +
                    "'; it stays empty.");
}
