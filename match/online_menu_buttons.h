#pragma once
// The online menu's small buttons. Each takes the button (or toggle) on its own object when it starts and
// raises its static event on a click; nothing in the game subscribes to these events, so a click does only
// what the button does besides.

#include "platform/core/device_event.h"
#include "platform/engine/behaviour.h"

class Button;
class GameObject;
class Toggle;

// Switches the menu music off, then raises PlayOnlineButtonPressed.
class PlayWithOnlinePlayers : public Behaviour {
public:
    static inline const DeviceEvent<> PlayOnlineButtonPressed{"PlayOnlineButtonPressed"};
    Ref<Button> button;
    bool startConnection = false;
    void Start() override;
    void OnClick();

private:
    Subscription clicked;
};

// Marks itself pressed, then raises CreateRoomButtonPressed.
class CreateRoomWithFriends : public Behaviour {
public:
    static inline const DeviceEvent<> CreateRoomButtonPressed{"CreateRoomButtonPressed"};
    Ref<Button> button;
    bool isPressed = false;
    void Start() override;
    void OnClick();

private:
    Subscription clicked;
};

// Marks itself pressed, then raises JoinRoomButtonPressed.
class JoinRoomWithFriends : public Behaviour {
public:
    static inline const DeviceEvent<> JoinRoomButtonPressed{"JoinRoomButtonPressed"};
    Ref<Button> button;
    bool isPressed = false;
    void Start() override;
    void OnClick();

private:
    Subscription clicked;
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
