/*
 * Hands the behaviour to the device's current room client on enable and again on disable; with no
 * current client both calls do nothing.
 */
#include "platform/room/room_callbacks_behaviour.h"

#include "platform/engine/game_object.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"

void RoomCallbacksBehaviour::OnEnable() {
    if (RoomClient* client = RoomClient::Current()) client->AddCallbackTarget(*this);
}

void RoomCallbacksBehaviour::OnDisable() {
    if (RoomClient* client = RoomClient::Current()) client->RemoveCallbackTarget(*this);
}

RoomView* RoomCallbacksBehaviour::View() const {
    return GetComponent<RoomView>();
}
