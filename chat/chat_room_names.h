#pragma once
// How the room chat names what it takes from the current room: the room's public channel, the chat user id
// of a room player, and the name shown for a chat user id. The user id is the room service's own id of the
// player, unique per player whatever nicknames players choose; what the player sees is the nickname.

#include <string>

#include "platform/chat/chat_types.h"
#include "platform/room/room_messages.h"

class RoomClient;
class RoomPlayer;

namespace Parlay {

class ChatRoomNames {
public:
    // The longest channel name a room name gives.
    static constexpr size_t MAX_ROOM_CHANNEL_LENGTH = 3 * MAX_ROOM_NAME_LENGTH;

    // The room's public channel: the room's name with each ':' written as "%3A" and each '%' as "%25", so
    // every room the room service accepts has a public channel of its own.
    static std::string ChannelOf(const std::string& roomName);
    // The chat user id of a room player; its nickname while the room service has given it no id.
    static std::string UserIdOf(const RoomPlayer& player);
    // The chat user id of the local room player; empty on a device without a room client.
    static std::string LocalUserId();
    // The nickname of the player of `room`'s current room (the current device's, when not given) with that
    // chat user id; the id itself when none has it.
    static std::string ShownName(const std::string& userId);
    static std::string ShownName(const std::string& userId, const RoomClient* room);
    // The chat user id of the current room's player shown as `name`, another player before the local one;
    // `name` itself when none is.
    static std::string UserIdFor(const std::string& name);
};

static_assert(ChatLimits{}.maxChannelNameLength >= ChatRoomNames::MAX_ROOM_CHANNEL_LENGTH,
              "every room name the room service accepts gives a channel name the chat service accepts");

}  // namespace Parlay
