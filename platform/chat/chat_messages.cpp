/*
 * Turns lists of chat values into message fields and back, and opens an arriving message far
 * enough to know its operation. The single-value functions go through the list ones, so both share
 * one wire form and one set of checks. A read that fails marks the reader failed, and callers must
 * check that before using the result.
 */
#include "platform/chat/chat_messages.h"

#include <iterator>

namespace {
// Indexed by ChatOp's number, so the order must match the enum; the assert below catches a wrong
// count, not two swapped names.
constexpr const char* OP_NAMES[] = {
    "Connect",      "Disconnect", "Subscribe",      "Unsubscribe",  "Publish",      "SendPrivate",
    "SetStatus",    "AddFriends", "RemoveFriends",  "Connected",    "Disconnected", "Subscribed",
    "Unsubscribed", "Messages",   "PrivateMessage", "StatusUpdate", "Refused"};
static_assert(std::size(OP_NAMES) == static_cast<size_t>(ChatOp::COUNT));
}  // namespace

const char* ChatOpName(ChatOp op) {
    const auto i = static_cast<size_t>(op);
    // A negative op becomes a huge index in the cast, so it gives "?" just as COUNT does.
    return i < std::size(OP_NAMES) ? OP_NAMES[i] : "?";
}

void WriteChatValues(PacketWriter& w, const ValueArray& values) {
    // Chat messages are plain values: no object handle may cross.
    w.Values(values, nullptr);
}

ValueArray ReadChatValues(const PacketReader& r, size_t i, const char* name) {
    ValueArray values;
    ReadChatValuesInto(r, i, name, values);
    return values;
}

void ReadChatValuesInto(const PacketReader& r, size_t i, const char* name, ValueArray& out) {
    out.clear();
    const msgpack::object* array = r.Array(i, name);
    if (array == nullptr || !r.Ok()) return;
    std::string why;
    // Unpacking can stop partway, so the values already read are cleared before the failure is
    // recorded.
    if (!WireCodec::UnpackArrayInto(*array, nullptr, why, out)) {
        out.clear();
        r.Fail(std::string(name) + ": " + why);
    }
}

// Measures by packing the value into a scratch sink. The one-element array that WriteChatValue
// puts around it is not counted.
size_t ChatValueBytes(const Value& value) {
    ByteSink sink(256);
    WireCodec::Packer packer(sink);
    std::string ignored;
    WireCodec::Pack(packer, value, nullptr, ignored);
    return sink.View().size();
}

void WriteChatValue(PacketWriter& w, const Value& value) {
    WriteChatValues(w, ValueArray(1, value));
}

Value ReadChatValue(const PacketReader& r, size_t i, const char* name) {
    ValueArray one = ReadChatValues(r, i, name);
    if (!r.Ok()) return {};
    if (one.size() != 1) {
        r.Fail(std::string(name) + " is not one value");
        return {};
    }
    return std::move(one.front());
}

void ChatSubscribed::Write(PacketWriter& w) const {
    ValueArray flags;
    flags.reserve(results.size());
    for (bool result : results) flags.emplace_back(result);
    w.Strings(channels);
    WriteChatValues(w, flags);
}

void ChatSubscribed::Read(const PacketReader& r) {
    channels = r.Strings(0, "channels");
    const ValueArray flags = ReadChatValues(r, 1, "results");
    if (!r.Ok()) return;
    // Keeps results[i] the answer for channels[i]: three channels with two flags fail the message.
    if (flags.size() != channels.size()) {
        r.Fail("channels and results differ in count");
        return;
    }
    results.clear();
    for (const Value& flag : flags) {
        if (!flag.Is<bool>()) {
            r.Fail("a result is not a bool");
            return;
        }
        results.push_back(flag.GetOr(false));
    }
}

std::optional<ChatPacket> ChatProtocol::Parse(const Bytes& bytes, msgpack::zone& zone, std::string& error) {
    auto parsed = PacketReader::ParseOperation(bytes, zone, error, static_cast<int>(ChatOp::COUNT));
    if (!parsed) return std::nullopt;
    return ChatPacket{static_cast<ChatOp>(parsed->first), parsed->second};
}
