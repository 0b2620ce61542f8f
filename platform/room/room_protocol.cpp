/*
 * Frames room messages as arrays led by their operation number: Parse splits that number from the
 * fields, while Begin and Relay write it in front of them.
 */
#include "platform/room/room_protocol.h"

bool room_wire::ReadOp(const PacketReader& r, RoomOp expected) {
    const int op = r.Int(0, "operation");
    if (r.Ok() && op != static_cast<int>(expected))
        r.Fail(std::string("a nested ") + RoomOpName(expected) + " message has another operation");
    return r.Ok();
}

std::optional<RoomPacket> RoomProtocol::Parse(const Bytes& bytes, msgpack::zone& zone, std::string& error) {
    auto parsed = PacketReader::ParseOperation(bytes, zone, error, static_cast<int>(RoomOp::COUNT));
    if (!parsed) return std::nullopt;
    return RoomPacket{static_cast<RoomOp>(parsed->first), parsed->second};
}

Bytes RoomProtocol::Relay(RoomOp op, int sender, const Bytes& request) {
    PacketWriter w(request.size() + 16);
    // The request keeps its own operation as its first element, which ReadOp checks when the
    // receiver reads the nested record.
    w.Array(3).Int(static_cast<int>(op)).Int(sender).Raw(request);
    return w.Take();
}

PacketWriter RoomProtocol::Begin(RoomOp op, size_t fieldCount) {
    PacketWriter w;
    w.Array(fieldCount + 1).Int(static_cast<int>(op));
    return w;
}
