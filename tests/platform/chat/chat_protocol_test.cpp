/*
 * Checks the wire form of chat messages both ways: what Write() encodes must come back equal, and
 * packets built by hand with wrong contents must be refused with a reason. Parse() turns bytes
 * into a packet with its operation, and Read() then takes that packet's fields into the message
 * type asked for. The two steps leave their reasons in different places, which the helpers here
 * fold into one string.
 */
#include "platform/chat/chat_messages.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// One filled-in message of every kind, each field set to something other than its default.
auto Samples() {
    const Value rich(ValueMap{{"text", Value("hi")}, {"n", Value(3)}});
    // Listed by hand, so a new kind of message is round-tripped only once it is added here.
    return std::make_tuple(
        ChatConnectRequest{"app", "1.0", "ana"}, ChatDisconnectRequest{},
        ChatSubscribeRequest{{"a", "b"}, 10}, ChatUnsubscribeRequest{{"a"}},
        ChatAddFriendsRequest{{"ben", "cleo"}}, ChatRemoveFriendsRequest{{"ben"}},
        ChatPublishRequest{"arena", rich, true}, ChatPrivateRequest{"ben", Value("psst"), true},
        ChatSetStatusRequest{"", 3, true, Value("away")}, ChatStatusUpdate{"ben", 2, false, Value()},
        ChatConnected{"ana"}, ChatDisconnected{ChatDisconnectCause::USER_ID_IN_USE},
        ChatSubscribed{{"a", "b"}, {true, false}}, ChatUnsubscribed{{"a", "b"}},
        ChatMessages{"arena", {"ana", "ben"}, {Value("x"), Value(4.5f)}},
        ChatPrivateMessage{"ana", "ben", Value(Vector3(1, 2, 3))}, ChatRefused{ChatOp::PUBLISH, "too fast"});
}

template <typename M>
std::optional<M> RoundTrip(const M& message, std::string& error) {
    std::optional<Bytes> bytes = ChatProtocol::Write(message, error);
    if (!bytes) return std::nullopt;
    // Owns the memory of the unpacked msgpack objects, so it must outlive the packet. Being
    // declared first, it is destroyed last.
    msgpack::zone zone;
    const std::optional<ChatPacket> packet = ChatProtocol::Parse(*bytes, zone, error);
    if (!packet) return std::nullopt;
    EXPECT_EQ(packet->op, M::OP);
    std::optional<M> read = ChatProtocol::Read<M>(*packet);
    // Read() leaves its reason in the packet's fields, so it is copied out before the packet goes
    // away.
    if (!read) error = packet->fields.Error();
    return read;
}

TEST(ChatProtocol, EveryMessageReadsBackAsWritten) {
    std::apply(
        [](const auto&... m) {
            // ASSERT_TRUE returns from this lambda alone, so one failing kind does not keep the
            // others from being checked.
            auto check = [](const auto& message) {
                SCOPED_TRACE(ChatOpName(std::decay_t<decltype(message)>::OP));
                std::string error;
                const auto read = RoundTrip(message, error);
                ASSERT_TRUE(read) << error;
                EXPECT_TRUE(*read == message);
            };
            (check(m), ...);
        },
        Samples());
}

// Writes the operation and then raw fields, as a faulty or hostile peer might.
template <typename M>
std::string Refusal(const std::function<void(PacketWriter&)>& fields, size_t count) {
    PacketWriter w;
    // The operation is itself an item, so three fields make an array of 4. count must equal the
    // items the callback writes, with a nested list counting as one.
    w.Array(count + 1).Int(static_cast<int>(M::OP));
    fields(w);
    const Bytes bytes = w.Take();
    msgpack::zone zone;
    std::string error;
    const std::optional<ChatPacket> packet = ChatProtocol::Parse(bytes, zone, error);
    if (!packet) return error;
    // An empty result means the packet was accepted. A search for a reason then finds nothing,
    // which fails the test.
    return ChatProtocol::Read<M>(*packet) ? "" : packet->fields.Error();
}

TEST(ChatProtocol, MessagesThatDoNotHoldTogetherAreRefusedWithAReason) {
    EXPECT_NE(Refusal<ChatMessages>(
                  [](PacketWriter& w) {
                      w.String("arena").Strings({"ana", "ben"});
                      WriteChatValues(w, {Value("only one")});
                  },
                  3)
                  .find("senders and messages differ in count"),
              std::string::npos);
    EXPECT_NE(Refusal<ChatSubscribed>(
                  [](PacketWriter& w) {
                      w.Strings({"a"});
                      WriteChatValues(w, {Value(1)});
                  },
                  2)
                  .find("a result is not a bool"),
              std::string::npos);
    EXPECT_NE(Refusal<ChatSubscribed>(
                  [](PacketWriter& w) {
                      w.Strings({"a", "b"});
                      WriteChatValues(w, {Value(true)});
                  },
                  2)
                  .find("channels and results differ in count"),
              std::string::npos);
    // 99 lies above the known causes and the -1 below lies under the operations, so both ends of
    // an enum range are tried.
    EXPECT_NE(Refusal<ChatDisconnected>([](PacketWriter& w) { w.Int(99); }, 1).find("out of range"),
              std::string::npos);
    EXPECT_NE(Refusal<ChatRefused>([](PacketWriter& w) { w.Int(-1).String("x"); }, 2).find("out of range"),
              std::string::npos);
    // A bare integer stands where the published value belongs. Any reason will do here, as long as
    // there is one.
    EXPECT_NE(Refusal<ChatPublishRequest>([](PacketWriter& w) { w.String("arena").Int(1).Bool(false); }, 3),
              "");
    EXPECT_NE(Refusal<ChatPrivateRequest>(
                  [](PacketWriter& w) {
                      w.String("ben");
                      WriteChatValues(w, {Value(1), Value(2)});
                      w.Bool(false);
                  },
                  3)
                  .find("is not one value"),
              std::string::npos);
}

TEST(ChatProtocol, AValuesSizeIsWhatItTakesOnTheWire) {
    // msgpack puts one header byte before a string of up to 31 bytes and two from 32 on, so 31
    // letters take 32 bytes but 32 take 34. The header alone makes the empty string 1.
    EXPECT_EQ(ChatValueBytes(Value("")), 1u);
    EXPECT_EQ(ChatValueBytes(Value(std::string(31, 'a'))), 32u);
    EXPECT_EQ(ChatValueBytes(Value(std::string(32, 'a'))), 34u);
}

}  // namespace
