/*
 * Turns engine values into msgpack bytes and back, keeping the same limits in both directions.
 * Writing visits the value's variant, and arrays and tables call Pack again for each child with a
 * depth one higher. Reading goes in two stages: Parse builds an object tree whose strings and
 * extensions still point into the message, then the Unpack functions copy that tree into engine
 * values. Object handles pass through callbacks given by the caller. Failures come back as false
 * or nothing, with the reason in `error`, and output written before the failure has to be
 * discarded.
 */
#include "platform/net/wire_codec.h"

#include <bit>
#include <climits>
#include <exception>

namespace {

// These numbers are the extension type bytes in the message, so both ends must agree on them;
// renumbering one makes its values unreadable to a peer with the old table.
enum ExtType : int8_t { EXT_VECTOR2 = 1, EXT_VECTOR3 = 2, EXT_QUATERNION = 3, EXT_OBJECT = 4 };
constexpr uint32_t OBJECT_EXT_SIZE = 5;  // kind byte + 32-bit id

// Shifting instead of copying memory fixes the byte order whatever the machine: 0x01020304 is
// written as 04 03 02 01.
void PutU32(char* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFFu);
}
uint32_t GetU32(const char* in) {
    uint32_t v = 0;
    // The step through uint8_t matters where char is signed: a byte such as 0x80 would otherwise
    // widen to 0xFFFFFF80 and overwrite the higher bytes with ones.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[i])) << (8 * i);
    return v;
}

// N comes from the braced list at the call, so {v.x, v.y, v.z} gives a body of 12 bytes. Floats
// travel as their bit patterns, which keeps negative zero and NaN payloads intact.
template <size_t N>
void PackFloats(WireCodec::Packer& packer, int8_t type, const float (&values)[N]) {
    char body[N * 4];
    for (size_t i = 0; i < N; ++i) PutU32(body + 4 * i, std::bit_cast<uint32_t>(values[i]));
    // The header announces the length and type, so exactly that many body bytes must follow or the
    // rest of the message is misread.
    packer.pack_ext(N * 4, type);
    packer.pack_ext_body(body, N * 4);
}

// Fills `values` only when the body is exactly N floats long; the size excludes the type byte. On
// false the array is left unset, so callers must not use it.
template <size_t N>
bool ReadFloats(const msgpack::object_ext& ext, float (&values)[N]) {
    if (ext.size != N * 4) return false;
    for (size_t i = 0; i < N; ++i) values[i] = std::bit_cast<float>(GetU32(ext.data() + 4 * i));
    return true;
}

// One rule for the writer and the reader: an array or table at `depth` within its value (the value itself at
// 0) is refused from MAX_DEPTH on.
bool NestedTooDeep(int depth, std::string& error) {
    // With MAX_DEPTH at 16, depths 0 to 15 pass: sixteen arrays inside one another are accepted
    // and the seventeenth, at depth 16, is refused.
    if (depth < WireCodec::MAX_DEPTH) return false;
    error = "nested more than " + std::to_string(WireCodec::MAX_DEPTH) + " deep";
    return true;
}

// The reader's parse refuses a longer array or table outright.
bool TooManyElements(size_t count, std::string& error) {
    // Exactly 4096 elements still pass. The writer asks before emitting a header, which also means
    // the later narrowing of the count to 32 bits loses nothing.
    if (count <= WireCodec::MAX_ELEMENTS) return false;
    error = "an array or table of " + std::to_string(count) + " elements (at most " +
            std::to_string(WireCodec::MAX_ELEMENTS) + ")";
    return true;
}

// Writes one value, with an overload for each kind it can hold. It only borrows the packer,
// encoder and error text, so it must not outlive the call that made it. `depth` counts the arrays
// and tables around this value, not the value itself.
struct PackVisitor {
    WireCodec::Packer& packer;
    const WireCodec::RefEncoder& refs;
    std::string& error;
    int depth;

