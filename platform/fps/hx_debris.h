#pragma once
// A piece that breaks off: it goes on the debris layer (cleared between games) and plays its sound each
// time it is enabled, while the stored sound setting, taken when it is created, allows.

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class hx_Debris : public Behaviour {
public:
    std::vector<Ref<AudioClip>> Sounds;
    bool soundOn = true;

    void Awake() override;
    void OnEnable() override;
};
