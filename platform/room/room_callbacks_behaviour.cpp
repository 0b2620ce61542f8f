#include "platform/room/room_callbacks_behaviour.h"

#include "platform/engine/game_object.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"

void RoomCallbacksBehaviour::OnEnable() {
    RoomClient::Current().AddCallbackTarget(*this);
}

void RoomCallbacksBehaviour::OnDisable() {
    RoomClient::Current().RemoveCallbackTarget(*this);
}

RoomView* RoomCallbacksBehaviour::View() const {
    return GetComponent<RoomView>();
}
