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
    slider = sliderGO ? Ref<Slider>(sliderGO->GetComponent<Slider>()) : Ref<Slider>();
    const HealthTextNew* marker = sliderGO ? sliderGO->GetComponentInChildren<HealthTextNew>(true) : nullptr;
    healthText = marker != nullptr ? Ref<GameObject>(&marker->GetGameObject()) : Ref<GameObject>();
}

void GameHUD::UpdateHealth() {
    if (slider) {
        slider->SetValue(Mathf::Clamp01(FormattedHealth() / FULL_HEALTH));
    } else {
        FindHealthBar();
    }
    hx_SimpleHUD::UpdateHealth();
}

void GameHUD::UpdateAmmo() {
    hx_SimpleHUD::UpdateAmmo();
    if (!ammoText) {
        ammoText = GameObject::Find(AMMO_TEXT_NAME);
        return;
    }
    if (player == nullptr) return;
    if (Text* text = ammoText->GetComponent<Text>()) {
        text->text = AmmoLabel(player->CurrentWeaponAmmoCount.Get(), player->CurrentWeaponClipCount.Get());
        text->color = CurrentAmmoColor();
    }
}

void GameHUD::DrawHealth() {
    if (!healthText) return;
    if (Text* text = healthText->GetComponent<Text>())
        text->text = std::to_string(Mathf::RoundToInt(FormattedHealth())) + "%";
}
