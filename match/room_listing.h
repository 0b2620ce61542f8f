#pragma once
// One row of the lobby's room list: the room's name, its player count against its size, a lock for a room
// that needs a password, and the join button. A join to a locked room carries the typed password; the room
// service checks it, and a refusal shows here.

#include <string>

#include "platform/core/device_event.h"
#include "platform/engine/behaviour.h"
#include "platform/room/room_callbacks.h"

class Button;
class GameObject;
class InputField;
class Text;

class RoomListing : public Behaviour, public RoomCallbacks {
public:
    // Raised by the join button: the room's name and the typed password ("" for an open room).
    static const DeviceEvent<const std::string&, const std::string&> OnJoinGameRoom;

    Ref<Text> roomNameText;
    Ref<Text> numberOfPlayer;
    Ref<Text> passwordErrorText;
    Ref<Button> joinButton;
    Ref<InputField> passwordInput;
    Ref<GameObject> lockImageGO;

    RoomInfo roomInfo;
    std::string roomName;
    bool isWithPassword = false;
    bool isFull = false;
    std::string passwordIncorrect = "Password incorrect";
    std::string roomFull = "Game Room Is Full";

    void OnEnable() override;

    // Fills the row from a room-list entry; each update of the room refills it.
    void SetRoomInfo(const RoomInfo& info);
    void OnJoinButtonIsPressed();

    // A refused join that this row asked for shows why.
    void OnJoinRoomFailed(RoomError error, const std::string& message) override;

private:
    void ShowError(const std::string& text);
    bool joinRequested = false;
};
