/*
 * Turns arriving bytes into an operation and a reader of its fields, and builds the messages that
 * are not written through a struct's `Fields`.
 */
#include "platform/room/room_protocol.h"

bool room_wire::ReadOp(const PacketReader& r, RoomOp expected) {
    const int op = r.Int(0, "operation");
    if (r.Ok() && op != static_cast<int>(expected))
        r.Fail(std::string("a nested ") + RoomOpName(expected) + " message has another operation");
    return r.Ok();
}

namespace {

std::optional<RoomPacket> Packet(const std::optional<std::pair<int, PacketReader>>& parsed) {
    // The cast relies on the parse having been given COUNT as its bound, which refuses unknown
    // operations.
    if (!parsed) return std::nullopt;
    return RoomPacket{static_cast<RoomOp>(parsed->first), parsed->second};
}

}  // namespace

std::optional<RoomPacket> RoomProtocol::Parse(const Bytes& bytes, msgpack::zone& zone, std::string& error) {
    return Packet(PacketReader::ParseOperation(bytes, zone, error, static_cast<int>(RoomOp::COUNT)));
}

std::optional<RoomPacket> RoomProtocol::Parse(const std::shared_ptr<const Bytes>& bytes, SharedParse& parses,
                                              std::string& error) {
    return Packet(parses.Operation(bytes, error, static_cast<int>(RoomOp::COUNT)));
}

Bytes RoomProtocol::Relay(RoomOp op, int sender, const Bytes& request) {
    PacketWriter w(request.size() + 16);
    // The request goes in whole, its own operation still leading it; ReadOp checks that one on
    // receipt.
    w.Array(3).Int(static_cast<int>(op)).Int(sender).Raw(request);
    return w.Take();
}

PacketWriter RoomProtocol::Begin(RoomOp op, size_t fieldCount) {
    PacketWriter w;
    // `fieldCount` leaves out the operation: 2 fields make an array of 3.
    w.Array(fieldCount + 1).Int(static_cast<int>(op));
    return w;
}
