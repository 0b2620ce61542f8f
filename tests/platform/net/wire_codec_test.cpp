/*
 * Drives the wire codec from both ends: values are packed to bytes and read back, and hand-written
 * bytes are given to the reader alone. Encode and Decode carry single values for the round-trip
 * and refusal tests, while the argument-list entry points are called directly. The writer and the
 * reader are held to the same limits, so that a value one accepts is not refused by the other.
 * Object handles are the exception to plain round trips, since they need a mapping supplied by the
 * caller. A refusal is expected to come with a message in the error string.
 */
#include "platform/net/wire_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Passes no reference encoder, so a value holding a live object fails here. The check is
// non-fatal: after a failed Pack the test goes on with whatever bytes the sink holds.
Bytes Encode(const Value& value) {
    ByteSink sink;
    WireCodec::Packer packer(sink);
    std::string error;
    EXPECT_TRUE(WireCodec::Pack(packer, value, nullptr, error)) << error;
    return sink.Take();
}

// Works in two steps, as the codec does: Parse turns bytes into a msgpack object, then Unpack
// turns that into a Value. The zone owns the memory of the parsed object, so it is declared first
// and must live until Unpack is done. An empty result means either step refused, and the error
// string tells why.
std::optional<Value> Decode(const Bytes& bytes, std::string& error) {
    msgpack::zone zone;
    std::optional<msgpack::object> parsed = WireCodec::Parse(bytes.data(), bytes.size(), zone, error);
    if (!parsed) return std::nullopt;
    return WireCodec::Unpack(*parsed, nullptr, error);
}

}  // namespace

TEST(WireCodec, EveryPlainValueComesBackAsItWent) {
    // The values sit where a codec easily loses something: whole floats such as 100.0f that could
    // return as ints, the ends of the int range, empty containers and a null reference, which must
    // cross without a mapping. The string is given its length, 18, because the constructor from a
    // bare literal would stop at the embedded zero byte.
    const Value values[] = {
        Value(),
        Value(true),
        Value(-7),
        Value(2147483647),
        Value(1.5f),
        Value(100.0f),
        Value(-0.0f),
        Value(std::string("text with \0 inside", 18)),
        Value(Vector2(1, -2)),
        Value(Vector3(1, 2, 3)),
        Value(Quaternion(0.5f, 0.1f, 0.2f, 0.3f)),
        Value(ObjectRef()),
        Value(ValueArray{Value(1), Value("a"), Value(ValueArray{})}),
        Value(ValueMap{{"Phase", Value(1)}, {"3", Value(ValueMap{{"Team", Value(2)}})}}),
        // A game-state record: actor numbers, negative view ids and string keys in one table; the int 3
        // and the string "3" are different keys.
        Value(ValueMap{
            {"Phase", Value(1)},
            {"TimeLeft", Value(42.5f)},
            {3, Value(ValueMap{{"Team", Value(2)}, {"Items", Value(ValueMap{{"Ammo", Value(30)}})}})},
            {"3", Value("not actor 3")},
            {-1001, Value(75.0f)},
            {0, Value(false)},
            {2147483647, Value()},
            {-2147483647 - 1, Value(ValueArray{})}}),
        Value(ValueMap{{7, Value(ValueMap{{8, Value(ValueMap{{-9, Value(true)}})}})}}),
    };
    for (const Value& v : values) {
        SCOPED_TRACE(v.ToString());
        std::string error;
        const std::optional<Value> back = Decode(Encode(v), error);
        // Fatal on purpose, because the lines below dereference the result.
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, v);
        // Type is compared as well as value, so that a float read back as an int is caught even if
        // equality were to treat the two as the same.
        EXPECT_EQ(back->Type(), v.Type());
    }
    // The same values as one argument list, which is read item by item.
    std::string error;
    const std::optional<Bytes> list =
        WireCodec::EncodeArray(ValueArray(std::begin(values), std::end(values)), nullptr, error);
    ASSERT_TRUE(list) << error;
    const std::optional<ValueArray> items = WireCodec::DecodeArray(*list, nullptr, error);
    ASSERT_TRUE(items) << error;
    // Must stop the test on a mismatch, since the loop indexes both sequences with one counter.
    ASSERT_EQ(items->size(), std::size(values));
    for (size_t i = 0; i < items->size(); ++i) {
        SCOPED_TRACE(values[i].ToString());
        EXPECT_EQ((*items)[i], values[i]);
        EXPECT_EQ((*items)[i].Type(), values[i].Type());
    }
}