    bool operator()(std::monostate) const {
        packer.pack_nil();
        return true;
    }
    bool operator()(bool v) const {
        if (v)
            packer.pack_true();
        else
            packer.pack_false();
        return true;
    }
    bool operator()(int v) const {
        packer.pack_int(v);
        return true;
    }
    bool operator()(float v) const {
        // Goes through PackFloat rather than the packer's own float call, so 100.0f arrives as a
        // float and not as an int.
        WireCodec::PackFloat(packer, v);
        return true;
    }
    bool operator()(const std::string& v) const {
        packer.pack_str(static_cast<uint32_t>(v.size()));
        packer.pack_str_body(v.data(), static_cast<uint32_t>(v.size()));
        return true;
    }
    bool operator()(const Vector2& v) const {
        PackFloats(packer, EXT_VECTOR2, {v.x, v.y});
        return true;
    }
    bool operator()(const Vector3& v) const {
        PackFloats(packer, EXT_VECTOR3, {v.x, v.y, v.z});
        return true;
    }
    bool operator()(const Quaternion& q) const {
        PackFloats(packer, EXT_QUATERNION, {q.x, q.y, q.z, q.w});
        return true;
    }
    bool operator()(const ObjectRef& r) const {
        // An empty handle keeps the default NONE and id 0 and is written without asking the
        // encoder, so it can cross even where no encoder is given. A non-empty handle needs a
        // mapping, and a null encoder counts as having none.
        WireRef wire;
        if (r) {
            std::optional<WireRef> mapped = refs ? refs(r) : std::nullopt;
            if (!mapped) {
                error =
                    "the object '" + r->GetName() + "' cannot cross the network (only players and views can)";
                return false;
            }
            wire = *mapped;
        }
        // The body is the kind byte, then the id in little-endian order: view 7 becomes 02 07 00
        // 00 00.
        char body[OBJECT_EXT_SIZE];
        body[0] = static_cast<char>(wire.kind);
        PutU32(body + 1, static_cast<uint32_t>(wire.id));
        packer.pack_ext(OBJECT_EXT_SIZE, EXT_OBJECT);
        packer.pack_ext_body(body, OBJECT_EXT_SIZE);
        return true;
    }
    bool operator()(const ValueArray& a) const {
        if (NestedTooDeep(depth, error)) return false;
        // The children sit one level further in, so they get depth + 1; passing the same depth on
        // would switch the nesting limit off.
        return PackItems(a, depth + 1);
    }
    bool operator()(const ValueMap& m) const {
        if (NestedTooDeep(depth, error)) return false;
        return PackEntries(m, depth + 1);
    }

    // Takes the children's depth separately from the visitor's own, because PackArray uses it for
    // an outer list that does not count as a level. The header goes out before the items, so a
    // failing item leaves an incomplete array in the packer.
    bool PackItems(const ValueArray& a, int itemDepth) const {
        if (TooManyElements(a.size(), error)) return false;
        packer.pack_array(static_cast<uint32_t>(a.size()));
        for (const Value& v : a) {
            if (!WireCodec::Pack(packer, v, refs, error, itemDepth)) return false;
        }
        return true;
    }
    bool PackEntries(const ValueMap& m, int itemDepth) const {
        if (TooManyElements(m.size(), error)) return false;
        packer.pack_map(static_cast<uint32_t>(m.size()));
        for (const auto& [key, v] : m) {
            // A key is either an int or a string, so the string is read only once the int is ruled
            // out. Both go through the overloads above and get the same wire form as plain values.
            if (const int* number = key.Int())
                (*this)(*number);
            else
                (*this)(*key.String());
            if (!WireCodec::Pack(packer, v, refs, error, itemDepth)) return false;
        }
        return true;
    }
};

// Hands a well-formed Vector2, Vector3 or Quaternion extension to `take`; false for any other extension or
// one of the wrong size.
template <typename Take>
bool ReadMathExt(const msgpack::object_ext& ext, Take&& take) {
    switch (ext.type()) {
        case EXT_VECTOR2: {
            float f[2];
            // The size is checked before `take` is called, so a false result means `take` has not
            // run and the caller's output is unchanged.
            if (!ReadFloats(ext, f)) return false;
            take(Vector2(f[0], f[1]));
            return true;
        }
        case EXT_VECTOR3: {
            float f[3];
            if (!ReadFloats(ext, f)) return false;
            take(Vector3(f[0], f[1], f[2]));
            return true;
        }
        case EXT_QUATERNION: {
            float f[4];
            if (!ReadFloats(ext, f)) return false;
            // The wire order is x, y, z, w but this constructor takes w first, hence f[3] in
            // front.
            take(Quaternion(f[3], f[0], f[1], f[2]));
            return true;
        }
        default:
            return false;
    }
}

