/*
 * Each enabling writes the entry into the component's own table and gives that table to the local
 * player; without a room client only the own table changes.
 */
#include "match/custom_player_property.h"

#include <string>

#include "platform/core/log.h"
#include "platform/room/room_client.h"

void CustomPlayerProperty::OnEnable() {
    _myCustomProperties[BODY_CODE_KEY] = Value(std::string(BODY_CODE));
    if (RoomClient* client = RoomClient::Current())
        client->LocalPlayer()->ReplaceLocalTableUnsent(_myCustomProperties);
    Debug::Log(std::string("Podesen custom property   ") + BODY_CODE);
}
