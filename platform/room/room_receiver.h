#pragma once
// Applies what the service sends to the device's room client and raises the callbacks. Every message is
// read as its protocol struct first, which checks it field by field; a malformed one, or one that
// contradicts what the client knows (an unknown player, a stream from someone who does not control the
// view), is dropped with a log line.

#include <memory>

#include "platform/room/room_client.h"
#include "platform/room/room_protocol.h"
#include "platform/room/room_types.h"

class RoomReceiver {
public:
    static void Receive(RoomClient& client, const RoomClient::Inbound& message);

private:
    static void Dropped(const RoomPacket& p, const std::string& why);
    static void JoinedRoom(RoomClient& client, const RoomPacket& p);
    static void RoomList(RoomClient& client, const RoomPacket& p);
    static void InRoom(RoomClient& client, const RoomPacket& p, const RoomClient::Inbound& message);
    static void Call(RoomClient& client, const RoomPacket& p);
    static void Stream(RoomClient& client, const RoomPacket& p, const RoomClient::Inbound& message);
    static std::unique_ptr<RoomPlayer> MakePlayer(RoomClient& client, PlayerRecord record);
};