// Tries the vector and rotation forms first, then the object handle. A vector of the wrong size
// fails the first step, matches no case in the switch and ends at the shared error below.
std::optional<Value> UnpackExt(const msgpack::object_ext& ext, const WireCodec::RefDecoder& refs,
                               std::string& error) {
    std::optional<Value> math;
    if (ReadMathExt(ext, [&](const auto& v) { math.emplace(v); })) return math;
    switch (ext.type()) {
        case EXT_OBJECT: {
            if (ext.size != OBJECT_EXT_SIZE) break;
            const int8_t kind = static_cast<int8_t>(ext.data()[0]);
            WireRef wire{static_cast<WireRef::Kind>(kind), static_cast<int>(GetU32(ext.data() + 1))};
            // Checked before the decoder, so an empty handle is accepted even where handles are
            // otherwise refused.
            if (wire.kind == WireRef::Kind::NONE) return Value(ObjectRef());
            // The kind byte comes straight from the message and may hold a number the enum does
            // not name; such a kind is reported as malformed and never reaches the decoder.
            if (wire.kind != WireRef::Kind::PLAYER && wire.kind != WireRef::Kind::VIEW) break;
            if (!refs) {
                error = "an object handle is not allowed here";
                return std::nullopt;
            }
            return Value(refs(wire));
        }
        default:
            break;
    }
    error = "unknown or malformed extension value (type " + std::to_string(ext.type()) + ", " +
            std::to_string(ext.size) + " bytes)";
    return std::nullopt;
}

// Appends to `out` without clearing it, and on failure leaves the items read so far. The reserve
// relies on Parse having already limited the element count.
bool UnpackItems(const msgpack::object& array, const WireCodec::RefDecoder& refs, std::string& error,
                 int itemDepth, ValueArray& out) {
    out.reserve(array.via.array.size);
    for (uint32_t i = 0; i < array.via.array.size; ++i) {
        const msgpack::object& item = array.via.array.ptr[i];
        // The common plain items go straight in; the rest take the general road.
        if (item.type == msgpack::type::POSITIVE_INTEGER && item.via.u64 <= static_cast<uint64_t>(INT_MAX)) {
            out.emplace_back(static_cast<int>(item.via.u64));
        } else if (item.type == msgpack::type::STR) {
            out.emplace_back(std::string(item.via.str.ptr, item.via.str.size));
        } else if (item.type == msgpack::type::FLOAT32 || item.type == msgpack::type::FLOAT64) {
            // msgpack keeps both float widths in the f64 member, so one read serves both; a 64-bit
            // value is narrowed to float.
            out.emplace_back(static_cast<float>(item.via.f64));
        } else if (item.type == msgpack::type::EXT &&
                   ReadMathExt(item.via.ext, [&](const auto& v) { out.emplace_back(v); })) {
            // a vector or rotation, built in place
        } else {
            std::optional<Value> v = WireCodec::Unpack(item, refs, error, itemDepth);
            if (!v) return false;
            out.push_back(std::move(*v));
        }
    }
    return true;
}

// Text for error messages only. The last line assumes a non-negative integer, so call it only for
// keys whose type UnpackKey accepts.
std::string DescribeKey(const msgpack::object& key) {
    if (key.type == msgpack::type::STR) return '"' + std::string(key.via.str.ptr, key.via.str.size) + '"';
    if (key.type == msgpack::type::NEGATIVE_INTEGER) return std::to_string(key.via.i64);
    return std::to_string(key.via.u64);
}

// A map key: a string, or an int in the engine's int range.
std::optional<ValueKey> UnpackKey(const msgpack::object& key, std::string& error) {
    switch (key.type) {
        case msgpack::type::STR:
            return ValueKey(std::string_view(key.via.str.ptr, key.via.str.size));
        case msgpack::type::POSITIVE_INTEGER:
            // msgpack integers may be 64 bits wide, so the range is tested before the cast:
            // 2147483647 is accepted, while 2147483648 is refused instead of wrapping to a
            // negative key.
            if (key.via.u64 <= static_cast<uint64_t>(INT_MAX)) return ValueKey(static_cast<int>(key.via.u64));
            break;
        case msgpack::type::NEGATIVE_INTEGER:
            if (key.via.i64 >= static_cast<int64_t>(INT_MIN)) return ValueKey(static_cast<int>(key.via.i64));
            break;
        default:
            error = "a map key is neither an int nor a string";
            return std::nullopt;
    }
    error = "the map key " + DescribeKey(key) + " is outside the int range";
    return std::nullopt;
}

