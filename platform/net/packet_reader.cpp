/*
 * Parses a msgpack message into the caller's zone and reads its fields by position. Operation
 * splits off the leading number and hands back a reader of the rest; the typed getters look fields
 * up relative to `first`. A failed read records a reason and returns an empty value, so a caller
 * can read a whole message and ask Ok once at the end. Nested readers report into the same string,
 * so a bad inner field fails the whole message.
 */
#include "platform/net/packet_reader.h"

#include <climits>

PacketReader::PacketReader(const msgpack::object* arrayObject, size_t firstField, std::string& reason)
    : array(arrayObject), first(firstField), error(&reason) {}

std::optional<PacketReader> PacketReader::Parse(const uint8_t* data, size_t size, msgpack::zone& zone,
                                                std::string& error) {
    // Ok only tests for an empty reason, so text left by an earlier message would fail this one.
    error.clear();
    std::optional<msgpack::object> parsed = WireCodec::Parse(data, size, zone, error);
    if (!parsed) return std::nullopt;
    if (parsed->type != msgpack::type::ARRAY) {
        error = "the message is not an array";
        return std::nullopt;
    }
    // The array lives in the zone; the object itself is copied there too, so the reader can point at it.
    auto* top = static_cast<msgpack::object*>(zone.allocate_align(sizeof(msgpack::object)));
    *top = *parsed;
    return PacketReader(top, 0, error);
}

std::optional<std::pair<int, PacketReader>> PacketReader::ParseOperation(const Bytes& bytes,
                                                                         msgpack::zone& zone,
                                                                         std::string& error,
                                                                         int operationCount) {
    // Clearing ends the life of trees parsed into this zone before, and of readers that point at
    // them.
    zone.clear();
    std::optional<PacketReader> reader = Parse(bytes.data(), bytes.size(), zone, error);
    if (!reader) return std::nullopt;
    return Operation(*reader, error, operationCount);
}

std::optional<std::pair<int, PacketReader>> PacketReader::Operation(const PacketReader& message,
                                                                    std::string& error, int operationCount) {
    const int op = message.Int(0);
    // Int gives 0 for a missing or mistyped field, and 0 is in range, so Ok must be asked too.
    // With 5 operations, 0 to 4 pass.
    if (!message.Ok() || op < 0 || op >= operationCount) {
        error = "no known operation at the head of the message";
        return std::nullopt;
    }
    // Reasons number fields from here: in [3, "a"], a mistyped "a" is reported as field 1.
    return std::make_pair(op, message.From(1));
}

size_t PacketReader::Count() const {
    // The sizes are compared first because the subtraction is unsigned: 3 elements read from 1 on
    // give 2, and 1 element gives 0 instead of wrapping round.
    return array != nullptr && array->via.array.size > first ? array->via.array.size - first : 0;
}

void PacketReader::Fail(std::string why) const {
    // The first reason stays, since a missing record makes the reads inside it fail as well.
    if (error->empty()) *error = std::move(why);
}

void PacketReader::FailField(size_t i, const char* name, const std::string& what) const {
    std::string field = "field " + std::to_string(i + 1);
    if (name != nullptr) field += std::string(" (") + name + ")";
    Fail(field + " " + what);
}

const msgpack::object* PacketReader::Field(size_t i, msgpack::type::object_type type, const char* what,
                                           const char* name) const {
    if (i >= Count()) {
        FailField(i, name, "is missing");
        return nullptr;
    }
    const msgpack::object& field = array->via.array.ptr[first + i];
    if (field.type != type) {
        FailField(i, name, std::string("should be ") + what);
        return nullptr;
    }
    return &field;
}

int PacketReader::Int(size_t i, const char* name) const {
    if (i < Count()) {
        const msgpack::object& field = array->via.array.ptr[first + i];
        // msgpack keeps non-negative and negative integers in different union members, so each
        // needs just one bound checked. 3000000000 passes neither test and is reported as not an
        // int.
        if (field.type == msgpack::type::POSITIVE_INTEGER && field.via.u64 <= static_cast<uint64_t>(INT_MAX))
            return static_cast<int>(field.via.u64);
        if (field.type == msgpack::type::NEGATIVE_INTEGER && field.via.i64 >= static_cast<int64_t>(INT_MIN))
            return static_cast<int>(field.via.i64);
    }
    FailField(i, name, i < Count() ? "should be an int" : "is missing");
    return 0;
}

bool PacketReader::Bool(size_t i, const char* name) const {
    const msgpack::object* field = Field(i, msgpack::type::BOOLEAN, "a bool", name);
    return field != nullptr && field->via.boolean;
}

double PacketReader::Double(size_t i, const char* name) const {
    if (i < Count()) {
        const msgpack::object& field = array->via.array.ptr[first + i];
        // msgpack-c widens a 32-bit float to f64 as it parses, so one member serves both. A value
        // packed as an integer is refused.
        if (field.type == msgpack::type::FLOAT64 || field.type == msgpack::type::FLOAT32)
            return field.via.f64;
    }
    FailField(i, name, i < Count() ? "should be a number" : "is missing");
    return 0.0;
}

std::string PacketReader::String(size_t i, const char* name) const {
    const msgpack::object* field = Field(i, msgpack::type::STR, "a string", name);
    return field != nullptr ? std::string(field->via.str.ptr, field->via.str.size) : std::string();
}

std::vector<std::string> PacketReader::Strings(size_t i, const char* name) const {
    std::vector<std::string> out;
    StringsInto(i, out, name);
    return out;
}

void PacketReader::StringsInto(size_t i, std::vector<std::string>& out, const char* name) const {
    out.clear();
    const PacketReader list = Record(i, name);
    // Ok covers the whole message, so an earlier failure leaves the list empty. For ["a", 7, "b"]
    // the list gets "a" and an empty string, then the loop ends.
    for (size_t k = 0; k < list.Count() && Ok(); ++k) out.push_back(list.String(k, name));
}

ValueMap PacketReader::Map(size_t i, const char* name) const {
    const msgpack::object* field = Field(i, msgpack::type::MAP, "a map", name);
    if (field == nullptr) return {};
    std::string why;
    std::optional<ValueMap> value = WireCodec::UnpackMap(*field, nullptr, why);
    if (!value) {
        FailField(i, name, "holds " + why);
        return {};
    }
    return std::move(*value);
}

PacketReader PacketReader::Record(size_t i, const char* name) const {
    // When Field gives null, the new reader has a Count of 0 and its reads return empty values, so
    // callers need no check of their own.
    return PacketReader(Field(i, msgpack::type::ARRAY, "a list", name), 0, *error);
}

const msgpack::object* PacketReader::Array(size_t i, const char* name) const {
    return Field(i, msgpack::type::ARRAY, "a list", name);
}
