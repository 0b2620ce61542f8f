/*
 * Runs an in-process chat server as a queue worked off once per tick. Client messages, closings
 * and the service's own answers all pass through Enqueue, which gives each a due tick; Tick hands
 * the due ones to Handle, which fills a client's inbox or parses the bytes and picks a handler.
 * Handlers reply through SendTo, so an answer waits in the same queue before Collect can fetch it.
 * Connections hold channel names and channels hold connection ids, so joining and leaving must
 * change both sides.
 */
#include "platform/chat/chat_service.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/net/due_messages.h"

ChatService::ChatService(ChatServiceSettings serviceSettings) : settings(std::move(serviceSettings)) {}

void ChatService::AttachTo(Event<long long>& afterFrame) {
    afterFrameTick = afterFrame.Add([this](long long) { Tick(); });
}

// Ids count up from 1 and are not reused after a close, so a message still in flight to a closed
// connection cannot reach a later one. 0 stays free to mean the service.
int ChatService::Open() {
    const int id = nextConnection++;
    connections[id].id = id;
    return id;
}

void ChatService::Close(int connection) {
    if (connections.count(connection) == 0) return;
    Enqueue(connection, 0, nullptr, true);
}

void ChatService::Send(int connection, Bytes bytes) {
    Enqueue(connection, 0, std::make_shared<const Bytes>(std::move(bytes)));
}

void ChatService::Collect(int connection, std::vector<Shared>& out) {
    // Clearing first means an unknown connection yields an empty list; the swap leaves the
    // caller's emptied buffer as the next inbox.
    out.clear();
    auto it = connections.find(connection);
    if (it != connections.end()) it->second.arrived.swap(out);
}

// Goes through the queue like a real answer, so the bytes arrive after the latency and behind
// messages already on their way to this client.
void ChatService::DeliverRaw(int connection, Bytes bytes) {
    Enqueue(0, connection, std::make_shared<const Bytes>(std::move(bytes)));
}

size_t ChatService::HistorySize(const std::string& channel) const {
    auto it = channels.find(channel);
    return it == channels.end() ? 0 : it->second.history.size();
}

size_t ChatService::SubscriberCount(const std::string& channel) const {
    auto it = channels.find(channel);
    return it == channels.end() ? 0 : it->second.subscribers.size();
}

void ChatService::Enqueue(int from, int to, Shared bytes, bool closing) {
    auto end = connections.find(from != 0 ? from : to);
    if (end == connections.end()) return;
    Connection& c = end->second;
    // A message sent by a client between ticks is on its way from the next tick on; per direction,
    // messages keep their order.
    const long long sentAt = from != 0 ? tick + 1 : tick;
    long long& last = from != 0 ? c.lastDueToService : c.lastDueToClient;
    // At tick 10 with a latency of 3, a client's message is due at 11 + 3 = 14. If the latency
    // then drops to 0, the next one would be due at 11, but max raises it to 14 so it cannot
    // overtake.
    const long long due = std::max(sentAt + settings.latencyFrames, last);
    last = due;
    inFlight.push_back({due, from, to, std::move(bytes), closing});
}

void ChatService::Tick() {
    // Makes the service's context current, so lines logged while handling go to its own log, and
    // restores the former one on return.
    DeviceScope scope(context);
    // Advanced before any message is handled, because the due ticks of answers and the rate
    // windows are measured from this tick.
    ++tick;
    HandleDueMessages(inFlight, tick, [this](InFlight& message) { Handle(message); });
}

std::string ChatService::Name(const Connection& c) {
    std::string name = "connection " + std::to_string(c.id);
    if (c.loggedIn) name += " ('" + c.userId + "')";
    return name;
}

void ChatService::Refuse(Connection& c, ChatOp op, const std::string& why) {
    Debug::LogWarning("Chat service: refused " + std::string(ChatOpName(op)) + " from " + Name(c) + ": " +
                      why + ".");
    SendTo(c, ChatRefused{op, why});
}

