/*
 * Puts the object on the debris layer at creation and filters bounces by relative speed; an impact
 * exactly at BounceSpeed still sounds.
 */
#include "platform/fps/hx_shell.h"

#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/fps/hx_layer.h"
#include "platform/fps/hx_sound_gate.h"

void hx_Shell::Awake() {
    soundOn = hx_SoundGate::Manager();
    GetGameObject().SetLayer(hx_Layer::DEBRIS);
}

void hx_Shell::OnCollisionEnter(const Collision& collision) {
    if (collision.RelativeSpeed() < BounceSpeed) return;
    hx_SoundGate::PlayRandom(*this, BounceSounds, soundOn);
}
