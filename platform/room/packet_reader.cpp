/*
 * Turns a parsed MessagePack message into typed field reads. Parse checks the head once and gives
 * a reader placed after the operation; callers then read fields by index and look at Ok() at the
 * end, since a bad field gives an empty value and does not stop the reading. Nested readers from
 * Record hold the same message and the same error string, so a mismatch deep inside also marks the
 * outer reader.
 */
#include "platform/room/packet_reader.h"

std::optional<PacketReader> PacketReader::Parse(const Bytes& bytes, std::string& error) {
    std::optional<msgpack::object_handle> parsed = WireCodec::Parse(bytes.data(), bytes.size(), error);
    if (!parsed) return std::nullopt;
    PacketReader reader;
    // The handle is moved to shared storage before `top` is taken from it, so the pointer kept in
    // `array` stays valid when the reader is copied or returned.
    reader.handle = std::make_shared<msgpack::object_handle>(std::move(*parsed));
    reader.error = std::make_shared<std::string>();
    const msgpack::object& top = reader.handle->get();
    if (top.type != msgpack::type::ARRAY || top.via.array.size == 0 ||
        top.via.array.ptr[0].type != msgpack::type::POSITIVE_INTEGER ||
        top.via.array.ptr[0].via.u64 >= static_cast<uint64_t>(RoomOp::COUNT)) {
        error = "no known operation at the head of the message";
        return std::nullopt;
    }
    reader.array = &top;
    reader.first = 1;
    reader.op = static_cast<RoomOp>(top.via.array.ptr[0].via.u64);
    return reader;
}

size_t PacketReader::Count() const {
    // For a whole message of 4 elements `first` is 1 and the count is 3; a nested list of 4 has
    // `first` 0 and counts 4.
    return array != nullptr ? array->via.array.size - first : 0;
}

void PacketReader::Fail(std::string why) const {
    // Only the first reason is kept, as later mismatches often follow from it. The string is
    // shared, which is why const reads can set it.
    if (error->empty()) *error = std::move(why);
}

const msgpack::object* PacketReader::Field(size_t i, msgpack::type::object_type type,
                                           const char* what) const {
    if (i >= Count()) {
        Fail("field " + std::to_string(i + 1) + " is missing");
        return nullptr;
    }
    const msgpack::object& field = array->via.array.ptr[first + i];
    if (field.type != type) {
        Fail("field " + std::to_string(i + 1) + " should be " + what);
        return nullptr;
    }
    return &field;
}

int PacketReader::Int(size_t i) const {
    if (i < Count()) {
        const msgpack::object& field = array->via.array.ptr[first + i];
        std::string ignored;
        if (field.type == msgpack::type::POSITIVE_INTEGER || field.type == msgpack::type::NEGATIVE_INTEGER) {
            // An integer that does not unpack falls through to the same failure as a missing or
            // mistyped field.
            std::optional<Value> v = WireCodec::Unpack(field, nullptr, ignored);
            if (v) return v->GetOr(0);
        }
    }
    Fail("field " + std::to_string(i + 1) + " should be an int");
    return 0;
}

bool PacketReader::Bool(size_t i) const {
    const msgpack::object* field = Field(i, msgpack::type::BOOLEAN, "a bool");
    return field != nullptr && field->via.boolean;
}

double PacketReader::Double(size_t i) const {
    if (i < Count()) {
        const msgpack::object& field = array->via.array.ptr[first + i];
        // msgpack widens a FLOAT32 to double when parsing, so both types are read from f64.
        // Integers are refused, even whole numbers such as 2.
        if (field.type == msgpack::type::FLOAT64 || field.type == msgpack::type::FLOAT32)
            return field.via.f64;
    }
    Fail("field " + std::to_string(i + 1) + " should be a number");
    return 0.0;
}

std::string PacketReader::String(size_t i) const {
    const msgpack::object* field = Field(i, msgpack::type::STR, "a string");
    return field != nullptr ? std::string(field->via.str.ptr, field->via.str.size) : std::string();
}

Bytes PacketReader::Blob(size_t i) const {
    const msgpack::object* field = Field(i, msgpack::type::BIN, "bytes");
    if (field == nullptr) return {};
    const auto* begin = reinterpret_cast<const uint8_t*>(field->via.bin.ptr);
    return Bytes(begin, begin + field->via.bin.size);
}

std::vector<std::string> PacketReader::Strings(size_t i) const {
    std::vector<std::string> out;
    const PacketReader list = Record(i);
    // A missing list gives a reader with a count of 0, so the loop is skipped and the result is
    // empty.
    for (size_t k = 0; k < list.Count(); ++k) out.push_back(list.String(k));
    return out;
}

ValueMap PacketReader::Map(size_t i) const {
    const msgpack::object* field = Field(i, msgpack::type::MAP, "a map");
    if (field == nullptr) return {};
    std::string why;
    std::optional<Value> value = WireCodec::Unpack(*field, nullptr, why);
    if (!value) {
        Fail("field " + std::to_string(i + 1) + ": " + why);
        return {};
    }
    // Field has already made sure this is a map, which is what lets the pointer be used unchecked.
    return *value->TryGet<ValueMap>();
}

PacketReader PacketReader::Record(size_t i) const {
    PacketReader nested;
    nested.handle = handle;
    nested.error = error;
    nested.op = op;
    nested.array = Field(i, msgpack::type::ARRAY, "a list");
    return nested;
}
