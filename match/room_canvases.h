#pragma once
// The holder of the lobby's canvases. When it wakes it hands itself to each of them, so the canvases and
// menus can switch to one another through it (as their RoomCanvasSwitch).

#include "match/room_canvas_switch.h"

class CreateOrJoinRoomCanvas;
class CurrentRoomCanvas;
class ConnectionToRoomCanvas;

class RoomCanvases : public RoomCanvasSwitch {
public:
    Ref<CreateOrJoinRoomCanvas> _createOrJoinRoomCanvas;
    Ref<CurrentRoomCanvas> _currentRoomCanvas;
    Ref<ConnectionToRoomCanvas> _connectionCanvas;

    CreateOrJoinRoomCanvas* GetCreateOrJoinRoomCanvas() const;
    CurrentRoomCanvas* GetCurrentRoomCanvas() const;
    ConnectionToRoomCanvas* GetConnectionCanvas() const;

    void Awake() override;
    void ShowCurrentRoom() override;
    void ShowLobby() override;
    void HideLobby() override;
};
