/*
 * Translates between room names, nicknames and chat user ids by scanning the current room's player
 * list at each call. Nothing is cached, and a lookup that finds no player hands its input back, so
 * callers need no failure case.
 */
#include "chat/chat_room_names.h"

#include "platform/room/room_client.h"
#include "platform/room/room_player.h"

namespace Parlay {

namespace {

// The players of the client's current room; none outside a room.
std::vector<Ref<RoomPlayer>> RoomPlayers(const RoomClient* room) {
    if (room == nullptr || room->CurrentRoom() == nullptr) return {};
    return room->PlayerList();
}

}  // namespace

std::string ChatRoomNames::ChannelOf(const std::string& roomName) {
    std::string channel;
    channel.reserve(roomName.size());
    for (char c : roomName) {
        // Escaping '%' as well keeps the results distinct: "a:" gives "a%3A" while "a%3A" gives
        // "a%253A". One character becomes at most three, which is where MAX_ROOM_CHANNEL_LENGTH
        // comes from.
        if (c == PRIVATE_CHANNEL_SEPARATOR)
            channel += "%3A";
        else if (c == '%')
            channel += "%25";
        else
            channel += c;
    }
    return channel;
}

std::string ChatRoomNames::UserIdOf(const RoomPlayer& player) {
    return player.UserId().empty() ? player.NickName() : player.UserId();
}

std::string ChatRoomNames::LocalUserId() {
    RoomClient* room = RoomClient::Current();
    return room != nullptr ? UserIdOf(*room->LocalPlayer()) : std::string();
}

std::string ChatRoomNames::ShownName(const std::string& userId) {
    return ShownName(userId, RoomClient::Current());
}

std::string ChatRoomNames::ShownName(const std::string& userId, const RoomClient* room) {
    // A player without an id matches nothing here, yet the result still holds: UserIdOf gave its
    // nickname as the id, and that comes back unchanged.
    for (const Ref<RoomPlayer>& player : RoomPlayers(room))
        if (player && player->UserId() == userId) return player->NickName();
    return userId;
}

std::string ChatRoomNames::UserIdFor(const std::string& name) {
    const RoomClient* room = RoomClient::Current();
    for (const Ref<RoomPlayer>& player : RoomPlayers(room))
        if (player && !player->IsLocal() && player->NickName() == name) return UserIdOf(*player);
    if (room != nullptr && room->CurrentRoom() != nullptr && room->NickName() == name)
        return UserIdOf(*room->LocalPlayer());
    return name;
}

}  // namespace Parlay
