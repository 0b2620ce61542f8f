#pragma once
// Builds one message of a realtime service: msgpack fields in order, into a buffer that starts small and
// moves out whole. What the fields mean is the protocol's business (room_protocol.h for the room service).

#include <string>
#include <string_view>
#include <vector>

#include "platform/net/wire_codec.h"

class PacketWriter {
public:
    explicit PacketWriter(size_t reserve = 64);

    // Starts an array of `count` fields; the next writes fill it.
    PacketWriter& Array(size_t count);
    PacketWriter& Int(int value);
    PacketWriter& Bool(bool value);
    PacketWriter& Double(double value);
    PacketWriter& String(std::string_view value);
    PacketWriter& Strings(const std::vector<std::string>& values);
    // Properties: plain values only, no object handles.
    PacketWriter& Map(const ValueMap& values);
    // Values that may hold handles, mapped by `refs` (null: none may).
    PacketWriter& Values(const ValueArray& values, const WireCodec::RefEncoder& refs);
    // Bytes that are already one whole encoded field, appended as they are.
    PacketWriter& Raw(const Bytes& encoded);

    // Whether a field could not be written (a value held an object handle that cannot cross), and why.
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    Bytes Take() { return sink.Take(); }

private:
    WireCodec::Packer Packer() { return WireCodec::Packer(sink); }

    ByteSink sink;
    std::string error;
};