bool UnpackEntries(const msgpack::object& map, const WireCodec::RefDecoder& refs, std::string& error,
                   int itemDepth, ValueMap& out) {
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const msgpack::object_kv& kv = map.via.map.ptr[i];
        std::optional<ValueKey> key = UnpackKey(kv.key, error);
        if (!key) return false;
        std::optional<Value> v = WireCodec::Unpack(kv.val, refs, error, itemDepth);
        if (!v) return false;
        // A key given twice would make the table mean whichever copy a reader kept: refuse it.
        if (!out.try_emplace(std::move(*key), std::move(*v)).second) {
            error = "the map key " + DescribeKey(kv.key) + " appears more than once";
            return false;
        }
    }
    return true;
}

// Strings, raw bytes and extensions stay in the message's buffer instead of being copied into the zone.
bool ReferToBuffer(msgpack::type::object_type, size_t, void*) {
    return true;
}

}  // namespace

// Writes the float 32 tag and then the bits with the highest byte first, as msgpack requires,
// unlike the little-endian floats inside the extensions. 100.0f has the bits 0x42C80000 and
// becomes ca 42 c8 00 00.
void WireCodec::PackFloat(Packer& packer, float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    char raw[5] = {static_cast<char>(0xca)};
    for (int i = 0; i < 4; ++i) raw[1 + i] = static_cast<char>((bits >> (24 - 8 * i)) & 0xFFu);
    packer.pack_bin_body(raw, sizeof raw);  // appends the bytes as they are
}

// The same for eight bytes: 1.0 has the bits 0x3FF0000000000000 and becomes cb 3f f0 followed by
// six zero bytes.
void WireCodec::PackDouble(Packer& packer, double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    char raw[9] = {static_cast<char>(0xcb)};
    for (int i = 0; i < 8; ++i) raw[1 + i] = static_cast<char>((bits >> (56 - 8 * i)) & 0xFFu);
    packer.pack_bin_body(raw, sizeof raw);
}

// Each nested value comes back through here and gets a visitor with its own depth.
bool WireCodec::Pack(Packer& packer, const Value& value, const RefEncoder& refs, std::string& error,
                     int depth) {
    return std::visit(PackVisitor{packer, refs, error, depth}, value.Data());
}

// The mirror of Pack, recursing through UnpackItems and UnpackEntries. Integers outside the int
// range, and wire types without a case such as raw binary, leave the switch and share the error at
// the end.
std::optional<Value> WireCodec::Unpack(const msgpack::object& object, const RefDecoder& refs,
                                       std::string& error, int depth) {
    switch (object.type) {
        case msgpack::type::NIL:
            return Value();
        case msgpack::type::BOOLEAN:
            return Value(object.via.boolean);
        case msgpack::type::POSITIVE_INTEGER:
            if (object.via.u64 > static_cast<uint64_t>(INT_MAX)) break;
            return Value(static_cast<int>(object.via.u64));
        case msgpack::type::NEGATIVE_INTEGER:
            if (object.via.i64 < static_cast<int64_t>(INT_MIN)) break;
            return Value(static_cast<int>(object.via.i64));
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64:
            return Value(static_cast<float>(object.via.f64));
        case msgpack::type::STR:
            return Value(std::string(object.via.str.ptr, object.via.str.size));
        case msgpack::type::EXT:
            return UnpackExt(object.via.ext, refs, error);
        case msgpack::type::ARRAY: {
            ValueArray out;
            // The depth test comes first and short-circuits, so a structure that is too deep is
            // refused before its children are visited, which bounds the recursion.
            if (NestedTooDeep(depth, error) || !UnpackItems(object, refs, error, depth + 1, out))
                return std::nullopt;
            return Value(std::move(out));
        }
        case msgpack::type::MAP: {
            ValueMap out;
            if (NestedTooDeep(depth, error) || !UnpackEntries(object, refs, error, depth + 1, out))
                return std::nullopt;
            return Value(std::move(out));
        }
        default:
            break;
    }
    error = "a value of an unsupported wire type";
    return std::nullopt;
}

