/*
 * Keeps a slider in step with the health, searching by name whenever the reference is empty.
 */
#include "combat/game_hud.h"

#include "platform/core/mathf.h"

void GameHUD::Awake() {
    hx_SimpleHUD::Awake();
    FindHealthBar();
}

void GameHUD::FindHealthBar() {
    sliderGO = GameObject::Find(HEALTH_BAR_NAME);
    slider = sliderGO ? Ref<Slider>(sliderGO->GetComponent<Slider>()) : Ref<Slider>();
}

void GameHUD::UpdateHealth() {
    if (slider) {
        // Health 75 gives 0.75; above 100 the bar stays full.
        slider->SetValue(Mathf::Clamp01(FormattedHealth() / FULL_HEALTH));
    } else {
        // Only searches: a bar found here is first filled on the next update.
        FindHealthBar();
    }
    hx_SimpleHUD::UpdateHealth();
}
