/*
 * Keeps the HUD's widgets in step with the player by caching references to them and the numbers
 * last shown. The update methods use a reference while it holds and look it up again when it is
 * gone; a new lookup resets the shown numbers to -1 so that the text is written afresh.
 */
#include "combat/game_hud.h"

#include "platform/core/mathf.h"
#include "platform/fps/hx_player_event_handler.h"

void GameHUD::Awake() {
    hx_SimpleHUD::Awake();
    FindHealthBar();
    ammoText = GameObject::Find(AMMO_TEXT_NAME);
}

std::string GameHUD::AmmoLabel(int rounds, int clips) {
    return std::to_string(rounds) + "/" + std::to_string(clips);
}

void GameHUD::FindHealthBar() {
    sliderGO = GameObject::Find(HEALTH_BAR_NAME);
    shownHealth = -1;
    slider = sliderGO ? Ref<Slider>(sliderGO->GetComponent<Slider>()) : Ref<Slider>();
    const HealthTextNew* marker = sliderGO ? sliderGO->GetComponentInChildren<HealthTextNew>(true) : nullptr;
    healthText = marker != nullptr ? Ref<GameObject>(&marker->GetGameObject()) : Ref<GameObject>();
}

void GameHUD::UpdateHealth() {
    if (slider) {
        // A health of 75 sets the slider to 0.75; 120 is held at 1.
        slider->SetValue(Mathf::Clamp01(FormattedHealth() / FULL_HEALTH));
    } else {
        // A bar found here is first filled on the next call.
        FindHealthBar();
    }
    hx_SimpleHUD::UpdateHealth();
}

void GameHUD::UpdateAmmo() {
    hx_SimpleHUD::UpdateAmmo();
    if (!ammoText) {
        ammoText = GameObject::Find(AMMO_TEXT_NAME);
        shownRounds = shownClips = -1;
        return;
    }
    if (player == nullptr) return;
    Text* text = ammoText->GetComponent<Text>();
    if (text == nullptr) return;
    const int rounds = player->CurrentWeaponAmmoCount.Get();
    const int clips = player->CurrentWeaponClipCount.Get();
    if (rounds != shownRounds || clips != shownClips) {
        text->text = AmmoLabel(rounds, clips);
        shownRounds = rounds;
        shownClips = clips;
    }
    // Outside the comparison, so the colour is refreshed even when the numbers stay the same.
    text->color = CurrentAmmoColor();
}

void GameHUD::DrawHealth() {
    if (!healthText) return;
    Text* text = healthText->GetComponent<Text>();
    const int health = Mathf::RoundToInt(FormattedHealth());
    // An empty text is written even if the health has not changed.
    if (text == nullptr || (health == shownHealth && !text->text.empty())) return;
    text->text = std::to_string(health) + "%";
    shownHealth = health;
}
