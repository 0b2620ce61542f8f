#pragma once
// Reads one message from the room service's wire without trusting it: each field read checks the field's
// presence and type, and the first mismatch is kept as the reason to drop the whole message. Readers of
// nested records share the message and its reason.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/room/room_protocol.h"
#include "platform/room/wire_codec.h"

class PacketReader {
public:
    // Parses a whole message; nothing (and a reason) unless it is an array led by a known operation.
    static std::optional<PacketReader> Parse(const Bytes& bytes, std::string& error);

    RoomOp Op() const { return op; }
    size_t Count() const;  // fields, the operation not counted

    // Field i (from 0, after the operation). A missing or mistyped field reads as empty and marks the reader.
    int Int(size_t i) const;
    bool Bool(size_t i) const;
    double Double(size_t i) const;
    std::string String(size_t i) const;
    Bytes Blob(size_t i) const;
    std::vector<std::string> Strings(size_t i) const;
    ValueMap Map(size_t i) const;  // plain values; object handles are refused
    // A nested record (an array field) read the same way.
    PacketReader Record(size_t i) const;

    bool Ok() const { return error->empty(); }
    const std::string& Error() const { return *error; }

private:
    PacketReader() = default;
    const msgpack::object* Field(size_t i, msgpack::type::object_type type, const char* what) const;
    void Fail(std::string why) const;

    std::shared_ptr<msgpack::object_handle> handle;
    const msgpack::object* array = nullptr;  // inside `handle`; null for a missing record
    size_t first = 0;                        // index of field 0 in the array
    RoomOp op = RoomOp::COUNT;
    std::shared_ptr<std::string> error;
};