bool WireCodec::PackArray(Packer& packer, const ValueArray& values, const RefEncoder& refs,
                          std::string& error) {
    // Calling PackItems directly skips the nesting check for the outer list, and its items start
    // at depth 0. Each argument can therefore hold the full sixteen levels.
    return PackVisitor{packer, refs, error, 0}.PackItems(values, 0);
}

bool WireCodec::PackMap(Packer& packer, const ValueMap& values, const RefEncoder& refs, std::string& error) {
    return PackVisitor{packer, refs, error, 0}.PackEntries(values, 0);
}

std::optional<ValueArray> WireCodec::UnpackArray(const msgpack::object& object, const RefDecoder& refs,
                                                 std::string& error) {
    ValueArray out;
    if (!UnpackArrayInto(object, refs, error, out)) return std::nullopt;
    return out;
}

bool WireCodec::UnpackArrayInto(const msgpack::object& object, const RefDecoder& refs, std::string& error,
                                ValueArray& out) {
    // Clearing comes before the type check, so values from the previous message do not survive a
    // refusal. A failure partway can still leave some new items in `out`; use it only when the
    // result is true.
    out.clear();
    if (object.type != msgpack::type::ARRAY) {
        error = "the values are not an array";
        return false;
    }
    return UnpackItems(object, refs, error, 0, out);
}

std::optional<ValueMap> WireCodec::UnpackMap(const msgpack::object& object, const RefDecoder& refs,
                                             std::string& error) {
    if (object.type != msgpack::type::MAP) {
        error = "the values are not a map";
        return std::nullopt;
    }
    ValueMap out;
    if (!UnpackEntries(object, refs, error, 0, out)) return std::nullopt;
    return out;
}

std::optional<msgpack::object> WireCodec::Parse(const uint8_t* data, size_t size, msgpack::zone& zone,
                                                std::string& error) {
    // Tested before parsing, so an empty or oversized message costs no decoding work.
    if (size == 0 || size > MAX_PACKET_BYTES) {
        error = "a message of " + std::to_string(size) + " bytes";
        return std::nullopt;
    }
    // The limits are, in order: array, map, string, binary, extension and depth. The parser also
    // counts the containers around the values, which MAX_DEPTH does not, so its depth limit is set
    // a little higher.
    const msgpack::unpack_limit limits(MAX_ELEMENTS, MAX_ELEMENTS, MAX_PACKET_BYTES, MAX_PACKET_BYTES,
                                       MAX_PACKET_BYTES, MAX_DEPTH + 4);
    try {
        size_t offset = 0;
        const msgpack::object object = msgpack::unpack(zone, reinterpret_cast<const char*>(data), size,
                                                       offset, ReferToBuffer, nullptr, limits);
        // unpack stops after the first complete object, so a shorter offset means there are more
        // bytes behind it; a message must be exactly one object.
        if (offset != size) {
            error = "trailing bytes after the message";
            return std::nullopt;
        }
        return object;
    } catch (const std::exception& e) {
        error = std::string("undecodable bytes (") + e.what() + ")";
    }
    return std::nullopt;
}

// On failure the sink is dropped together with its partial output, so the caller never gets half
// an array.
std::optional<Bytes> WireCodec::EncodeArray(const ValueArray& values, const RefEncoder& refs,
                                            std::string& error) {
    ByteSink sink;
    Packer packer(sink);
    if (!PackArray(packer, values, refs, error)) return std::nullopt;
    return sink.Take();
}

std::optional<ValueArray> WireCodec::DecodeArray(const Bytes& bytes, const RefDecoder& refs,
                                                 std::string& error) {
    // The zone lives only for this call. That is enough because UnpackArray copies strings into
    // the values it returns, leaving nothing that points into the zone or `bytes`.
    msgpack::zone zone;
    std::optional<msgpack::object> parsed = Parse(bytes.data(), bytes.size(), zone, error);
    if (!parsed) return std::nullopt;
    return UnpackArray(*parsed, refs, error);
}
