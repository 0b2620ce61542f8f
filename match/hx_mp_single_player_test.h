#pragma once
// Runs a multiplayer scene alone: sets the framework's multiplayer and master flags and places the local
// player at a random spawn point, either the one placed in the scene (mode 0) or a copy of a template
// (mode 1). Without a spawn point mode 1 places the copy where the template puts it.

#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"

class hx_MPSinglePlayerTest : public Behaviour {
public:
    Ref<GameObject> m_LocalPlayer;  // mode 0: the player placed in the scene
    ObjectTemplate m_LocalPlayerTemplate;
    int m_SpawnMode = 1;
    Ref<GameObject> m_Spawned;  // the player it placed

    void Start() override;
};
