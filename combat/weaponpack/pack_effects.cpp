/*
 * Turns contact with a blade or a flame into damage messages, and for the blade also into
 * particles and sound. In triggerdamage, OnTriggerStay starts the effects and sends the damage
 * while setOn holds; Update and OnTriggerStay with setOn false, and OnTriggerExit, stop them
 * through AllOff.
 */
#include "combat/weaponpack/pack_effects.h"

#include "combat/weaponpack/pack_messages.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"

namespace PackEffects {

AnimationCurve EmissionCurve() {
    return AnimationCurve::Linear(0.0f, 0.1f, 0.75f, 1.0f);
}

// The true argument takes in inactive children, so effects that are switched off get the new rate
// as well.
void SetRate(const Ref<Transform>& effects, const AnimationCurve& curve, float scale) {
    if (!effects) return;
    for (ParticleSystem* effect : effects->GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        effect->emission.rateOverTime = MinMaxCurve(scale, curve);
}

}  // namespace PackEffects

void triggerdamage::Start() {
    curve = PackEffects::EmissionCurve();
    if (myAudioSource) myAudioSource->Stop();
}

void triggerdamage::Update() {
    if (!setOn) AllOff();
}

void triggerdamage::AllOff() {
    PackEffects::SetRate(particles, curve, 0.0f);
    PackEffects::SetRate(bloodparticles, curve, 0.0f);
    if (myAudioSource) myAudioSource->Stop();
}

void triggerdamage::OnTriggerStay(Collider& other) {
    if (!setOn) {
        AllOff();
        return;
    }
    GameObject& touched = other.GetGameObject();
    if (touched.Tag() == "flesh") {
        PackEffects::SetRate(bloodparticles, curve, PackEffects::BLOOD_RATE);
    } else {
        PackEffects::SetRate(particles, curve, PackEffects::SPARK_RATE);
    }
    if (myAudioSource && !myAudioSource->IsPlaying()) {
        myAudioSource->clip = impactsound;
        myAudioSource->loop = true;
        myAudioSource->volume = 1.0f;
        myAudioSource->Play();
    }
    // Scaled by time so that the total does not depend on the step rate: 5 per second over 0.02 s
    // is 0.1.
    PackDelivery::ToObjectAndParents(&touched, PackReceiver::OPTIONAL, PackMessages::DAMAGE,
                                     damage * Time::deltaTime());
}

void triggerdamage::OnTriggerExit(Collider&) {
    // Another collider still inside brings its effects back at its next stay step while setOn
    // holds.
    AllOff();
}

void flamedamage::OnParticleCollision(GameObject& other) {
    PackDelivery::ToObjectAndParents(&other, PackReceiver::OPTIONAL, PackMessages::DAMAGE, FLAME_DAMAGE);
}
