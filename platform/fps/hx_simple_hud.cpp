/*
 * Reads the player's state through the event handler found above the object, and splits the work
 * between two passes. Update runs the timed side, the warning sound and the ammo colour, which it
 * leaves in ammoColor for the GUI pass to draw with. HUD texts arrive by event and are stored with
 * an expiry time that the GUI pass checks. Awake must find the handler before the rest does
 * anything: without one, the other entry points return early.
 */
#include "platform/fps/hx_simple_hud.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/fps/hx_player_event_handler.h"

void hx_SimpleHUD::Awake() {
    player = GetComponentInParent<hx_PlayerEventHandler>();
    if (player == nullptr)
        Debug::LogError("hx_SimpleHUD on " + GetGameObject().GetName() +
                        " has no hx_PlayerEventHandler above it; it shows nothing.");
}

void hx_SimpleHUD::OnEnable() {
    if (player != nullptr) WhileEnabled(player->HUDText.Register(this, &hx_SimpleHUD::OnHUDText));
}

float hx_SimpleHUD::FormattedHealth() const {
    if (player == nullptr) return 0.0f;
    return player->Health.Get() * HealthMultiplier;
}

// A new text replaces the current one and restarts its time; nothing is queued.
void hx_SimpleHUD::OnHUDText(std::string text) {
    message = std::move(text);
    messageUntil = Time::time() + MessageTime;
}

void hx_SimpleHUD::Update() {
    if (player == nullptr) return;
    UpdateHealth();
    UpdateAmmo();
}

void hx_SimpleHUD::UpdateHealth() {
    const float health = FormattedHealth();
    // Zero health is silent, so a dead player hears no warning.
    if (health <= 0.0f || health > HealthLowLevel || !soundOn || !LowHealthSound) return;
    if (Time::time() < nextWarning) return;
    // Health recovering does not reset this time, so dipping in and out of the low range cannot
    // sound warnings closer together than the interval.
    nextWarning = Time::time() + LowHealthInterval;
    if (AudioSource* audio = GetComponent<AudioSource>()) audio->PlayOneShot(LowHealthSound);
}

void hx_SimpleHUD::UpdateAmmo() {
    if (player->CurrentWeaponAmmoCount.Get() > 0 || player->CurrentWeaponType.Get() == THROWN_WEAPON_TYPE) {
        ammoColor = AmmoColor;
        return;
    }
    // Twice a second from the normal colour to the low one and back.
    const float t = 0.5f + 0.5f * std::sin(Time::time() * 4.0f * 3.14159265f);
    ammoColor =
        Color{Mathf::Lerp(AmmoColor.r, AmmoLowColor.r, t), Mathf::Lerp(AmmoColor.g, AmmoLowColor.g, t),
              Mathf::Lerp(AmmoColor.b, AmmoLowColor.b, t), Mathf::Lerp(AmmoColor.a, AmmoLowColor.a, t)};
}

void hx_SimpleHUD::OnGUI() {
    if (!ShowHUD || player == nullptr) return;
    DrawHealth();
    DrawAmmo();
    DrawMessage();
}

void hx_SimpleHUD::DrawHealth() {
    GUIStyle style;
    style.fontSize = 24;
    // Compares the unrounded health: with a low level of 25, 25.4 reads "25" but keeps the normal
    // colour.
    style.textColor = FormattedHealth() <= HealthLowLevel ? HealthLowColor : HealthColor;
    const float height = static_cast<float>(Screen::Height());
    GUI::Label(Rect{20.0f, height - 60.0f, 200.0f, 40.0f},
               std::to_string(Mathf::RoundToInt(FormattedHealth())), style);
}

void hx_SimpleHUD::DrawAmmo() {
    if (player->CurrentWeaponIndex.Get() <= 0) return;
    GUIStyle style;
    style.fontSize = 24;
    style.alignment = TextAlign::Right;
    const int rounds = player->CurrentWeaponAmmoCount.Get();
    style.textColor = ammoColor;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // Right-aligned, the text ends 20 pixels from the screen's edge however many digits it has.
    GUI::Label(Rect{width - 220.0f, height - 60.0f, 200.0f, 40.0f},
               std::to_string(rounds) + "/" + std::to_string(player->CurrentWeaponClipCount.Get()), style);
}

void hx_SimpleHUD::DrawMessage() {
    if (message.empty()) return;
    if (Time::time() >= messageUntil) {
        message.clear();
        return;
    }
    GUIStyle style;
    style.fontSize = 18;
    style.alignment = TextAlign::Center;
    const float width = static_cast<float>(Screen::Width());
    GUI::Label(Rect{width / 2.0f - 300.0f, 40.0f, 600.0f, 30.0f}, message, style);
}
