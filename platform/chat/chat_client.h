#pragma once
// The chat client the game calls: it logs in to the chat service, subscribes public channels with their
// history, publishes, sends private messages, pushes its online status and watches friends. Requests go
// out at once; what the service answers is handled, and every listener callback made, only inside
// Service(), which the game calls once per frame. A request the client cannot make now (not connected,
// no service) returns false and sends nothing.
//
// A device's client is a platform piece: `ChatClient::AttachTo(device, service)`, then
// `ChatClient::Current()` on that device; the enabled ChatClientListener behaviours of the device's world
// hear it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/chat/chat_client_listener.h"
#include "platform/chat/chat_service.h"
#include "platform/core/ring_buffer.h"
#include "platform/engine/enabled_listeners.h"

class DeviceContext;

// What the client keeps of a channel: every message it has received there, in order, up to the service's
// history cap (older ones are dropped first, without shifting the rest). `messages[i]` is from `senders[i]`.
struct ChatChannelRecord {
    std::string name;
    bool isPrivate = false;
    RingBuffer<std::string> senders;
    RingBuffer<Value> messages;
};

class ChatClient {
public:
    // `world`: whose enabled ChatClientListener behaviours hear the client; none without one.
    ChatClient(ConnectionProtocol protocol, std::shared_ptr<ChatService> service, World* world);
    ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    // The current device's client (DevicePiece): null, logged once per device, when it has none.
    static ChatClient* Current();
    static ChatClient& AttachTo(DeviceContext& device, std::shared_ptr<ChatService> service,
                                ConnectionProtocol protocol = ConnectionProtocol::UDP);

    // The listener enabled last and still enabled: the one that owns the client's session; null when none.
    const ChatClientListener* NewestListener() const { return listeners.Newest(); }
    ConnectionProtocol TransportProtocol() const { return protocol; }
    // The owner's choice of transport, kept for the next Connect (the in-process service carries all alike).
    void SetTransportProtocol(ConnectionProtocol transport) { protocol = transport; }

    // Handles what has arrived and makes every callback that is due.
    void Service();

    ChatState State() const { return state; }
    bool CanChat() const { return state == ChatState::CONNECTED_TO_FRONT_END; }
    const std::string& UserId() const { return userId; }
    ChatDisconnectCause DisconnectedCause() const { return disconnectedCause; }
    const std::string& FrontendAddress() const { return frontendAddress; }
    const std::string& NameServerAddress() const { return nameServerAddress; }
    DebugLevel DebugOut = DebugLevel::ERROR;  // the callbacks' DebugReturn passes lines up to this level

    bool Connect(const std::string& appId, const std::string& appVersion,
                 const ChatAuthenticationValues& auth);
    void Disconnect(ChatDisconnectCause cause = ChatDisconnectCause::DISCONNECT_BY_CLIENT_LOGIC);

    // `messagesFromHistory`: past messages of each channel to replay after the subscription (negative: all
    // the service keeps; 0: none).
    bool Subscribe(const std::vector<std::string>& channels, int messagesFromHistory = 0);
    bool Unsubscribe(const std::vector<std::string>& channels);
    bool PublishMessage(const std::string& channelName, const Value& message, bool forwardAsWebhook = false);
    bool SendPrivateMessage(const std::string& target, const Value& message, bool encrypt = false);
    bool SetOnlineStatus(int status);
    bool SetOnlineStatus(int status, const Value& message, bool skipMessage = false);
    bool AddFriends(const std::vector<std::string>& users);
    bool RemoveFriends(const std::vector<std::string>& users);

    // The name of the private channel with `user`, as this client knows it.
    std::string GetPrivateChannelNameByUser(const std::string& user) const;
    // The channels the client holds (public ones it is subscribed to, private ones it has messages in).
    const ChatChannelRecord* PublicChannel(const std::string& name) const;
    const ChatChannelRecord* PrivateChannel(const std::string& name) const;
    bool TryGetPrivateChannelByUser(const std::string& user, const ChatChannelRecord*& channel) const;

private:
    template <typename M>
    bool Send(const M& message);
    void SetState(ChatState next);
    // A call every enabled listener hears.
    using ListenerCall = std::function<void(ChatClientListener&)>;
    // A private message as it waits for the next Service(), with the channel it is kept in.
    struct PrivateDelivery {
        ChatPrivateMessage message;
        std::string channel;
    };
    // What waits for the next Service(): a call, or messages, which are kept in their channel just before
    // the listeners hear them (with or without listeners), so what the client keeps of a channel holds
    // exactly the messages already called back. Messages wait as they were read, with no closure around
    // them.
    using Pending = std::variant<ListenerCall, ChatMessages, PrivateDelivery>;

    // Queues a callback for the next Service().
    void Later(ListenerCall call);
    void Deliver(const ListenerCall& call);
    void Deliver(const ChatMessages& m);
    void Deliver(const PrivateDelivery& d);
    // Keeps a handled message for its storage, which the next message read over it reuses.
    void Spare(ChatMessages&& m);
    static constexpr size_t MAX_SPARE_MESSAGES = 64;
    void Debug(DebugLevel level, const std::string& message);
    void Handle(const Bytes& bytes);
    void Disconnected(ChatDisconnectCause cause);
    static void Append(ChatChannelRecord& channel, const std::string& sender, const Value& message,
                       size_t cap);

    ConnectionProtocol protocol;
    std::shared_ptr<ChatService> service;
    int connection = 0;
    ChatState state = ChatState::UNINITIALIZED;
    std::string userId;
    ChatDisconnectCause disconnectedCause = ChatDisconnectCause::NONE;
    std::string frontendAddress;
    std::string nameServerAddress;
    std::map<std::string, ChatChannelRecord> publicChannels;
    std::map<std::string, ChatChannelRecord> privateChannels;
    std::vector<Pending> pending;                // callbacks for the next Service()
    std::vector<ChatMessages> spareMessages;     // handled, kept for their storage
    std::vector<ChatService::Shared> collected;  // kept for its capacity
    msgpack::zone parseZone;
    EnabledListeners<ChatClientListener> listeners;
};
