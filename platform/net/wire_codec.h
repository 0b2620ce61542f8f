#pragma once
// Values as they cross the realtime services: msgpack with the engine's own types as extensions. Decoding
// never trusts the bytes: sizes, nesting and types are checked, and a bad value is refused with a reason.
//
// Wire forms: none, bool, int, float, string, array and map are msgpack's own (a map's keys are ints or
// strings, each key once; anything else is refused); Vector2,
// Vector3 and Quaternion are extensions of 2, 3 and 4 little-endian floats (x, y, z, w); an object handle
// crosses only as a player (actor number) or a networked view (view id), or as an empty handle.

#include <msgpack.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "platform/net/bytes.h"

// An object handle in its wire form.
struct WireRef {
    enum class Kind : int8_t { NONE = 0, PLAYER = 1, VIEW = 2 };
    Kind kind = Kind::NONE;
    int id = 0;
};

class WireCodec {
public:
    using Packer = msgpack::packer<ByteSink>;
    // Maps a handle to its wire form; nothing when the handle cannot cross. Null: no handle may cross.
    using RefEncoder = std::function<std::optional<WireRef>(const ObjectRef&)>;
    // Maps a wire form back to a handle on the receiving side. Null: handles are refused.
    using RefDecoder = std::function<ObjectRef(const WireRef&)>;

    static constexpr size_t MAX_PACKET_BYTES = 256 * 1024;
    // Arrays and tables nested in one value, the value itself counted; the argument list or property table
    // that carries values does not count. The writer refuses what the reader would, so nothing is sent that
    // every receiver drops.
    static constexpr int MAX_DEPTH = 16;
    static constexpr size_t MAX_ELEMENTS = 4096;  // per array or map

    // msgpack's own float packers write whole-numbered floats as integers, which would turn a float 100 into
    // an int on the other side; these always write the float formats.
    static void PackFloat(Packer& packer, float value);
    static void PackDouble(Packer& packer, double value);

    // Writes the value; false (and a reason) when it holds something that cannot cross or that a reader
    // refuses: arrays or tables nested deeper than MAX_DEPTH (`depth`: those around the value within the one
    // being written), or one of more than MAX_ELEMENTS.
    static bool Pack(Packer& packer, const Value& value, const RefEncoder& refs, std::string& error,
                     int depth = 0);
    // Writes the values as one array, or the table, each value counted from its own depth 0.
    static bool PackArray(Packer& packer, const ValueArray& values, const RefEncoder& refs,
                          std::string& error);
    static bool PackMap(Packer& packer, const ValueMap& values, const RefEncoder& refs, std::string& error);
    // Reads a value written by Pack; nothing (and a reason) when the object is not one.
    static std::optional<Value> Unpack(const msgpack::object& object, const RefDecoder& refs,
                                       std::string& error, int depth = 0);
    // Reads an array written by PackArray straight into a value array, or a table written by PackMap.
    static std::optional<ValueArray> UnpackArray(const msgpack::object& object, const RefDecoder& refs,
                                                 std::string& error);
    // The same into `out` (emptied first), whose capacity a caller can keep from one message to the next.
    static bool UnpackArrayInto(const msgpack::object& object, const RefDecoder& refs, std::string& error,
                                ValueArray& out);
    static std::optional<ValueMap> UnpackMap(const msgpack::object& object, const RefDecoder& refs,
                                             std::string& error);

    // Parses one whole message with the size limits above into `zone`, which the caller clears and reuses
    // (so a message costs no allocation of its own); strings and extensions point into `data`, which must
    // outlive the object. Nothing (and a reason) when the bytes are malformed.
    static std::optional<msgpack::object> Parse(const uint8_t* data, size_t size, msgpack::zone& zone,
                                                std::string& error);

    // A value array as a self-contained blob (remote call arguments, stream contents).
    static std::optional<Bytes> EncodeArray(const ValueArray& values, const RefEncoder& refs,
                                            std::string& error);
    static std::optional<ValueArray> DecodeArray(const Bytes& bytes, const RefDecoder& refs,
                                                 std::string& error);
};
