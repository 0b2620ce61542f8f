#include "meta/ads_settings_button.h"

#include "platform/engine/game_object.h"

#include "shell/game_manager.h"

void AdsSettingsButton::Start() {
    adsSetting = GetComponent<Button>();
    if (!adsSetting) return;
    Ref<AdsSettingsButton> self(this);
    adsSetting->onClick.Add([self] {
        if (self) self->OnClick();
    });
}

void AdsSettingsButton::OnClick() {
    if (GameManager::Instance) GameManager::Instance->ShowGDPRConsentDialog(true);
}