// Each shape is built twice, once as a Value for Pack and once as raw bytes for the reader,
// because the codec's own writer cannot produce the oversized input the reader has to refuse. Both
// sides must then give the same verdict.
TEST(WireCodec, TheWriterRefusesExactlyWhatTheReaderRefuses) {
    // Tables of `entries` ints nested `depth` deep (the outermost counted), or as arrays; written by the
    // codec, and written raw (a plain msgpack packer) to see what the reader makes of the same bytes.
    struct Case {
        const char* name;
        size_t entries;
        // Counts container levels, not the int inside: depth 1 is a single flat table or array.
        int depth;
        bool accepted;
    };
    const Case cases[] = {
        {"as many entries as allowed", WireCodec::MAX_ELEMENTS, 1, true},
        {"one entry too many", WireCodec::MAX_ELEMENTS + 1, 1, false},
        {"as deep as allowed", 1, WireCodec::MAX_DEPTH, true},
        {"one level too deep", 1, WireCodec::MAX_DEPTH + 1, false},
        {"far too deep", 1, WireCodec::MAX_DEPTH + 3, false},
    };
    for (const bool asArrays : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (asArrays ? ", arrays" : ", tables"));
            ByteSink rawSink;
            WireCodec::Packer raw(rawSink);
            // Writes the outer headers from the outside in. With depth 3 this gives the one-entry
            // tables keyed -1 and -2, and the innermost table follows below.
            for (int level = 1; level < c.depth; ++level) {
                if (asArrays) {
                    raw.pack_array(1);
                } else {
                    raw.pack_map(1);
                    raw.pack_int(-level);
                }
            }
            Value value;
            if (asArrays) {
                raw.pack_array(static_cast<uint32_t>(c.entries));
                value = Value(ValueArray(c.entries, Value(1)));
            } else {
                raw.pack_map(static_cast<uint32_t>(c.entries));
                ValueMap wide;
                // Keys start at -5, so wide tables mix negative and positive keys. The raw loop
                // below must use the same keys in ascending order, or the byte comparison at the
                // end fails.
                for (size_t i = 0; i < c.entries; ++i) wide.emplace(static_cast<int>(i) - 5, Value(1));
                value = Value(std::move(wide));
            }
            for (size_t i = 0; i < c.entries; ++i) {
                if (!asArrays) raw.pack_int(static_cast<int>(i) - 5);
                raw.pack_int(1);
            }
            // Wraps from the inside out, hence the countdown: with depth 3 the innermost table
            // goes under -2 and that one under -1, which matches the order of the raw headers.
            for (int level = c.depth - 1; level >= 1; --level) {
                value = asArrays ? Value(ValueArray{std::move(value)})
                                 : Value(ValueMap{{-level, std::move(value)}});
            }

            ByteSink sink;
            WireCodec::Packer packer(sink);
            std::string writeError;
            EXPECT_EQ(WireCodec::Pack(packer, value, nullptr, writeError), c.accepted);
            // An error text must be present exactly when packing was refused; success leaves the
            // string empty.
            EXPECT_EQ(writeError.empty(), c.accepted) << writeError;
            std::string readError;
            const Bytes rawBytes = rawSink.Take();
            const std::optional<Value> back = Decode(rawBytes, readError);
            EXPECT_EQ(back.has_value(), c.accepted) << readError;
            if (back) {
                EXPECT_EQ(*back, value);
                EXPECT_EQ(sink.Take(), rawBytes) << "the codec writes what a plain packer does";
            }
        }
    }
}

