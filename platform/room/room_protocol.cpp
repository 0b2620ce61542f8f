#include "platform/room/room_protocol.h"

#include <cmath>
#include <set>

std::string RoomRecord::Check() const {
    if (maxPlayers < 0 || maxPlayers > MAX_ROOM_PLAYERS) return "maximum players out of range";
    return "";
}

std::string SetRoomRequest::Check() const {
    if (maxPlayers < UNCHANGED || maxPlayers > MAX_ROOM_PLAYERS) return "maximum players out of range";
    return "";
}

std::string RoomChangedEvent::Check() const {
    if (maxPlayers < 0 || maxPlayers > MAX_ROOM_PLAYERS) return "maximum players out of range";
    return "";
}

std::string PongEvent::Check() const {
    return std::isfinite(clientTime) ? "" : "not a time";
}

std::string JoinedRoomEvent::Check() const {
    std::set<int> actors;
    for (const PlayerRecord& p : players) {
        if (!actors.insert(p.actor).second) return "actor " + std::to_string(p.actor) + " is listed twice";
    }
    if (actors.count(ownActor) == 0) return "the joiner is not among the players";
    if (actors.count(room.master) == 0) return "the master is not among the players";
    return "";
}

bool room_wire::ReadOp(const PacketReader& r, RoomOp expected) {
    const int op = r.Int(0, "operation");
    if (r.Ok() && op != static_cast<int>(expected))
        r.Fail(std::string("a nested ") + RoomOpName(expected) + " message has another operation");
    return r.Ok();
}

std::optional<RoomPacket> RoomProtocol::Parse(const Bytes& bytes, msgpack::zone& zone, std::string& error) {
    zone.clear();
    std::optional<PacketReader> reader = PacketReader::Parse(bytes.data(), bytes.size(), zone, error);
    if (!reader) return std::nullopt;
    const int op = reader->Int(0);
    if (!reader->Ok() || op < 0 || op >= static_cast<int>(RoomOp::COUNT)) {
        error = "no known operation at the head of the message";
        return std::nullopt;
    }
    return RoomPacket{static_cast<RoomOp>(op), reader->From(1)};
}

Bytes RoomProtocol::Relay(RoomOp op, int sender, const Bytes& request) {
    PacketWriter w(request.size() + 16);
    w.Array(3).Int(static_cast<int>(op)).Int(sender).Raw(request);
    return w.Take();
}

PacketWriter RoomProtocol::Begin(RoomOp op, size_t fieldCount) {
    PacketWriter w;
    w.Array(fieldCount + 1).Int(static_cast<int>(op));
    return w;
}
