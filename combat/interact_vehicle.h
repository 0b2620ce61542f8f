#pragma once
// A framework interactable that turns a vehicle on. Where this device simulates the level (offline, the
// master of a match) it sends the vehicle "Status" true; on a client a use request goes to the object's
// networked switch as "ClientTryInteract", which asks the master, and changes nothing here. Uses closer
// together than `SwitchTimeout` are refused; each use plays one of its switch sounds.

#include <vector>

#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_interactable.h"

class InteractVehicle : public hx_Interactable {
public:
    static constexpr const char* NO_AUDIO_SOURCE = "Audio Source is not set";

    float SwitchTimeout = 0.0f;  // s between two uses
    Ref<GameObject> vehicle;     // hears "Status" true
    Ref<AudioSource> audioSource;
    Vector2 SwitchPitchRange{1.0f, 1.5f};  // a switch sound's pitch is drawn in [x, y]
    std::vector<Ref<AudioClip>> SwitchSounds;
    bool m_IsSwitched = false;
    float m_Timeout = 0.0f;  // game time from which it can be used again

    // The player that first used it.
    const Ref<hx_PlayerEventHandler>& User() const { return m_Player; }
    // The player of the latest use, and how many uses there have been: what seats a pilot in a match
    // tells one use from the next by the count.
    const Ref<hx_PlayerEventHandler>& LastUser() const { return m_LastUser; }
    int Uses() const { return m_Uses; }

    void Start() override;
    [[nodiscard]] bool TryInteract(hx_PlayerEventHandler& player) override;
    void PlaySound() override;

private:
    Ref<hx_PlayerEventHandler> m_Player;
    Ref<hx_PlayerEventHandler> m_LastUser;
    int m_Uses = 0;
};