void ChatService::Handle(InFlight& message) {
    if (message.to != 0) {
        auto to = connections.find(message.to);
        if (to != connections.end()) to->second.arrived.push_back(std::move(message.bytes));
        return;
    }
    auto it = connections.find(message.from);
    if (it == connections.end()) return;
    Connection& c = it->second;
    // Tested before parsing, since a closing entry has null bytes. LogOut runs before the erase
    // because it still uses c, and sends nothing because no inbox will be left.
    if (message.closing) {
        LogOut(c, ChatDisconnectCause::DISCONNECT_BY_CLIENT_LOGIC, false);
        connections.erase(it);
        return;
    }
    std::string error;
    const std::optional<ChatPacket> packet = ChatProtocol::Parse(*message.bytes, parseZone, error);
    if (!packet) {
        DropMalformed(c, "a malformed message from " + Name(c) + ": " + error);
        return;
    }
    // Fills a request struct from the packet's fields. On false, DropMalformed has already dealt
    // with the message and the caller just stops.
    auto read = [&]<typename M>(M& out) {
        if (ChatProtocol::ReadInto(*packet, out)) return true;
        DropMalformed(c, "a malformed " + std::string(ChatOpName(packet->op)) + " message from " + Name(c) +
                             ": " + packet->fields.Error());
        return false;
    };
    if (packet->op == ChatOp::CONNECT) {
        ChatConnectRequest request;
        if (read(request)) HandleConnect(c, request);
        return;
    }
    if (!c.loggedIn) {
        Refuse(c, packet->op, "the connection has not logged in");
        return;
    }
    switch (packet->op) {
        // Ends the login but keeps the connection, so the client may send CONNECT on it again; a
        // closing entry removes the connection as well.
        case ChatOp::DISCONNECT:
            LogOut(c, ChatDisconnectCause::DISCONNECT_BY_CLIENT_LOGIC, true);
            break;
        case ChatOp::SUBSCRIBE: {
            ChatSubscribeRequest request;
            if (read(request)) HandleSubscribe(c, request);
            break;
        }
        case ChatOp::UNSUBSCRIBE: {
            ChatUnsubscribeRequest request;
            if (read(request)) HandleUnsubscribe(c, request.channels);
            break;
        }
        case ChatOp::PUBLISH: {
            ChatPublishRequest request;
            if (read(request)) HandlePublish(c, std::move(request));
            break;
        }
        case ChatOp::SEND_PRIVATE: {
            ChatPrivateRequest request;
            if (read(request)) HandlePrivate(c, request);
            break;
        }
        case ChatOp::SET_STATUS: {
            ChatSetStatusRequest request;
            if (read(request)) HandleStatus(c, request);
            break;
        }
        case ChatOp::ADD_FRIENDS:
        case ChatOp::REMOVE_FRIENDS: {
            ChatAddFriendsRequest request;
            if (read(request)) HandleFriends(c, request.channels, packet->op == ChatOp::ADD_FRIENDS);
            break;
        }
        default:
            DropMalformed(c, "a " + std::string(ChatOpName(packet->op)) + " message from " + Name(c) +
                                 ": clients do not send it");
            break;
    }
}

// Searches all connections. HandleConnect refuses an id already in use, so at most one matches;
// the pointer holds until Handle erases that connection.
ChatService::Connection* ChatService::FindUser(const std::string& userId) {
    for (auto& [id, c] : connections) {
        if (c.loggedIn && c.userId == userId) return &c;
    }
    return nullptr;
}

// A failed login is answered with ChatDisconnected and its cause, a second login on a live one
// with Refuse, which leaves the existing login as it is. IsChatUserId accepts an empty id, so
// emptiness is tested separately, and the id itself is logged only once its length and characters
// have passed.
void ChatService::HandleConnect(Connection& c, const ChatConnectRequest& request) {
    auto refuse = [&](ChatDisconnectCause cause, const std::string& why) {
        Debug::LogWarning("Chat service: refused the login of connection " + std::to_string(c.id) + ": " +
                          why + ".");
        SendTo(c, ChatDisconnected{cause});
    };
    if (c.loggedIn) {
        Refuse(c, ChatOp::CONNECT, "the connection has already logged in");
    } else if (settings.applicationIds.count(request.appId) == 0) {
        refuse(ChatDisconnectCause::INVALID_AUTHENTICATION,
               "unknown application id '" + Clipped(request.appId) + "'");
    } else if (request.userId.empty()) {
        refuse(ChatDisconnectCause::INVALID_AUTHENTICATION, "the user id is empty");
    } else if (request.userId.size() > settings.limits.maxUserIdLength) {
        refuse(ChatDisconnectCause::INVALID_AUTHENTICATION,
               "the user id is " + std::to_string(request.userId.size()) + " bytes, over the limit of " +
                   std::to_string(settings.limits.maxUserIdLength));
    } else if (!IsChatUserId(request.userId)) {
        refuse(ChatDisconnectCause::INVALID_AUTHENTICATION,
               "the user id holds a character outside " + std::string(CHAT_USER_ID_ALPHABET));
    } else if (FindUser(request.userId) != nullptr) {
        refuse(ChatDisconnectCause::USER_ID_IN_USE, "user id '" + request.userId + "' is already logged in");
    } else {
        c.loggedIn = true;
        c.userId = request.userId;
        c.status = ChatUserStatus::ONLINE;
        Debug::Log("Chat service: " + Name(c) + " logged in (application version '" +
                   Clipped(request.appVersion) + "').");
        SendTo(c, ChatConnected{c.userId});
        TellFriendsOf(c);
    }
}

