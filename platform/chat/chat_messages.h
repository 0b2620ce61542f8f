#pragma once
// The messages of the chat protocol: one struct per message between a chat client and the service. On the
// wire a message is one msgpack array, its operation first, then its fields; each struct's Write and Read
// sit side by side, so what is written and what is read cannot drift apart. Reading trusts nothing: a
// missing or mistyped field drops the whole message with the reader's reason.

#include <optional>
#include <string>
#include <vector>

#include "platform/chat/chat_types.h"
#include "platform/core/value.h"
#include "platform/net/bytes.h"
#include "platform/net/packet_reader.h"
#include "platform/net/packet_writer.h"

enum class ChatOp {
    // client to service
    CONNECT,
    DISCONNECT,
    SUBSCRIBE,
    UNSUBSCRIBE,
    PUBLISH,
    SEND_PRIVATE,
    SET_STATUS,
    ADD_FRIENDS,
    REMOVE_FRIENDS,
    // service to client
    CONNECTED,
    DISCONNECTED,
    SUBSCRIBED,
    UNSUBSCRIBED,
    MESSAGES,
    PRIVATE_MESSAGE,
    STATUS_UPDATE,
    REFUSED,
    COUNT
};
const char* ChatOpName(ChatOp op);

struct ChatConnectRequest {
    static constexpr ChatOp OP = ChatOp::CONNECT;
    static constexpr size_t FIELDS = 3;
    bool operator==(const ChatConnectRequest&) const = default;
    std::string appId;
    std::string appVersion;
    std::string userId;
    void Write(PacketWriter& w) const { w.String(appId).String(appVersion).String(userId); }
    void Read(const PacketReader& r) {
        appId = r.String(0, "appId");
        appVersion = r.String(1, "appVersion");
        userId = r.String(2, "userId");
    }
};

struct ChatDisconnectRequest {
    static constexpr ChatOp OP = ChatOp::DISCONNECT;
    static constexpr size_t FIELDS = 0;
    bool operator==(const ChatDisconnectRequest&) const = default;
    void Write(PacketWriter&) const {}
    void Read(const PacketReader&) {}
};

struct ChatSubscribeRequest {
    static constexpr ChatOp OP = ChatOp::SUBSCRIBE;
    static constexpr size_t FIELDS = 2;
    bool operator==(const ChatSubscribeRequest&) const = default;
    std::vector<std::string> channels;
    int historyCount = 0;  // past messages to replay; negative: all the channel keeps
    void Write(PacketWriter& w) const { w.Strings(channels).Int(historyCount); }
    void Read(const PacketReader& r) {
        channels = r.Strings(0, "channels");
        historyCount = r.Int(1, "historyCount");
    }
};

// Also the service's answer that channels were left.
template <ChatOp Op>
struct ChatChannelList {
    static constexpr ChatOp OP = Op;
    static constexpr size_t FIELDS = 1;
    bool operator==(const ChatChannelList&) const = default;
    std::vector<std::string> channels;
    void Write(PacketWriter& w) const { w.Strings(channels); }
    void Read(const PacketReader& r) { channels = r.Strings(0, "channels"); }
};
using ChatUnsubscribeRequest = ChatChannelList<ChatOp::UNSUBSCRIBE>;
using ChatUnsubscribed = ChatChannelList<ChatOp::UNSUBSCRIBED>;
using ChatAddFriendsRequest = ChatChannelList<ChatOp::ADD_FRIENDS>;  // the users, in `channels`' place
using ChatRemoveFriendsRequest = ChatChannelList<ChatOp::REMOVE_FRIENDS>;

// One message value as a field: written as an array of one value, read back the same way.
void WriteChatValue(PacketWriter& w, const Value& value);
Value ReadChatValue(const PacketReader& r, size_t i, const char* name);
void WriteChatValues(PacketWriter& w, const ValueArray& values);
ValueArray ReadChatValues(const PacketReader& r, size_t i, const char* name);
// The same into `out`, which keeps its room (emptied when the field cannot be read).
void ReadChatValuesInto(const PacketReader& r, size_t i, const char* name, ValueArray& out);
// The bytes a message value takes on the wire, which the service's size limit counts.
size_t ChatValueBytes(const Value& value);

struct ChatPublishRequest {
    static constexpr ChatOp OP = ChatOp::PUBLISH;
    static constexpr size_t FIELDS = 3;
    bool operator==(const ChatPublishRequest&) const = default;
    std::string channel;
    Value message;
    bool forwardAsWebhook = false;
    void Write(PacketWriter& w) const {
        w.String(channel);
        WriteChatValue(w, message);
        w.Bool(forwardAsWebhook);
    }
    void Read(const PacketReader& r) {
        channel = r.String(0, "channel");
        message = ReadChatValue(r, 1, "message");
        forwardAsWebhook = r.Bool(2, "forwardAsWebhook");
    }
};

struct ChatPrivateRequest {
    static constexpr ChatOp OP = ChatOp::SEND_PRIVATE;
    static constexpr size_t FIELDS = 3;
    bool operator==(const ChatPrivateRequest&) const = default;
    std::string target;
    Value message;
    bool encrypt = false;
    void Write(PacketWriter& w) const {
        w.String(target);
        WriteChatValue(w, message);
        w.Bool(encrypt);
    }
    void Read(const PacketReader& r) {
        target = r.String(0, "target");
        message = ReadChatValue(r, 1, "message");
        encrypt = r.Bool(2, "encrypt");
    }
};

