#pragma once
// Makes one of its templates, picked at random, where it stands when it is created, and plays its spawn
// sound then, while the stored sound setting allows.

#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"

class hx_RandomSpawner : public Behaviour {
public:
    std::vector<ObjectTemplate> SpawnObjects;
    Ref<AudioClip> Sound;
    bool soundOn = true;

    void Awake() override;
    Ref<GameObject> Spawned() const { return m_Spawned; }

private:
    Ref<GameObject> m_Spawned;
};
