#pragma once
// Reads one message of a realtime service without trusting it: each field read checks the field's presence
// and type, and the first mismatch is kept as the reason to drop the whole message. Readers of nested
// records share the message and its reason. A reader points into the parse zone and the message's bytes,
// and the reason string its creator gave; it is valid while all three are.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/wire_codec.h"

class PacketReader {
public:
    // A reader of the elements of `array` (an array object, or null for a missing record) from `first` on.
    PacketReader(const msgpack::object* array, size_t first, std::string& error);
    // Parses a whole message that must be an array; nothing (and a reason in `error`) otherwise.
    static std::optional<PacketReader> Parse(const uint8_t* data, size_t size, msgpack::zone& zone,
                                             std::string& error);

    // A whole message led by an operation number below `operationCount` (the services' message form): the
    // operation and a reader of the fields after it, with `zone` cleared first; nothing (and a reason)
    // otherwise.
    static std::optional<std::pair<int, PacketReader>> ParseOperation(const Bytes& bytes, msgpack::zone& zone,
                                                                      std::string& error, int operationCount);
    // The same for a message already parsed: `message` reads its fields from 0 and reports into `error`.
    static std::optional<std::pair<int, PacketReader>> Operation(const PacketReader& message,
                                                                 std::string& error, int operationCount);

    size_t Count() const;  // fields from `first` on
    // The same fields from field i on.
    PacketReader From(size_t i) const { return PacketReader(array, first + i, *error); }

    // Field i (from 0). A missing or mistyped field reads as empty and marks the reader; `name` names the
    // field in the reason.
    int Int(size_t i, const char* name = nullptr) const;
    bool Bool(size_t i, const char* name = nullptr) const;
    double Double(size_t i, const char* name = nullptr) const;
    std::string String(size_t i, const char* name = nullptr) const;
    std::vector<std::string> Strings(size_t i, const char* name = nullptr) const;
    // The same into `out` (emptied first), whose room a reader can keep from one message to the next.
    void StringsInto(size_t i, std::vector<std::string>& out, const char* name = nullptr) const;
    ValueMap Map(size_t i, const char* name = nullptr) const;  // plain values; object handles are refused
    // A nested record (an array field) read the same way.
    PacketReader Record(size_t i, const char* name = nullptr) const;
    // An array field left parsed, for values decoded later with the receiver's own handle mapping.
    const msgpack::object* Array(size_t i, const char* name = nullptr) const;

    const msgpack::object* Top() const { return array; }  // the array read (null for a missing record)

    bool Ok() const { return error->empty(); }
    const std::string& Error() const { return *error; }
    // Marks the message as malformed for a reason of the protocol's own.
    void Fail(std::string why) const;

private:
    const msgpack::object* Field(size_t i, msgpack::type::object_type type, const char* what,
                                 const char* name) const;
    void FailField(size_t i, const char* name, const std::string& what) const;

    const msgpack::object* array;  // null for a missing record
    size_t first;                  // index of field 0 in the array
    std::string* error;
};
