#pragma once
// The player's heads-up display, drawn in the immediate-mode GUI pass while it is shown: the health as a
// whole number (the player's health times HealthMultiplier), the held weapon's rounds and clips, and the
// last HUD text message for MessageTime seconds. Each frame its health step sounds the low-health warning
// (while the sound setting allows) and its ammo step picks the ammo colour: the normal one while the weapon
// has rounds or is thrown, else pulsing towards the low colour. Each part is a hook the game's HUD replaces
// or extends.

#include <string>

#include "platform/core/math_types.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/gui.h"
#include "platform/fps/hx_player_message.h"

class hx_PlayerEventHandler;

class hx_SimpleHUD : public Behaviour {
public:
    bool ShowHUD = true;
    float HealthMultiplier = 1.0f;
    float HealthLowLevel = 25.0f;  // formatted health at or below which the health shows in the low colour
    float MessageTime = 2.0f;      // seconds a HUD text stays up
    Color HealthColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color HealthLowColor{1.0f, 0.0f, 0.0f, 1.0f};
    Color AmmoColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color AmmoLowColor{1.0f, 0.0f, 0.0f, 1.0f};
    bool soundOn = true;             // the low-health warning may play
    Ref<AudioClip> LowHealthSound;   // on the HUD's audio source, while the health is low and above 0
    float LowHealthInterval = 1.0f;  // seconds between warnings
    static constexpr int THROWN_WEAPON_TYPE = 3;

    // The health as the HUD shows it.
    float FormattedHealth() const;
    // The message on screen now; empty when none.
    const std::string& Message() const { return message; }
    // The colour the ammo is drawn in this frame.
    const Color& CurrentAmmoColor() const { return ammoColor; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnGUI() override;

protected:
    virtual void UpdateHealth();
    virtual void UpdateAmmo();
    virtual void DrawHealth();
    virtual void DrawAmmo();
    virtual void DrawMessage();
    void OnHUDText(std::string text);

    hx_PlayerEventHandler* player = nullptr;

private:
    std::string message;
    float messageUntil = 0.0f;  // game time the message goes
    float nextWarning = 0.0f;   // game time the low-health warning may sound again
    Color ammoColor;
};
