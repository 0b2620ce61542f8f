#pragma once
// The create-or-join menu of the waiting-room road: joins the room of the typed name, creating it when
// there is none. When the join fails (the room is full or closed), it creates a room of a random name
// ("Room" and 1 to 999) instead. Once in a room it shows the current-room canvas.

#include "platform/engine/behaviour.h"
#include "platform/room/room_callbacks.h"

class InputField;
class RoomCanvasSwitch;

class CreateRoomMenu : public Behaviour, public RoomCallbacks {
public:
    static constexpr int MAX_PLAYERS = 10;

    Ref<InputField> _roomName;

    void FirstInitialize(RoomCanvasSwitch* canvases);
    void OnClick_CreateRoom();

    void OnCreatedRoom() override;
    void OnCreateRoomFailed(RoomError error, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(RoomError error, const std::string& message) override;

private:
    Ref<RoomCanvasSwitch> _roomCanvases;
};
