/*
 * Round-trips values through the wire codec and feeds it size limits, object handles and malformed
 * input. Encode packs a value into a byte sink; Decode parses bytes into a MessagePack object and
 * unpacks that into a value, so a test can compare both ends or expect an error text. Both helpers
 * pass no handle mapping, which is why the handle test calls the codec directly with its own
 * encoder and decoder. Tables of cases run row by row under a trace label, with a fresh error
 * string for each row.
 */
#include "platform/net/wire_codec.h"

#include <gtest/gtest.h>

namespace {

// A packing failure is reported by EXPECT_TRUE without stopping, so the caller still receives
// whatever bytes reached the sink.
Bytes Encode(const Value& value) {
    ByteSink sink;
    WireCodec::Packer packer(sink);
    std::string error;
    EXPECT_TRUE(WireCodec::Pack(packer, value, nullptr, error)) << error;
    return sink.Take();
}

// The parsed object refers to memory held by the zone, so unpacking has to finish before this
// function returns. An empty result means that either step failed, with the reason left in error.
std::optional<Value> Decode(const Bytes& bytes, std::string& error) {
    msgpack::zone zone;
    std::optional<msgpack::object> parsed = WireCodec::Parse(bytes.data(), bytes.size(), zone, error);
    if (!parsed) return std::nullopt;
    return WireCodec::Unpack(*parsed, nullptr, error);
}

}  // namespace

TEST(WireCodec, EveryPlainValueComesBackAsItWent) {
    // The string passes its length of 18 because a plain literal would end at the embedded zero
    // byte.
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
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, v);
        // A float such as 100.0f must not return as the int 100, so the type is checked apart from
        // equality.
        EXPECT_EQ(back->Type(), v.Type());
    }
}

TEST(WireCodec, TablesHaveTheLimitsOfArrays) {
    struct Case {
        const char* name;
        size_t entries;
        int depth;
        bool accepted;
    };
    const Case cases[] = {
        {"as many entries as allowed", WireCodec::MAX_ELEMENTS, 1, true},
        {"one entry too many", WireCodec::MAX_ELEMENTS + 1, 1, false},
        {"as deep as allowed", 1, WireCodec::MAX_DEPTH, true},
        {"one level too deep", 1, WireCodec::MAX_DEPTH + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueMap wide;
        // Keys start at -5 and rise by one, so no two collide and the table holds exactly
        // c.entries; a large one mixes negative keys, zero and positive keys.
        for (size_t i = 0; i < c.entries; ++i) wide.emplace(static_cast<int>(i) - 5, Value(1));
        Value value(std::move(wide));
        // The wide table is level 1 and each pass wraps one more around it, so a depth of
        // MAX_DEPTH takes MAX_DEPTH - 1 passes.
        for (int level = 1; level < c.depth; ++level) value = Value(ValueMap{{-level, std::move(value)}});
        std::string error;
        // Encode expects packing to succeed for the oversized tables too, so the refusal has to
        // come from decoding.
        const std::optional<Value> back = Decode(Encode(value), error);
        EXPECT_EQ(back.has_value(), c.accepted) << error;
        if (back) {
            EXPECT_EQ(*back, value);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(WireCodec, HandlesCrossOnlyThroughTheMappingGiven) {
    Object thing("thing");
    ByteSink sink;
    WireCodec::Packer packer(sink);
    std::string error;
    EXPECT_FALSE(WireCodec::Pack(packer, Value(ObjectRef(&thing)), nullptr, error));
    EXPECT_NE(error.find("'thing' cannot cross"), std::string::npos);

    const WireCodec::RefEncoder asPlayer = [](const ObjectRef&) { return WireRef{WireRef::Kind::PLAYER, 3}; };
    const std::optional<Bytes> bytes = WireCodec::EncodeArray({Value(ObjectRef(&thing))}, asPlayer, error);
    ASSERT_TRUE(bytes);
    int askedFor = 0;
    // Records the id that arrived, which shows that the encoder's 3 travelled in the bytes rather
    // than the object itself.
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
    Bytes deep;
    // This row relies on MAX_DEPTH being below 40; if the limit is raised, the loop must grow with
    // it.
    for (int i = 0; i < 40; ++i) deep.push_back(0x91);  // arrays nested 40 deep
    deep.push_back(0x01);
    struct Case {
        const char* name;
        Bytes bytes;
    };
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
        EXPECT_FALSE(error.empty());
    }
}