// May be called between ticks, so it makes the service's context current itself. The connection
// stays open and can log in again.
bool ChatService::DropUser(const std::string& userId) {
    DeviceScope scope(context);
    Connection* c = FindUser(userId);
    if (c == nullptr) return false;
    LogOut(*c, ChatDisconnectCause::DISCONNECT_BY_SERVER, true);
    return true;
}

// The order matters: Name and TellFriendsOf need the user id, so both run before it is cleared,
// and the status is already OFFLINE when friends are told. SendTo needs only the connection id and
// can come last. recentSends is left alone, so logging in again does not give a fresh rate window.
void ChatService::LogOut(Connection& c, ChatDisconnectCause cause, bool tell) {
    if (!c.loggedIn) return;
    // Leave changes only the channel's side, so the set can be walked here and cleared afterwards.
    for (const std::string& name : c.channels) Leave(c, name);
    c.channels.clear();
    c.friends.clear();
    c.status = ChatUserStatus::OFFLINE;
    c.statusHasMessage = false;
    c.statusMessage = Value();
    TellFriendsOf(c);
    Debug::Log("Chat service: " + Name(c) + " logged out (" + ChatDisconnectCauseName(cause) + ").");
    c.loggedIn = false;
    c.userId.clear();
    if (tell) SendTo(c, ChatDisconnected{cause});
}

std::string ChatService::SubscribeRefusal(const Connection& c, const std::string& name) const {
    const ChatLimits& limits = settings.limits;
    if (name.empty()) return "a channel name is empty";
    const size_t separator = name.find(PRIVATE_CHANNEL_SEPARATOR);
    // For user 'ann', 'ann:bob' passes, 'anna:bob' fails on the owner, and 'ann:' fails because
    // nothing follows the separator. An accepted private name skips the limits below, as
    // HandleSubscribe stores nothing for it.
    if (separator != std::string::npos) {
        // A private channel's name is only its owner's to confirm; it carries no public traffic.
        if (name.compare(0, separator, c.userId) != 0 || separator != c.userId.size() ||
            separator + 1 == name.size())
            return "channel '" + Clipped(name) + "' is another user's private channel";
        return {};
    }
    if (name.size() > limits.maxChannelNameLength)
        return "channel name of " + std::to_string(name.size()) + " bytes is over the limit of " +
               std::to_string(limits.maxChannelNameLength);
    // The set grows while HandleSubscribe works through its list: with 31 channels held and a
    // limit of 32, the first new name is accepted and the second refused.
    if (c.channels.size() >= limits.maxChannelsPerUser)
        return "channel '" + Clipped(name) + "' would take the user over " +
               std::to_string(limits.maxChannelsPerUser) + " channels";
    return {};
}

// Each requested name adds one entry to the answer's channels, its results and replay, so an index
// means the same name in all three. A name already held counts as a success even at the channel
// limit.
void ChatService::HandleSubscribe(Connection& c, const ChatSubscribeRequest& request) {
    ChatSubscribed answer;
    std::vector<const Channel*> replay;
    for (const std::string& name : request.channels) {
        const bool already = c.channels.count(name) != 0;
        const std::string why = already ? std::string() : SubscribeRefusal(c, name);
        if (!why.empty())
            Debug::LogWarning("Chat service: refused Subscribe from " + Name(c) + ": " + why + ".");
        answer.channels.push_back(name);
        answer.results.push_back(why.empty());
        const bool isPublic = name.find(PRIVATE_CHANNEL_SEPARATOR) == std::string::npos;
        if (!why.empty() || !isPublic) {
            replay.push_back(nullptr);
            continue;
        }
        // Creates the channel on first use. The pointer kept in replay stays valid because
        // inserting into a std::map moves no element and nothing is erased before the replay ends.
        Channel& channel = channels[name];
        channel.subscribers.insert(c.id);
        c.channels.insert(name);
        replay.push_back(&channel);
    }
    SendTo(c, answer);
    for (size_t i = 0; i < replay.size(); ++i) {
        if (replay[i] == nullptr || request.historyCount == 0 || replay[i]->history.empty()) continue;
        const auto& history = replay[i]->history;
        // A negative count asks for everything. With 8 messages kept and 3 asked for, the copy
        // starts at end() - 3 and runs from oldest to newest.
        const size_t count = request.historyCount < 0
                                 ? history.size()
                                 : std::min(history.size(), static_cast<size_t>(request.historyCount));
        ChatMessages past{.channel = answer.channels[i], .senders = {}, .messages = {}};
        for (auto it = history.end() - static_cast<std::ptrdiff_t>(count); it != history.end(); ++it) {
            past.senders.push_back(it->first);
            past.messages.push_back(it->second);
        }
        SendTo(c, past);
    }
}

