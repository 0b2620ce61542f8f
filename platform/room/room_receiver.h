#pragma once
// Applies what the service sends to the device's room client and raises the callbacks. Every message is
// checked field by field first; a malformed one, or one that contradicts what the client knows (an unknown
// player, a stream from someone who does not control the view), is dropped with a log line.

#include <memory>

#include "platform/room/packet_reader.h"
#include "platform/room/room_types.h"

class RoomClient;
class RoomPlayer;

class RoomReceiver {
public:
    static void Receive(RoomClient& client, const Bytes& bytes);

private:
    static void Dropped(const PacketReader& r, const std::string& why);
    static void JoinedRoom(RoomClient& client, const PacketReader& r);
    static void RoomList(RoomClient& client, const PacketReader& r);
    static void InRoom(RoomClient& client, const PacketReader& r);
    static void Call(RoomClient& client, const PacketReader& r);
    static void Stream(RoomClient& client, const PacketReader& r);
    static std::unique_ptr<RoomPlayer> ReadPlayer(RoomClient& client, const PacketReader& record);
};
