#pragma once
// Builds one message for the room service: the operation, then its fields in order (see room_protocol.h).

#include <string>
#include <string_view>
#include <vector>

#include "platform/room/room_protocol.h"
#include "platform/room/wire_codec.h"

class PacketWriter {
public:
    PacketWriter(RoomOp op, size_t fieldCount);

    PacketWriter& Int(int value);
    PacketWriter& Bool(bool value);
    PacketWriter& Double(double value);
    PacketWriter& String(std::string_view value);
    PacketWriter& Blob(const Bytes& value);
    PacketWriter& Strings(const std::vector<std::string>& values);
    // Properties: plain values only, no object handles.
    PacketWriter& Map(const ValueMap& values);
    // Starts a nested record of `fieldCount` fields; the next writes fill it.
    PacketWriter& Record(size_t fieldCount);

    // Whether a field could not be written (a property held an object handle), and why.
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    Bytes Take() const;

private:
    msgpack::sbuffer buffer;
    WireCodec::Packer packer;
    std::string error;
};
