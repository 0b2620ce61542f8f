#pragma once
// A one-off effect (a muzzle flash, an impact): it plays one of its sounds as it initialises, while the
// stored sound setting allows.

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class hx_Effect : public Behaviour {
public:
    std::vector<Ref<AudioClip>> Sounds;
    bool soundOn = true;

    void Awake() override;
};
