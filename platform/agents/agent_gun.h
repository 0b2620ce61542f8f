#pragma once
// An agent's gun: aims the framework shooter beside it at a point and fires when the shooter is ready. Its
// bullets are marked as an agent's, so they hurt only through damage handlers. The shot sound plays while
// the game's manager sound setting, taken when the gun starts, allows it.

#include "platform/core/math_types.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

class hx_Shooter;

class AgentGun : public Behaviour {
public:
    Ref<AudioClip> shotSound;  // on the gun's audio source, at each shot
    bool soundOn = true;       // the game's sound setting, taken when the gun starts

    void Awake() override;
    void Start() override;

    // Fires at `point` when the shooter is ready; false when it is not (or there is none).
    bool ShootAt(const Vector3& point);
    hx_Shooter* Shooter() const { return shooter; }

private:
    hx_Shooter* shooter = nullptr;  // on its own object
    Quaternion aim = IdentityRotation();
};
