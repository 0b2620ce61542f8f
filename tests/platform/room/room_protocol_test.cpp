/*
 * Checks the wire format of the room messages in both directions. Samples supplies filled-in
 * messages, and ForEachSample hands them one at a time, with their concrete types, to tests that
 * encode, parse, read and compare them. Other tests spoil the bytes, through Damaged or by writing
 * them by hand with PacketWriter, and match the text of the refusal that Refusal returns. The
 * msgpack zone and the error string given to Parse have to stay alive for as long as the packet is
 * being read, so the helpers and tests declare them first.
 */
#include "platform/room/room_protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

namespace {

// One filled-in message of every kind, each field set to something other than its default.
auto Samples() {
    const ValueMap props{{"map", Value("MPMap2")}, {"n", Value(3)}};
    const PlayerRecord ana{1, "Ana", "user-1", props};
    const PlayerRecord ben{2, "Ben", "user-2", {}};
    // This call and the stream after it are used twice below, bare as requests and nested in the
    // relayed events, so both layouts are tested with equal contents.
    const RpcRequest call{5, "Hit", RpcTarget::OTHERS_BUFFERED,
                          2, 12.5,  WireValues{{Value(7), Value("rifle"), Value(Vector3(1, 2, 3))}, nullptr}};
    const StreamRequest stream{1001, 3.25, WireValues{{Value(1.5f), Value(Quaternion(1, 0, 0, 0))}, nullptr}};
    return std::make_tuple(
        ConnectRequest{"1.0", "eu", "Ana"}, JoinLobbyRequest{"default"}, LeaveLobbyRequest{},
        CreateRoomRequest{"alpha", 4, false, true, props, {"map"}, "abc1", true, "lobby", props},
        JoinRoomRequest{"alpha", "abc1", props}, LeaveRoomRequest{}, SetRoomRequest{props, 6, 0, 1},
        SetPlayerRequest{props, "Ana2"}, SetMasterRequest{2}, call, stream, LoadLevelRequest{"Arena"},
        PingRequest{1.75}, ConnectedEvent{"user-1"}, JoinedLobbyEvent{}, LeftLobbyEvent{},
        RoomListEvent{{RoomInfo{"alpha", 2, 4, true, props, false}, RoomInfo{"beta", 0, 0, false, {}, true}}},
        CreateFailedEvent{RoomError::ALREADY_EXISTS, "taken"}, JoinFailedEvent{RoomError::WRONG_SECRET, "no"},
        JoinedRoomEvent{true, RoomRecord{"alpha", 4, true, false, props, {"map"}, "Arena", 2}, 1, {ana, ben}},
        LeftRoomEvent{}, PlayerEnteredEvent{ben}, PlayerLeftEvent{2, 1}, MasterChangedEvent{2},
        RoomChangedEvent{props, 8, false, true}, PlayerChangedEvent{2, props, "Ben2"}, RpcCallEvent{3, call},
        StreamDataEvent{4, stream}, LevelEvent{"Arena"}, PongEvent{1.75},
        DisconnectedEvent{DisconnectCause::INVALID_REGION});
}

// Builds a fresh tuple for each use, and the comma fold calls `fn` on its elements from left to
// right. `fn` must be generic, because it receives a different message type on each call.
template <typename Fn>
void ForEachSample(Fn&& fn) {
    std::apply([&](const auto&... m) { (fn(m), ...); }, Samples());
}

// A message read back holds its values parsed; decoding them makes it writable again.
void DecodeValues(WireValues& v) {
    std::string error;
    // Values that fail to unpack become an empty array, so the failure shows up as a mismatch in
    // the comparison that follows.
    if (v.parsed != nullptr)
        v.values = WireCodec::UnpackArray(*v.parsed, nullptr, error).value_or(ValueArray{});
}
template <typename M>
void DecodeValues(M& m) {
    // Picks the payload by the member the message has, and leaves messages with none of these
    // members untouched. A relayed event goes through `request` and comes back here for the call
    // or stream inside, whose WireValues then reach the overload above.
    if constexpr (requires { m.args; }) DecodeValues(m.args);
    if constexpr (requires { m.contents; }) DecodeValues(m.contents);
    if constexpr (requires { m.request; }) DecodeValues(m.request);
}

// Uses EXPECT because the function returns a value, which gtest's ASSERT macros do not allow. A
// failed write therefore yields empty bytes and the test goes on.
Bytes Encode(const auto& message) {
    std::string error;
    std::optional<Bytes> bytes = RoomProtocol::Write(message, error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or(Bytes{});
}

// Reads `bytes` as an M; the reason of a refusal, or "" when it was read.
template <typename M>
std::string Refusal(const Bytes& bytes) {
    // `error` is handed only to Parse, yet the reason of a failed Read is taken from it too, so
    // both it and the zone must outlive the packet.
    msgpack::zone zone;
    std::string error;
    const std::optional<RoomPacket> packet = RoomProtocol::Parse(bytes, zone, error);
    if (!packet) return error;
    EXPECT_EQ(packet->op, M::OP);
    return RoomProtocol::Read<M>(*packet) ? "" : error;
}

// The message's fields as the writer would write them, but cut before field `cut`, or with field `bad` of
// the wrong type (nil, which no field accepts).
struct Damage {
    // SIZE_MAX stands for no damage, since no field index reaches it.
    size_t cut = SIZE_MAX;
    size_t bad = SIZE_MAX;
};
// Visits the fields twice, because a msgpack array states its length before its elements: once to
// count, once to write. The length must agree with what follows, or the bytes would be malformed
// instead of one field short. With three fields and cut = 1 the header says 2, for the operation
// and the first field, and the reader misses field 2. A `bad` field keeps its place, so the length
// stays the same.
template <typename M>
Bytes Damaged(const M& message, Damage damage) {
    room_wire::CountFields count;
    room_wire::VisitFields(message, count);
    PacketWriter w;
    w.Array(std::min(count.count, damage.cut) + 1).Int(static_cast<int>(M::OP));
    const WireCodec::RefEncoder noHandles;
    room_wire::WriteFields write(w, noHandles);
    size_t index = 0;
    auto io = [&](const char* name, const auto& field) {
        if (index < damage.cut) {
            if (index == damage.bad)
                w.Raw({0xc0});
            else
                write(name, field);
        }
        // Advances for fields that are cut as well, so that `index` stays the position in the full
        // message.
        ++index;
    };
    room_wire::VisitFields(message, io);
    return w.Take();
}

// Counts through the same visitor as the writer, so a field added to VisitFields is damaged by the
// tests without any change here.
template <typename M>
size_t FieldCount(const M& message) {
    room_wire::CountFields count;
    room_wire::VisitFields(message, count);
    return count.count;
}

}  // namespace

TEST(RoomProtocol, EveryMessageComesBackAsItWent) {
    ForEachSample([](const auto& sent) {
        using M = std::remove_cvref_t<decltype(sent)>;
        SCOPED_TRACE(RoomOpName(M::OP));
        const Bytes bytes = Encode(sent);
        msgpack::zone zone;
        std::string error;
        const std::optional<RoomPacket> packet = RoomProtocol::Parse(bytes, zone, error);
        // ASSERT leaves only this lambda call, so the remaining samples are still tested.
        ASSERT_TRUE(packet) << error;
        EXPECT_EQ(packet->op, M::OP);
        std::optional<M> read = RoomProtocol::Read<M>(*packet);
        ASSERT_TRUE(read) << error;
        // Must come before the comparison and the second Encode, which both work on decoded
        // values.
        DecodeValues(*read);
        EXPECT_TRUE(*read == sent) << "every field survives the trip";
        EXPECT_EQ(Encode(*read), bytes);
    });
}

TEST(RoomProtocol, AMissingOrMistypedFieldOfAnyMessageIsRefusedAndNamed) {
    ForEachSample([](const auto& sent) {
        using M = std::remove_cvref_t<decltype(sent)>;
        // `k` counts from 0 and the refusal from 1, so k = 0 has to be reported as field 1. A
        // message without fields skips the loop and gets only the undamaged check at the end.
        for (size_t k = 0; k < FieldCount(sent); ++k) {
            SCOPED_TRACE(std::string(RoomOpName(M::OP)) + " field " + std::to_string(k + 1));
            // The space and bracket after the number keep a report about field 10 from passing as
            // one about field 1.
            const std::string field = "field " + std::to_string(k + 1) + " (";
            const std::string truncated = Refusal<M>(Damaged(sent, {.cut = k}));
            EXPECT_NE(truncated.find(field), std::string::npos) << truncated;
            EXPECT_NE(truncated.find("is missing"), std::string::npos) << truncated;
            const std::string mistyped = Refusal<M>(Damaged(sent, {.bad = k}));
            EXPECT_NE(mistyped.find(field), std::string::npos) << mistyped;
            EXPECT_NE(mistyped.find("should be"), std::string::npos) << mistyped;
        }
        // The control case: it shows that the refusals above come from the damage and not from the
        // way Damaged writes.
        EXPECT_EQ(Refusal<M>(Damaged(sent, {})), "") << "undamaged, it is read";
    });
}

TEST(RoomProtocol, NestedRecordsAreCheckedFieldByFieldToo) {
    // The call inside a relayed call, with a string for its target actor.
    PacketWriter call;
    // The outer array holds the operation, the sender 3 and the call. The call is an array of its
    // own that begins with its operation, so "two" is its field 4 and the refusal counts within
    // the call, not within the event.
    call.Array(3).Int(static_cast<int>(RoomOp::RPC_CALL)).Int(3);
    call.Array(7).Int(static_cast<int>(RoomOp::RPC)).Int(5).String("Hit").Int(0).String("two").Double(1);
    call.Values({Value(1)}, nullptr);
    EXPECT_NE(Refusal<RpcCallEvent>(call.Take()).find("field 4 (target actor) should be an int"),
              std::string::npos);

    // A nested message of another kind than the field holds.
    PacketWriter other;
    // The header promises a call, but the record that follows is a well-formed stream request, so
    // only its operation number gives it away.
    other.Array(3).Int(static_cast<int>(RoomOp::RPC_CALL)).Int(3);
    room_wire::WriteRecord(other, StreamRequest{5, 1.0, WireValues{}}, nullptr);
    EXPECT_NE(Refusal<RpcCallEvent>(other.Take()).find("another operation"), std::string::npos);

    // A player of a joined room with a number for a user id.
    PacketWriter joined;
    joined.Array(5).Int(static_cast<int>(RoomOp::JOINED_ROOM)).Bool(false);
    room_wire::WriteRecord(joined, RoomRecord{"alpha", 4, true, true, {}, {}, "", 1}, nullptr);
    // A player record carries no operation number, unlike a nested request: its array of four
    // starts at field 1, the actor. The 7 therefore stands at field 3.
    joined.Int(1).Array(1).Array(4).Int(1).String("Ana").Int(7).Map({});
    EXPECT_NE(Refusal<JoinedRoomEvent>(joined.Take()).find("field 3 (user id) should be a string"),
              std::string::npos);
}

TEST(RoomProtocol, FieldsInRangeButNotTogetherAreRefusedWithTheReason) {
    const PlayerRecord one{1, "Ana", "u1", {}};
    const PlayerRecord two{2, "Ben", "u2", {}};
    const RoomRecord room{"alpha", 4, true, true, {}, {}, "", 1};
    // Each spoiled room is a copy of the valid one with a single field changed, so nothing else
    // can be the cause of its refusal.
    RoomRecord tooBig = room;
    tooBig.maxPlayers = MAX_ROOM_PLAYERS + 1;
    RoomRecord masterGone = room;
    masterGone.master = 9;
    // `reason` is computed while the table is being built, and the loop below only compares it.
    // `expected` needs to be just a part of it.
    struct Case {
        const char* name;
        std::string reason;
        const char* expected;
    };
    // Enum values out of range are written by hand through Begin, whose count leaves out the
    // operation; the other field cases encode an ordinary message with bad contents. The last two
    // are raw msgpack: 0x91 0x7f is an array of one element, the integer 127, and 0x01 is a bare
    // integer where an array is needed.
    const Case cases[] = {
        {"cause out of range",
         Refusal<DisconnectedEvent>(RoomProtocol::Begin(RoomOp::DISCONNECTED, 1).Int(99).Take()),
         "field 1 (cause) is out of range"},
        {"target out of range",
         Refusal<RpcRequest>(RoomProtocol::Begin(RoomOp::RPC, 6)
                                 .Int(5)
                                 .String("Hit")
                                 .Int(-1)
                                 .Int(0)
                                 .Double(0)
                                 .Values({}, nullptr)
                                 .Take()),
         "field 3 (target) is out of range"},
        {"error out of range",
         Refusal<JoinFailedEvent>(RoomProtocol::Begin(RoomOp::JOIN_FAILED, 2).Int(42).String("x").Take()),
         "field 1 (error) is out of range"},
        {"a call without a method", Refusal<RpcRequest>(Encode(RpcRequest{5, "", RpcTarget::ALL, 0, 0, {}})),
         "a call without a method"},
        {"a stream of view 0", Refusal<StreamRequest>(Encode(StreamRequest{0, 0, {}})), "view 0"},
        {"a room size too big", Refusal<RoomChangedEvent>(Encode(RoomChangedEvent{{}, 256, true, true})),
         "maximum players out of range"},
        {"a size change below unchanged", Refusal<SetRoomRequest>(Encode(SetRoomRequest{{}, -2, -1, -1})),
         "maximum players out of range"},
        {"a joined room too big", Refusal<JoinedRoomEvent>(Encode(JoinedRoomEvent{false, tooBig, 1, {one}})),
         "maximum players out of range"},
        {"a player without an actor",
         Refusal<PlayerEnteredEvent>(Encode(PlayerEnteredEvent{PlayerRecord{0, "x", "y", {}}})),
         "a player without an actor number"},
        {"a repeated player", Refusal<JoinedRoomEvent>(Encode(JoinedRoomEvent{false, room, 1, {one, one}})),
         "actor 1 is listed twice"},
        {"the joiner missing", Refusal<JoinedRoomEvent>(Encode(JoinedRoomEvent{false, room, 3, {one, two}})),
         "the joiner is not among the players"},
        {"the master missing", Refusal<JoinedRoomEvent>(Encode(JoinedRoomEvent{false, masterGone, 1, {one}})),
         "the master is not among the players"},
        {"a pong that is not a time",
         Refusal<PongEvent>(Encode(PongEvent{std::numeric_limits<double>::quiet_NaN()})), "not a time"},
        {"an unknown operation", Refusal<PongEvent>({0x91, 0x7f}), "no known operation"},
        {"not an array", Refusal<PongEvent>({0x01}), "not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.reason.find(c.expected), std::string::npos) << c.reason;
    }
}

// Relay works on bytes that are already encoded, so its result must equal, byte for byte, the
// event built from the decoded request. A change to the layout of either event that Relay does not
// follow fails here.
TEST(RoomProtocol, ARelayedRequestIsTheEventTheWriterWouldWrite) {
    std::string error;
    const RpcRequest call{5, "Hit", RpcTarget::OTHERS,
                          0, 2.5,   WireValues{{Value(7), Value("rifle"), Value(Vector3(1, 2, 3))}, nullptr}};
    EXPECT_EQ(RoomProtocol::Relay(RoomOp::RPC_CALL, 3, Encode(call)), Encode(RpcCallEvent{3, call}));
    const StreamRequest stream{1001, 2.5, WireValues{{Value(4)}, nullptr}};
    EXPECT_EQ(RoomProtocol::Relay(RoomOp::STREAM_DATA, 4, Encode(stream)),
              Encode(StreamDataEvent{4, stream}));
}

// The same call is refused without an encoder and written with one, so the handle alone decides
// the outcome.
TEST(RoomProtocol, AHandleCrossesOnlyWhereTheWriterMapsIt) {
    Object thing("thing");
    const RpcRequest call{5, "Who", RpcTarget::ALL, 0, 0, WireValues{{Value(ObjectRef(&thing))}, nullptr}};
    std::string error;
    EXPECT_FALSE(RoomProtocol::Write(call, error));
    EXPECT_NE(error.find("'thing' cannot cross"), std::string::npos);
    error.clear();
    EXPECT_FALSE(RoomProtocol::Write(SetPlayerRequest{{{"who", Value(ObjectRef(&thing))}}, ""}, error))
        << "properties never carry handles";
    // Answers player 3 for whatever object it is given; the test asks only whether the call can be
    // written.
    const WireCodec::RefEncoder asPlayer = [](const ObjectRef&) { return WireRef{WireRef::Kind::PLAYER, 3}; };
    EXPECT_TRUE(RoomProtocol::Write(call, error, asPlayer));
}