// Works on the channel's side only; the caller removes the name from c.channels.
void ChatService::Leave(const Connection& c, const std::string& name) {
    auto it = channels.find(name);
    if (it == channels.end()) return;
    it->second.subscribers.erase(c.id);
    if (!it->second.subscribers.empty()) return;
    // A channel nobody is in and with nothing to replay is forgotten, so names used once cost nothing.
    if (it->second.history.empty()) {
        channels.erase(it);
        return;
    }
    // One with history is kept for later subscribers, but only the latest left of them, so a user who
    // fills channels one after another cannot grow the service without bound.
    it->second.lastLeft = ++leaves;
    idleChannels.emplace_back(name, leaves);
    while (idleChannels.size() > settings.limits.maxIdleChannels) {
        // Copied, because pop_front destroys the entry. A channel left as number 1, joined again
        // and left as number 7 has two entries; the first finds lastLeft at 7, not 1, and erases
        // nothing.
        const auto [oldestName, left] = idleChannels.front();
        idleChannels.pop_front();
        auto oldest = channels.find(oldestName);
        if (oldest != channels.end() && oldest->second.subscribers.empty() && oldest->second.lastLeft == left)
            channels.erase(oldest);
    }
}

// Public names the connection does not hold are logged and missing from the answer, so one listed
// twice is confirmed once. Private names are confirmed unchecked, as nothing is stored for them.
void ChatService::HandleUnsubscribe(Connection& c, const std::vector<std::string>& names) {
    ChatUnsubscribed answer;
    for (const std::string& name : names) {
        if (c.channels.erase(name) != 0) {
            Leave(c, name);
        } else if (name.find(PRIVATE_CHANNEL_SEPARATOR) == std::string::npos) {
            Debug::LogWarning("Chat service: refused Unsubscribe from " + Name(c) + ": not subscribed to '" +
                              Clipped(name) + "'.");
            continue;
        }
        answer.channels.push_back(name);
    }
    if (!answer.channels.empty()) SendTo(c, answer);
}

// A true result has already taken a place in the rate window, so callers run their other checks
// first and call this once per request.
bool ChatService::MaySend(Connection& c, ChatOp op, const Value& message) {
    const ChatLimits& limits = settings.limits;
    const size_t size = ChatValueBytes(message);
    if (size > limits.maxMessageBytes) {
        Refuse(c, op,
               "a message of " + std::to_string(size) + " bytes is over the limit of " +
                   std::to_string(limits.maxMessageBytes));
        return false;
    }
    if (!TakeRateSlot(c)) {
        // Said once until the window frees a place, so a flood costs one line and one answer, not one each.
        if (!c.toldOverRate) {
            c.toldOverRate = true;
            Refuse(c, op,
                   "over the rate of " + std::to_string(limits.publishesPerWindow) + " messages in " +
                       std::to_string(limits.publishWindowFrames) + " frames");
        }
        return false;
    }
    return true;
}

bool ChatService::TakeRateSlot(Connection& c) {
    const ChatLimits& limits = settings.limits;
    // With a window of 60 frames, a send at tick 10 still counts at tick 69 and goes at tick 70,
    // since 10 <= 70 - 60. Ticks are appended in rising order, so checking the front is enough.
    while (!c.recentSends.empty() && c.recentSends.front() <= tick - limits.publishWindowFrames)
        c.recentSends.pop_front();
    if (static_cast<int>(c.recentSends.size()) >= limits.publishesPerWindow) return false;
    c.recentSends.push_back(tick);
    c.toldOverRate = false;
    return true;
}

