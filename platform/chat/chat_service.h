#pragma once
// The chat service every device of the process connects to. Clients hand it encoded messages and collect
// the ones addressed to them, as with the room service, so no device reaches another's memory.
//
// Timing, in ticks (one tick after every simulation frame): a request sent during frame F is handled at the
// tick of frame F + L, and what the service sends then reaches the receiver's inbox L ticks later, to be
// handled by the receiver's next Service() (L: the one-way latency; 0 delivers on the next frame).
//
// The service stamps every message with the user id its connection logged in with, so nobody publishes as
// someone else. A user may watch any user id as a friend, without that user's consent: it then hears that
// user's online status and status message (never its messages), each change at most at the rate the
// changing user may send messages (ChatLimits); a user who wants no watcher to see it stays INVISIBLE, which
// friends see as OFFLINE. It refuses, whole and with a log line, any request over its limits (ChatLimits) and
// tells the client why; it cuts nothing.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/chat/chat_messages.h"
#include "platform/core/device_context.h"
#include "platform/core/event.h"
#include "platform/core/subscription.h"

struct ChatServiceSettings {
    int latencyFrames = 0;
    ChatLimits limits;
    // The application ids the service serves; a connection with any other is refused.
    std::set<std::string> applicationIds;
};

class ChatService {
public:
    using Shared = std::shared_ptr<const Bytes>;

    explicit ChatService(ChatServiceSettings settings = {});
    ChatService(const ChatService&) = delete;
    ChatService& operator=(const ChatService&) = delete;

    // Ticks each time `afterFrame` fires: the simulation's after-frame event, so once after every frame.
    void AttachTo(Event<long long>& afterFrame);
    void Tick();
    long long TickCount() const { return tick; }

    void SetLatencyFrames(int frames) { settings.latencyFrames = frames < 0 ? 0 : frames; }
    const ChatLimits& Limits() const { return settings.limits; }
    void AddApplicationId(const std::string& appId) { settings.applicationIds.insert(appId); }

    // The transport, for clients.
    int Open();
    void Close(int connection);  // after the messages it already sent; its user goes offline
    void Send(int connection, Bytes bytes);
    // Hands over what arrived for the connection: `out` is emptied and swapped with the inbox.
    void Collect(int connection, std::vector<Shared>& out);
    // Logs a user out from the service's side (as a server restart or a time-out would) and tells its client,
    // which then reports a disconnection by the server. False, quietly, when the user is not logged in.
    bool DropUser(const std::string& userId);
    // Puts raw bytes in a client's inbox as if the service had sent them (tests of malformed input).
    void DeliverRaw(int connection, Bytes bytes);

    // The service's own log (state changes of its connections, malformed messages, refused requests).
    LogBook& Log() { return context.Log(); }

    // What a public channel keeps, for tests.
    size_t HistorySize(const std::string& channel) const;
    size_t SubscriberCount(const std::string& channel) const;
    size_t ChannelCount() const { return channels.size(); }

private:
    struct Connection {
        int id = 0;
        bool loggedIn = false;
        std::string userId;
        std::set<std::string> channels;  // public channels it is subscribed to
        std::set<std::string> friends;
        int status = ChatUserStatus::OFFLINE;
        bool statusHasMessage = false;
        Value statusMessage;
        std::deque<long long>
            recentSends;  // ticks of its messages, status changes and malformed sends within the rate window
        bool toldOverRate = false;  // a request was refused for the rate since its last accepted one
        long long lastDueToService = 0;
        long long lastDueToClient = 0;
        std::vector<Shared> arrived;
    };
    struct Channel {
        std::set<int> subscribers;  // connection ids
        std::deque<std::pair<std::string, Value>> history;
        uint64_t lastLeft = 0;  // when it was last left by its last subscriber (a count of such leaves)
    };
    struct InFlight {
        long long due;
        int from;  // 0: the service
        int to;    // 0: the service
        Shared bytes;
        bool closing = false;
    };

    void Enqueue(int from, int to, Shared bytes, bool closing = false);
    template <typename M>
    void SendTo(const Connection& to, const M& message) {
        std::string ignored;  // what the service writes holds plain values only
        Enqueue(0, to.id,
                std::make_shared<const Bytes>(ChatProtocol::Write(message, ignored).value_or(Bytes{})));
    }
    void Handle(InFlight& message);
    void HandleConnect(Connection& c, const ChatConnectRequest& request);
    void HandleSubscribe(Connection& c, const ChatSubscribeRequest& request);
    void HandleUnsubscribe(Connection& c, const std::vector<std::string>& channels);
    void HandlePublish(Connection& c, ChatPublishRequest&& request);
    void HandlePrivate(Connection& c, const ChatPrivateRequest& request);
    void HandleStatus(Connection& c, const ChatSetStatusRequest& request);
    void HandleFriends(Connection& c, const std::vector<std::string>& users, bool add);
    void LogOut(Connection& c, ChatDisconnectCause cause, bool tell);
    // Refuses a request: a log line naming the connection and a Refused message to it.
    void Refuse(Connection& c, ChatOp op, const std::string& why);
    // Whether a message fits the size limit and the sender's rate; refused (and false) otherwise.
    bool MaySend(Connection& c, ChatOp op, const Value& message);
    // Takes a place in the connection's rate window; false, and nothing taken, when the window is full.
    bool TakeRateSlot(Connection& c);
    void DropMalformed(Connection& c, const std::string& what);
    // Takes the connection out of a public channel, and the channel out of the service once it holds
    // nothing.
    void Leave(const Connection& c, const std::string& name);
    std::string SubscribeRefusal(const Connection& c, const std::string& channel) const;
    void TellFriendsOf(const Connection& c);
    Connection* FindUser(const std::string& userId);
    static std::string Name(const Connection& c);

    ChatServiceSettings settings;
    DeviceContext context{"chat-service"};
    Subscription afterFrameTick;
    std::map<int, Connection> connections;
    std::map<std::string, Channel> channels;
    // The channels kept for their history as they were left, oldest first, each with its `lastLeft`; an
    // entry whose channel was held or left again since is stale and drops nothing.
    std::deque<std::pair<std::string, uint64_t>> idleChannels;
    uint64_t leaves = 0;
    std::deque<InFlight> inFlight;
    msgpack::zone parseZone;
    long long tick = 0;
    int nextConnection = 1;
};