// The request to set one's status, and the service's news of a friend's status.
template <ChatOp Op>
struct ChatStatus {
    static constexpr ChatOp OP = Op;
    static constexpr size_t FIELDS = 4;
    bool operator==(const ChatStatus&) const = default;
    std::string user;  // empty in the request: the service knows who asks
    int status = ChatUserStatus::OFFLINE;
    bool gotMessage = false;
    Value message;
    void Write(PacketWriter& w) const {
        w.String(user).Int(status).Bool(gotMessage);
        WriteChatValue(w, message);
    }
    void Read(const PacketReader& r) {
        user = r.String(0, "user");
        status = r.Int(1, "status");
        gotMessage = r.Bool(2, "gotMessage");
        message = ReadChatValue(r, 3, "message");
    }
};
using ChatSetStatusRequest = ChatStatus<ChatOp::SET_STATUS>;
using ChatStatusUpdate = ChatStatus<ChatOp::STATUS_UPDATE>;

struct ChatConnected {
    static constexpr ChatOp OP = ChatOp::CONNECTED;
    static constexpr size_t FIELDS = 1;
    bool operator==(const ChatConnected&) const = default;
    std::string userId;
    void Write(PacketWriter& w) const { w.String(userId); }
    void Read(const PacketReader& r) { userId = r.String(0, "userId"); }
};

struct ChatDisconnected {
    static constexpr ChatOp OP = ChatOp::DISCONNECTED;
    static constexpr size_t FIELDS = 1;
    bool operator==(const ChatDisconnected&) const = default;
    ChatDisconnectCause cause = ChatDisconnectCause::NONE;
    void Write(PacketWriter& w) const { w.Int(static_cast<int>(cause)); }
    void Read(const PacketReader& r) {
        const int n = r.Int(0, "cause");
        if (r.Ok() && (n < 0 || n >= static_cast<int>(ChatDisconnectCause::COUNT)))
            r.Fail("cause is out of range");
        cause = static_cast<ChatDisconnectCause>(n);
    }
};

struct ChatSubscribed {
    static constexpr ChatOp OP = ChatOp::SUBSCRIBED;
    static constexpr size_t FIELDS = 2;
    bool operator==(const ChatSubscribed&) const = default;
    std::vector<std::string> channels;
    std::vector<bool> results;  // one per channel
    void Write(PacketWriter& w) const;
    void Read(const PacketReader& r);
};

// Messages of a public channel, as published or replayed from its history; each with its true sender.
struct ChatMessages {
    static constexpr ChatOp OP = ChatOp::MESSAGES;
    static constexpr size_t FIELDS = 3;
    bool operator==(const ChatMessages&) const = default;
    std::string channel;
    std::vector<std::string> senders;
    ValueArray messages;
    void Write(PacketWriter& w) const {
        w.String(channel).Strings(senders);
        WriteChatValues(w, messages);
    }
    void Read(const PacketReader& r) {
        channel = r.String(0, "channel");
        r.StringsInto(1, senders, "senders");
        ReadChatValuesInto(r, 2, "messages", messages);
        if (r.Ok() && senders.size() != messages.size()) r.Fail("senders and messages differ in count");
    }
};

// A private message, sent to its target and echoed to its sender.
struct ChatPrivateMessage {
    static constexpr ChatOp OP = ChatOp::PRIVATE_MESSAGE;
    static constexpr size_t FIELDS = 3;
    bool operator==(const ChatPrivateMessage&) const = default;
    std::string sender;
    std::string target;
    Value message;
    void Write(PacketWriter& w) const {
        w.String(sender).String(target);
        WriteChatValue(w, message);
    }
    void Read(const PacketReader& r) {
        sender = r.String(0, "sender");
        target = r.String(1, "target");
        message = ReadChatValue(r, 2, "message");
    }
};

// A request the service did not carry out, and why.
struct ChatRefused {
    static constexpr ChatOp OP = ChatOp::REFUSED;
    static constexpr size_t FIELDS = 2;
    bool operator==(const ChatRefused&) const = default;
    ChatOp request = ChatOp::COUNT;
    std::string reason;
    void Write(PacketWriter& w) const { w.Int(static_cast<int>(request)).String(reason); }
    void Read(const PacketReader& r) {
        const int n = r.Int(0, "request");
        if (r.Ok() && (n < 0 || n >= static_cast<int>(ChatOp::COUNT))) r.Fail("request is out of range");
        request = static_cast<ChatOp>(n);
        reason = r.String(1, "reason");
    }
};

// One message as it arrived: its operation and a reader of the fields after it.
struct ChatPacket {
    ChatOp op = ChatOp::COUNT;
    PacketReader fields;
};

class ChatProtocol {
public:
    // The message as bytes; nothing (and why) when a value in it cannot cross (an object handle).
    template <typename M>
    static std::optional<Bytes> Write(const M& message, std::string& error) {
        PacketWriter w;
        w.Array(M::FIELDS + 1).Int(static_cast<int>(M::OP));
        message.Write(w);
        if (w.Failed()) {
            error = w.Error();
            return std::nullopt;
        }
        return w.Take();
    }
    // Parses a message into `zone` (cleared first); nothing (and why, in `error`) unless it is an array led
    // by a known operation. The packet is valid while `bytes`, `zone` and `error` are.
    static std::optional<ChatPacket> Parse(const Bytes& bytes, msgpack::zone& zone, std::string& error);
    template <typename M>
    static std::optional<M> Read(const ChatPacket& packet) {
        M message;
        if (!ReadInto(packet, message)) return std::nullopt;
        return message;
    }
    // Reads over `message`, so its lists keep their room; false (and `message` partly read) when the
    // packet is malformed.
    template <typename M>
    static bool ReadInto(const ChatPacket& packet, M& message) {
        message.Read(packet.fields);
        return packet.fields.Ok();
    }
};