TEST(WireCodec, ValuesCarriedInAListOrTableCountTheirDepthFromThemselves) {
    // Remote-call arguments and properties: the list or table that carries the values is not a level.
    Value deepest(1);
    // Wraps the int 1 in MAX_DEPTH arrays, the deepest value that is still accepted. One more
    // array around it makes tooDeep.
    for (int level = 1; level <= WireCodec::MAX_DEPTH; ++level) deepest = Value(ValueArray{deepest});
    const Value tooDeep(ValueArray{deepest});
    std::string error;
    // If the argument list counted as a level, deepest would be one level over the limit here and
    // be refused.
    const std::optional<Bytes> arguments = WireCodec::EncodeArray({deepest, Value(2)}, nullptr, error);
    ASSERT_TRUE(arguments) << error;
    const std::optional<ValueArray> back = WireCodec::DecodeArray(*arguments, nullptr, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ((*back)[0], deepest);
    // The bad value stands second, so a good first item does not carry the list through.
    EXPECT_FALSE(WireCodec::EncodeArray({Value(2), tooDeep}, nullptr, error));
    EXPECT_NE(error.find("nested more than 16 deep"), std::string::npos) << error;

    for (const auto& [value, accepted] : {std::pair{deepest, true}, std::pair{tooDeep, false}}) {
        ByteSink sink;
        WireCodec::Packer packer(sink);
        EXPECT_EQ(WireCodec::PackMap(packer, ValueMap{{"deep", value}}, nullptr, error), accepted);
        // A refused table leaves nothing worth reading back.
        if (!accepted) continue;
        msgpack::zone zone;
        const Bytes bytes = sink.Take();
        const std::optional<msgpack::object> parsed =
            WireCodec::Parse(bytes.data(), bytes.size(), zone, error);
        ASSERT_TRUE(parsed) << error;
        const std::optional<ValueMap> table = WireCodec::UnpackMap(*parsed, nullptr, error);
        ASSERT_TRUE(table) << error;
        EXPECT_EQ(table->at("deep"), value);
    }
}

TEST(WireCodec, HandlesCrossOnlyThroughTheMappingGiven) {
    Object thing("thing");
    ByteSink sink;
    WireCodec::Packer packer(sink);
    std::string error;
    // Without an encoder a live object is refused, unlike the null reference in the round-trip
    // test.
    EXPECT_FALSE(WireCodec::Pack(packer, Value(ObjectRef(&thing)), nullptr, error));
    EXPECT_NE(error.find("'thing' cannot cross"), std::string::npos);

    // Ignores the object and answers player 3 for whatever it is given, so the id seen by the
    // decoder can only have come through the bytes.
    const WireCodec::RefEncoder asPlayer = [](const ObjectRef&) { return WireRef{WireRef::Kind::PLAYER, 3}; };
    const std::optional<Bytes> bytes = WireCodec::EncodeArray({Value(ObjectRef(&thing))}, asPlayer, error);
    ASSERT_TRUE(bytes);
    // Starts at 0, which differs from the expected 3, so the check below also proves that the
    // decoder was called.
    int askedFor = 0;
    const WireCodec::RefDecoder decoder = [&](const WireRef& wire) {
        askedFor = wire.id;
        return ObjectRef(&thing);
    };
    const std::optional<ValueArray> back = WireCodec::DecodeArray(*bytes, decoder, error);
    ASSERT_TRUE(back);
    EXPECT_EQ(askedFor, 3);
    EXPECT_EQ((*back)[0], Value(ObjectRef(&thing)));
    EXPECT_FALSE(WireCodec::DecodeArray(*bytes, nullptr, error)) << "no decoder: handles are refused";
}

TEST(WireCodec, MalformedBytesAreRefusedWithAReason) {
    // Far past the depth limit, yet well formed: the int at the end completes the innermost array,
    // so depth is the only ground for refusal.
    Bytes deep;
    for (int i = 0; i < 40; ++i) deep.push_back(0x91);  // arrays nested 40 deep
    deep.push_back(0x01);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Some entries break the msgpack format, others are valid msgpack that no Value can hold, such
    // as wide ints, raw bytes or keys that are neither int nor string. Repeated keys are judged by
    // value: 5 written in two encodings is still one key given twice.
    const Case cases[] = {
        {"empty", {}},
        {"truncated string", {0xa5, 'a', 'b'}},
        {"trailing bytes", {0x01, 0x02}},
        {"never-used byte", {0xc1}},
        {"array claiming four billion elements", {0xdd, 0xff, 0xff, 0xff, 0xff}},
        {"too deep", deep},
        {"int beyond 32 bits", {0xcf, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"negative int beyond 32 bits", {0xd3, 0xff, 0xff, 0xff, 0xfe, 0, 0, 0, 0}},
        {"map key beyond 32 bits", {0x81, 0xcf, 0, 0, 0, 1, 0, 0, 0, 0, 0x01}},
        {"negative map key beyond 32 bits", {0x81, 0xd3, 0xff, 0xff, 0xff, 0xfe, 0, 0, 0, 0, 0x01}},
        {"float map key", {0x81, 0xca, 0x3f, 0x80, 0, 0, 0x01}},
        {"bool map key", {0x81, 0xc3, 0x01}},
        {"nil map key", {0x81, 0xc0, 0x01}},
        {"array map key", {0x81, 0x91, 0x01, 0x01}},
        {"vector map key", {0x81, 0xd7, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}},
        {"string key twice", {0x82, 0xa1, 'a', 0x01, 0xa1, 'a', 0x02}},
        {"int key twice", {0x82, 0x05, 0x01, 0x05, 0x02}},
        {"int key twice in two encodings", {0x82, 0x05, 0x01, 0xd2, 0, 0, 0, 5, 0x02}},
        {"bad value under a good key", {0x81, 0x03, 0xc1}},
        {"vector of the wrong size", {0xd6, 0x02, 0, 0, 0, 0}},
        {"unknown extension", {0xd4, 0x33, 0x00}},
        {"raw bytes", {0xc4, 0x01, 0x00}},
        {"a handle without a decoder", {0xc7, 0x05, 0x04, 0x01, 0x01, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Decode(c.bytes, error));
        // A refusal without a reason would leave whoever reads the log with nothing to go on, so
        // the message is checked for each case.
        EXPECT_FALSE(error.empty());
    }
    // Extensions that are no value, as items of an argument list after a good one.
    const Case items[] = {
        {"vector2 of the wrong size", {0x92, 0x01, 0xd6, 0x01, 0, 0, 0, 0}},
        {"vector3 of the wrong size", {0x92, 0x01, 0xd7, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"quaternion of the wrong size", {0x92, 0x01, 0xd7, 0x03, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"unknown extension", {0x92, 0x01, 0xd4, 0x33, 0x00}},
    };
    for (const Case& c : items) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WireCodec::DecodeArray(c.bytes, nullptr, error));
        EXPECT_NE(error.find("malformed extension"), std::string::npos) << error;
    }
}
