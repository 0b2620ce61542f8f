/*
 * Sets the layer and reads the sound setting in Awake, before OnEnable first asks for a sound.
 */
#include "platform/fps/hx_debris.h"

#include "platform/engine/game_object.h"
#include "platform/fps/hx_layer.h"
#include "platform/fps/hx_sound_gate.h"

void hx_Debris::Awake() {
    soundOn = hx_SoundGate::Stored();
    GetGameObject().SetLayer(hx_Layer::DEBRIS);
}

void hx_Debris::OnEnable() {
    hx_SoundGate::PlayRandom(*this, Sounds, soundOn);
}
