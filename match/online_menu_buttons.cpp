#include "match/online_menu_buttons.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"
#include "shell/game_manager.h"

void OnlineMenuButton::Start() {
    button = GetComponent<Button>();
    if (button) clicked = button->onClick.Add(this, &OnlineMenuButton::OnClick);
}

void PlayWithOnlinePlayers::OnClick() {
    if (GameManager::Instance) {
        if (AudioSource* music = GameManager::Instance->MusicSource()) music->SetEnabled(false);
    }
    PlayOnlineButtonPressed.Send();
}

void CreateRoomWithFriends::OnClick() {
    isPressed = true;
    CreateRoomButtonPressed.Send();
}

void JoinRoomWithFriends::OnClick() {
    isPressed = true;
    JoinRoomButtonPressed.Send();
}

void TogglePrivateButton::Start() {
    toggle = GetComponent<Toggle>();
    if (toggle) changed = toggle->onValueChanged.Add(this, &TogglePrivateButton::OnToggleChanged);
}

void TogglePrivateButton::OnToggleChanged(bool on) {
    TooglePrivateButtonPressed.Send();
    if (EnterRoomPasswordGO) EnterRoomPasswordGO->SetActive(on);
}
