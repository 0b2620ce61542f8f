/*
 * Filters collisions by relative speed before a clip is drawn, using the sound setting copied in
 * Start.
 */
#include "platform/fps/hx_rigidbody_fx.h"

#include "platform/engine/physics.h"
#include "platform/fps/hx_sound_gate.h"

void hx_RigidbodyFX::Start() {
    soundOn = hx_SoundGate::Stored();
}

void hx_RigidbodyFX::OnCollisionEnter(const Collision& collision) {
    if (collision.RelativeSpeed() < ImpactSpeed) return;
    hx_SoundGate::PlayRandom(*this, ImpactSounds, soundOn);
}
