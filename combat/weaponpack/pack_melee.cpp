/*
 * Sets up and drives the pack's close-range weapons. The knife, bat and flashlight pass their
 * clips through fire() to Swing, which refuses while a clip plays, then starts sound and clip and
 * leaves the blow to the firedelayed coroutine. The chainsaw has no such path: its F10 hands the
 * trigger state to Run, which switches the blade's triggerdamage, the sound, the chain material
 * and the clip together. F7 sets the pose and, for the bat and chainsaw, the canfire that F10
 * reads.
 */
#include "combat/weaponpack/pack_melee.h"

#include "combat/weaponpack/place_pack_weapon.h"
#include "platform/engine/collider.h"

template <typename Member>
void PackMelee<Member>::PlaceOwn(const PackOwnParts& parts) {
    // Decided at compile time, so the chainsaw's row is not asked for swing sounds.
    if constexpr (Member::SWINGS) fireSounds = parts.Sounds("fireSounds");
    this->self().PlaceClips(parts);
    this->DropParts(PackWeapon<Member>::MAGAZINE_MODEL | PackWeapon<Member>::MUZZLE |
                    PackWeapon<Member>::CASING);
}

template <typename Member>
void PackMelee<Member>::Swing(const std::vector<std::string>& clips) {
    // Fire held over many calls swings again only once the running clip ends. The emptiness test
    // also guards the random index below.
    if (this->myanimation->IsPlaying() || clips.empty()) return;
    if (this->fireAudioSource && !fireSounds.empty()) {
        this->fireAudioSource->clip =
            fireSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(fireSounds.size())))];
        // A random value of 0.5 gives a pitch of 1.03.
        this->fireAudioSource->pitch = 0.98f + 0.1f * Random::value();
        this->fireAudioSource->Play();
    }
    this->myanimation->clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    this->myanimation->Play();
    this->StartCoroutine(firedelayed(BLOW_DELAY));
}

template <typename Member>
Routine PackMelee<Member>::firedelayed(float waitTime) {
    // The hit-scan link is tested after the wait, because it can vanish while the swing plays.
    co_await Wait(waitTime);
    if (this->weaponfirer) this->weaponfirer->fireMelee();
}

// The template bodies live in this .cpp, so a new melee member needs its own instantiation here to
// link.
template class PackMelee<knife>;
template class PackMelee<baseballbat>;
template class PackMelee<flashlight>;
template class PackMelee<chainsaw>;

namespace {

bool FireHeld(InputRig* rig) {
    return PackInput::Held(rig, "Fire1", PackInput::Read::BUTTON_OR_AXIS);
}

}  // namespace

void knife::PlaceClips(const PackOwnParts& parts) {
    fireAnimsA = parts.Clips("fireAnimsA");
    fireAnimsB = parts.Clips("fireAnimsB");
    hideA = parts.Clip("hideA");
    hideB = parts.Clip("hideB");
    readytoA = parts.Clip("readytoA");
    switchA = parts.Clip("switchA");
    switchB = parts.Clip("switchB");
}

void knife::O8() {
    isA = true;
    PlayClip(readytoA);
}

void knife::F7() {
    PlainPose(runposition, Vector3(runXrotation, runYrotation, 0.0f));
}

// The grip change is tried first: with both controls held its clip starts, and Swing then refuses.
void knife::F10() {
    if (PackInput::Held(Rig(), "Aim", PackInput::Read::BUTTON_OR_AXIS)) doswitch();
    if (FireHeld(Rig())) fire();
}

void knife::doswitch() {
    if (myanimation->IsPlaying()) return;
    // The clip is named for the grip it leads to, so it is picked before isA flips.
    myanimation->clip = isA ? switchB : switchA;
    myanimation->Play();
    PlayOn(myAudioSource, readySound);
    isA = !isA;
}

void baseballbat::F7() {
    const PackPose pose = PlainPose(runposition, Vector3(runXrotation, runYrotation, 0.0f));
    canfire = pose != PackPose::RETRACTED;
}

void baseballbat::F10() {
    if (FireHeld(Rig()) && canfire) fire();
}

