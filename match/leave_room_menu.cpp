#include "match/leave_room_menu.h"

#include "match/hx_mp_connection.h"
#include "match/room_canvas_switch.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"

void LeaveRoomMenu::FirstInitialize(RoomCanvasSwitch* canvases) {
    _roomCanvases = canvases;
}

void LeaveRoomMenu::OnClick_LeaveRoom() {
    if (RoomClient* client = RoomClient::Current()) client->LeaveRoom();
    if (_roomCanvases) _roomCanvases->ShowLobby();
}

void LeaveRoomMenu::OnClick_LeaveLobby() {
    if (RoomClient* client = RoomClient::Current()) client->Disconnect();
    // The connection object survives scene loads; left alive it would stay subscribed to the room screens'
    // events beside the one the lobby makes on the next visit.
    if (hx_MPConnection::Instance) {
        Transform* root = &hx_MPConnection::Instance->GetTransform();
        while (root->Parent() != nullptr) root = root->Parent();
        GetGameObject().OwnerWorld().Destroy(&root->GetGameObject());
    }
    if (GameManager::Instance) GameManager::Instance->GoToNextScene(SceneNames::MENU);
}
