/*
 * Connects the button on its own object to the game manager's consent dialog; without a button
 * nothing is subscribed.
 */
#include "meta/ads_settings_button.h"

#include "platform/engine/game_object.h"

#include "shell/game_manager.h"

void AdsSettingsButton::Start() {
    adsSetting = GetComponent<Button>();
    if (!adsSetting) return;
    click = adsSetting->onClick.Add(this, &AdsSettingsButton::OnClick);
}

void AdsSettingsButton::OnClick() {
    if (GameManager::Instance) GameManager::Instance->ShowGDPRConsentDialog(true);
}