void flashlight::PlaceClips(const PackOwnParts& parts) {
    fireAnims = parts.Clips("fireAnims");
    idleAnim = parts.Clip("idleAnim");
}

// GrenadeReady reads the grenade count through inventory, so the lookup fills it in when it was
// not set.
void flashlight::O4() {
    if (!inventory) inventory = weaponselector::FindOnRig(player, "a pack weapon");
}

void flashlight::F7() {
    PlainPose(runposition, Vector3(runXrotation, runYrotation, 0.0f));
}

void flashlight::F10() {
    // The button may interrupt at once, the axis only while the flashlight idles. Idle is stopped
    // before fire() because Swing would otherwise see a playing clip and do nothing.
    if (PackInput::Held(Rig(), "Fire1", PackInput::Read::BUTTON) ||
        (AxisHeld("Fire1") && myanimation->IsPlaying(idleAnim))) {
        myanimation->Stop(idleAnim);
        fire();
    } else if (!myanimation->IsPlaying()) {
        if (AnimationState* idle = (*myanimation)[idleAnim]) idle->speed = idleAnimSpeed;
        myanimation->CrossFade(idleAnim);
    }
}

void chainsaw::PlaceOwn(const PackOwnParts& parts) {
    PackMelee::PlaceOwn(parts);
    DropParts(RAYS);
    using pack_weapon_detail::Part;
    blade = &parts.Part("blade", true);
    auto* look = blade->GetGameObject().AddComponent<Renderer>();
    look->SetMaterial(World::Current().Assets().Create<Material>(parts.Row().name + "/blade"));
    bladecollider = &parts.Part("bladecollider", true);
    GameObject& trigger = bladecollider->GetGameObject();
    trigger.AddComponent<BoxCollider>(Vector3(0.1f, 0.1f, 0.6f))->SetTrigger(true);
    auto* saw = trigger.AddComponent<triggerdamage>();
    saw->myAudioSource = &pack_weapon_detail::QuietSource(trigger);
    saw->impactsound = parts.Sound("impactsound");
    saw->particles = &Part(*bladecollider, "sparks", true);
    saw->particles->GetGameObject().AddComponent<ParticleSystem>();
    saw->bloodparticles = &Part(*bladecollider, "blood", true);
    saw->bloodparticles->GetGameObject().AddComponent<ParticleSystem>();
}

triggerdamage* chainsaw::Trigger() const {
    return bladecollider ? bladecollider->GetGameObject().GetComponent<triggerdamage>() : nullptr;
}

void chainsaw::O9() {
    canfire = true;
    if (triggerdamage* saw = Trigger()) saw->setOn = false;
}

// The saw is switched off here as well, since F10 returns early during the hide clip and would
// leave it cutting.
void chainsaw::F7() {
    const PackPose pose = PlainPose(runposition, Vector3(runXrotation, runYrotation, 0.0f));
    canfire = pose != PackPose::RETRACTED;
    if (!canfire) {
        if (triggerdamage* saw = Trigger()) saw->setOn = false;
    }
}

void chainsaw::F10() {
    // Run would cross-fade away from the ready or hide clip, so it waits for both to end.
    if (myanimation->IsPlaying(readyAnim) || myanimation->IsPlaying(hideAnim)) return;
    Run(FireHeld(Rig()) && canfire);
}

void chainsaw::Run(bool on) {
    if (triggerdamage* saw = Trigger()) saw->setOn = on;
    if (on) {
        // Run repeats while fire is held; this test keeps the sound from restarting on each call.
        if (!Sounding(fireAudioSource)) {
            PlayOn(fireAudioSource, fireSound);
            fireAudioSource->loop = true;
        }
    } else if (fireAudioSource) {
        fireAudioSource->Stop();
    }
    if (blade) {
        if (auto* look = blade->GetGameObject().GetComponent<Renderer>()) {
            if (Ref<Material> chain = look->GetMaterial()) chain->SetFloat(PANNING, on ? 1.0f : 0.0f);
        }
    }
    const std::string& clip = on ? fireAnim : idleAnim;
    if (AnimationState* state = (*myanimation)[clip]) state->speed = on ? fireAnimSpeed : idleAnimSpeed;
    myanimation->CrossFade(clip);
}