void ChatService::DropMalformed(Connection& c, const std::string& what) {
    // A malformed message takes a place in its sender's rate like any message; over the rate it is dropped
    // without a line, so a flood of them cannot flood the log.
    if (TakeRateSlot(c)) Debug::LogWarning("Chat service: dropped " + what + ".");
}

void ChatService::HandlePublish(Connection& c, ChatPublishRequest&& request) {
    if (c.channels.count(request.channel) == 0) {
        Refuse(c, ChatOp::PUBLISH, "not subscribed to '" + request.channel + "'");
        return;
    }
    if (!MaySend(c, ChatOp::PUBLISH, request.message)) return;
    // One encoding, shared by every subscriber's inbox; the message then moves into the history.
    ChatMessages published{.channel = request.channel, .senders = {c.userId}, .messages = {}};
    published.messages.push_back(std::move(request.message));
    std::string ignored;
    const Shared bytes =
        std::make_shared<const Bytes>(ChatProtocol::Write(published, ignored).value_or(Bytes{}));
    // Already exists, since the sender is among its subscribers and Leave erases a channel only
    // when it has none. The sender therefore also gets its own message back from the loop below.
    Channel& channel = channels[request.channel];
    channel.history.emplace_back(std::move(published.senders.front()), std::move(published.messages.front()));
    while (channel.history.size() > settings.limits.historyPerChannel) channel.history.pop_front();
    for (int subscriber : channel.subscribers) Enqueue(0, subscriber, bytes);
}

// Needs no subscription and keeps no history, so the target must be logged in now. The sender gets
// a copy too, unless it wrote to itself, when one is enough.
void ChatService::HandlePrivate(Connection& c, const ChatPrivateRequest& request) {
    Connection* target = FindUser(request.target);
    if (target == nullptr) {
        Refuse(c, ChatOp::SEND_PRIVATE, "user '" + request.target + "' is not online");
        return;
    }
    if (!MaySend(c, ChatOp::SEND_PRIVATE, request.message)) return;
    const ChatPrivateMessage message{c.userId, target->userId, request.message};
    SendTo(*target, message);
    if (target != &c) SendTo(c, message);
}

void ChatService::HandleStatus(Connection& c, const ChatSetStatusRequest& request) {
    // Every change reaches every friend, so each one counts against the sender's rate, with a message or
    // without.
    if (!MaySend(c, ChatOp::SET_STATUS, request.gotMessage ? request.message : Value())) return;
    c.status = request.status;
    // Without a message the former one stays, and TellFriendsOf sends it along with the new
    // status.
    if (request.gotMessage) {
        c.statusHasMessage = true;
        c.statusMessage = request.message;
    }
    TellFriendsOf(c);
}

void ChatService::HandleFriends(Connection& c, const std::vector<std::string>& users, bool add) {
    const ChatOp op = add ? ChatOp::ADD_FRIENDS : ChatOp::REMOVE_FRIENDS;
    if (!add) {
        for (const std::string& user : users) c.friends.erase(user);
        return;
    }
    // A union counts repeated ids and existing friends once: 127 friends plus one new id given
    // twice makes 128, which fits a limit of 128. Checking before the first insert means a refused
    // request adds nobody.
    std::set<std::string> joined = c.friends;
    joined.insert(users.begin(), users.end());
    if (joined.size() > settings.limits.maxFriends) {
        Refuse(c, op, "the friends would be over the limit of " + std::to_string(settings.limits.maxFriends));
        return;
    }
    for (const std::string& user : users) {
        if (!c.friends.insert(user).second) continue;
        // A new friend's current status, so the list starts right.
        const Connection* other = FindUser(user);
        // An invisible user is passed over just like one who is not logged in, so c gets no update
        // in either case.
        if (other != nullptr && other->status != ChatUserStatus::INVISIBLE)
            SendTo(c, ChatStatusUpdate{other->userId, other->status, other->statusHasMessage,
                                       other->statusMessage});
    }
}

// Friend lists are held by the watchers, so all connections are searched for this user's id, which
// must still be set.
void ChatService::TellFriendsOf(const Connection& c) {
    const int shown = c.status == ChatUserStatus::INVISIBLE ? ChatUserStatus::OFFLINE : c.status;
    const ChatStatusUpdate update{c.userId, shown, c.statusHasMessage, c.statusMessage};
    for (auto& [id, other] : connections) {
        if (id != c.id && other.loggedIn && other.friends.count(c.userId) != 0) SendTo(other, update);
    }
}
