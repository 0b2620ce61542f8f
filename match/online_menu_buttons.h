#pragma once
// The online menu's small buttons. Each takes the button (or toggle) on its own object when it starts and
// raises its static event on a click; nothing in the game subscribes to these events, so a click does only
// what the button does besides.

#include "platform/core/device_event.h"
#include "platform/engine/behaviour.h"

class Button;
class GameObject;
class Toggle;

// A button of the online menu: the Button on its own object calls OnClick.
class OnlineMenuButton : public Behaviour {
public:
    Ref<Button> button;
    void Start() override;
    virtual void OnClick() = 0;

private:
    Subscription clicked;
};

// Switches the menu music off, then raises PlayOnlineButtonPressed.
class PlayWithOnlinePlayers : public OnlineMenuButton {
public:
    static inline const DeviceEvent<> PlayOnlineButtonPressed{"PlayOnlineButtonPressed"};
    bool startConnection = false;
    void OnClick() override;
};

// Marks itself pressed, then raises CreateRoomButtonPressed.
class CreateRoomWithFriends : public OnlineMenuButton {
public:
    static inline const DeviceEvent<> CreateRoomButtonPressed{"CreateRoomButtonPressed"};
    bool isPressed = false;
    void OnClick() override;
};

// Marks itself pressed, then raises JoinRoomButtonPressed.
class JoinRoomWithFriends : public OnlineMenuButton {
public:
    static inline const DeviceEvent<> JoinRoomButtonPressed{"JoinRoomButtonPressed"};
    bool isPressed = false;
    void OnClick() override;
};

// Raises TooglePrivateButtonPressed, then shows the password entry while the toggle is on.
class TogglePrivateButton : public Behaviour {
public:
    static inline const DeviceEvent<> TooglePrivateButtonPressed{"TooglePrivateButtonPressed"};
    Ref<Toggle> toggle;
    bool isPressed = false;
    Ref<GameObject> EnterRoomPasswordGO;
    void Start() override;
    void OnToggleChanged(bool on);

private:
    Subscription changed;
};

// A placeholder of the menu: it does nothing.
class InviteFriend : public Behaviour {};
