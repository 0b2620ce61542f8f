/*
 * Sends requests to the current room client and reacts to the callbacks that answer them. Success
 * switches canvases through the holder from FirstInitialize, and without a holder the canvases
 * stay as they are; a failed creation is only logged.
 */
#include "match/create_room_menu.h"

#include <string>

#include "match/room_canvas_switch.h"
#include "platform/core/log.h"
#include "platform/engine/random.h"
#include "platform/room/room_client.h"
#include "platform/ui/widgets.h"

namespace {
constexpr int RANDOM_ROOM_MIN = 1;
constexpr int RANDOM_ROOM_END = 1000;  // exclusive

// Shared by the typed room and the random one, so both get the same size limit.
RoomOptions Options() {
    RoomOptions options;
    options.maxPlayers = CreateRoomMenu::MAX_PLAYERS;
    return options;
}
}  // namespace

void CreateRoomMenu::FirstInitialize(RoomCanvasSwitch* canvases) {
    _roomCanvases = canvases;
}

void CreateRoomMenu::OnClick_CreateRoom() {
    RoomClient* client = RoomClient::Current();
    if (client == nullptr || !client->IsConnected()) return;
    client->JoinOrCreateRoom(_roomName ? _roomName->GetText() : std::string(), Options(), TypedLobby{});
}

void CreateRoomMenu::OnCreatedRoom() {
    Debug::Log("Created room successfully");
    if (!_roomCanvases) return;
    _roomCanvases->ShowCurrentRoom();
    _roomCanvases->HideLobby();
}

void CreateRoomMenu::OnCreateRoomFailed(RoomError /*error*/, const std::string& message) {
    Debug::Log("Room creation failed:" + Clipped(message));
}

void CreateRoomMenu::OnJoinedRoom() {
    if (_roomCanvases) _roomCanvases->ShowCurrentRoom();
}

void CreateRoomMenu::OnJoinRoomFailed(RoomError /*error*/, const std::string& message) {
    Debug::Log("Join random room failed:" + Clipped(message));
    RoomClient* client = RoomClient::Current();
    // Checked afresh, because the answer comes later than the request and the connection may have
    // gone or a room been entered since.
    if (client == nullptr || !client->IsConnected() || client->InRoom()) return;
    const std::string roomName = "Room" + std::to_string(Random::Range(RANDOM_ROOM_MIN, RANDOM_ROOM_END));
    Debug::Log("Random room name je " + roomName);
    // If this fails too, OnCreateRoomFailed only logs it, so each failed join leads to one
    // fallback attempt.
    client->CreateRoom(roomName, Options(), TypedLobby{});
}
