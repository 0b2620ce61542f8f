/*
 * Keeps one login to the chat service and turns its packets into listener callbacks. Requests are
 * encoded by Send and answered later; Service, called regularly, collects the answers, and Handle
 * updates the state and channels and queues what listeners should hear. Service then delivers that
 * queue, so no callback runs inside the request that caused it. Message history is added at
 * delivery, just before the listeners are told. A connection of 0 means there is none.
 */
#include "platform/chat/chat_client.h"

#include "platform/core/device_context.h"
#include "platform/core/log.h"

namespace {
// Labels to report as addresses; the connection itself comes from the service's Open.
constexpr const char* NAME_SERVER_ADDRESS = "in-process:name-server";
constexpr const char* FRONT_END_ADDRESS = "in-process:front-end";
}  // namespace

ChatClient::ChatClient(ConnectionProtocol transport, std::shared_ptr<ChatService> chatService, World* world)
    : protocol(transport), service(std::move(chatService)), listeners(world) {}

ChatClient::~ChatClient() {
    if (connection != 0 && service) service->Close(connection);
}

ChatClient* ChatClient::Current() {
    return DevicePiece<ChatClient>();
}

ChatClient& ChatClient::AttachTo(DeviceContext& device, std::shared_ptr<ChatService> service,
                                 ConnectionProtocol protocol) {
    return device.Attach(std::make_shared<ChatClient>(protocol, std::move(service), device.EngineWorld()));
}

// State changes, debug lines and messages share this one queue, so listeners get them in the order
// they happened.
void ChatClient::Later(ListenerCall call) {
    pending.emplace_back(std::in_place_type<ListenerCall>, std::move(call));
}

// The state changes at once but listeners hear of it on delivery. The call carries its own copy of
// the state, so several changes in a row each arrive with their own value.
void ChatClient::SetState(ChatState next) {
    if (next == state) return;
    state = next;
    Debug::Log(std::string("Chat client: state ") + ChatStateName(next) + ".");
    Later([next](ChatClientListener& l) { l.OnChatStateChange(next); });
}

// A larger level is more detailed, and those beyond DebugOut are dropped. Inside this class
// `Debug::` still names the logger, because a name before `::` is not looked up among functions.
void ChatClient::Debug(DebugLevel level, const std::string& message) {
    if (level == DebugLevel::OFF || level > DebugOut) return;
    Later([level, message](ChatClientListener& l) { l.DebugReturn(level, message); });
}

// True means the request was handed to the service, not that it was granted; a refusal comes back
// later as its own packet. A message that cannot be written is logged and nothing is sent.
template <typename M>
bool ChatClient::Send(const M& message) {
    std::string error;
    std::optional<Bytes> bytes = ChatProtocol::Write(message, error);
    if (!bytes) {
        Debug::LogError(std::string("Chat client: did not send ") + ChatOpName(M::OP) + ": " + error + ".");
        return false;
    }
    service->Send(connection, std::move(*bytes));
    return true;
}

bool ChatClient::Connect(const std::string& appId, const std::string& appVersion,
                         const ChatAuthenticationValues& auth) {
    if (state != ChatState::UNINITIALIZED && state != ChatState::DISCONNECTED) {
        Debug::LogWarning(std::string("Chat client: Connect() failed: the client is ") +
                          ChatStateName(state) + ".");
        return false;
    }
    if (!service) {
        Debug::LogError("Chat client: Connect() failed: this device has no chat service to connect to.");
        return false;
    }
    connection = service->Open();
    userId = auth.userId;
    disconnectedCause = ChatDisconnectCause::NONE;
    nameServerAddress = NAME_SERVER_ADDRESS;
    publicChannels.clear();
    // Private channels are cleared only here, so their history stays readable after a disconnect
    // until the next login.
    privateChannels.clear();
    // Set before sending, as Handle accepts CONNECTED in this state only.
    SetState(ChatState::CONNECTING_TO_NAME_SERVER);
    return Send(ChatConnectRequest{appId, appVersion, auth.userId});
}

void ChatClient::Disconnect(ChatDisconnectCause cause) {
    if (state == ChatState::UNINITIALIZED || state == ChatState::DISCONNECTED ||
        state == ChatState::DISCONNECTING)
        return;
    // Kept for the service's answer: Handle reports this cause when the client itself asked to
    // leave.
    disconnectedCause = cause;
    if (!CanChat()) {
        // Not logged in yet: there is nothing to log out of; the connection just goes.
        Disconnected(cause);
        return;
    }
    SetState(ChatState::DISCONNECTING);
    Send(ChatDisconnectRequest{});
}

// The common end of a login, whether the service confirmed it or it was dropped before logging in.
// Setting connection to 0 also makes Service stop handling the rest of its batch.
void ChatClient::Disconnected(ChatDisconnectCause cause) {
    if (connection != 0 && service) service->Close(connection);
    connection = 0;
    disconnectedCause = cause;
    frontendAddress.clear();
    publicChannels.clear();
    SetState(ChatState::DISCONNECTED);
    Debug::Log(std::string("Chat client: disconnected (") + ChatDisconnectCauseName(cause) + ").");
    Later([](ChatClientListener& l) { l.OnDisconnected(); });
}

// False when not logged in or when the list is empty. The outcome for each channel arrives through
// OnSubscribed, and only then does a channel exist here.
bool ChatClient::Subscribe(const std::vector<std::string>& channels, int messagesFromHistory) {
    if (!CanChat() || channels.empty()) return false;
    return Send(ChatSubscribeRequest{channels, messagesFromHistory});
}

bool ChatClient::Unsubscribe(const std::vector<std::string>& channels) {
    if (!CanChat() || channels.empty()) return false;
    return Send(ChatUnsubscribeRequest{channels});
}

bool ChatClient::PublishMessage(const std::string& channelName, const Value& message, bool forwardAsWebhook) {
    if (!CanChat() || channelName.empty()) return false;
    return Send(ChatPublishRequest{channelName, message, forwardAsWebhook});
}

bool ChatClient::SendPrivateMessage(const std::string& target, const Value& message, bool encrypt) {
    if (!CanChat() || target.empty()) return false;
    return Send(ChatPrivateRequest{target, message, encrypt});
}

bool ChatClient::SetOnlineStatus(int status) {
    return SetOnlineStatus(status, Value(), true);
}

// With skipMessage the given message is ignored and an empty value goes out, flagged as not being
// a message.
bool ChatClient::SetOnlineStatus(int status, const Value& message, bool skipMessage) {
    if (!CanChat()) return false;
    return Send(ChatSetStatusRequest{{}, status, !skipMessage, skipMessage ? Value() : message});
}

bool ChatClient::AddFriends(const std::vector<std::string>& users) {
    if (!CanChat() || users.empty()) return false;
    return Send(ChatAddFriendsRequest{users});
}

bool ChatClient::RemoveFriends(const std::vector<std::string>& users) {
    if (!CanChat() || users.empty()) return false;
    return Send(ChatRemoveFriendsRequest{users});
}

// The own id comes first, so the two ends name one conversation differently: for ann it is ann,
// separator, bob, and for bob the reverse.
std::string ChatClient::GetPrivateChannelNameByUser(const std::string& user) const {
    return userId + PRIVATE_CHANNEL_SEPARATOR + user;
}

// The pointer leads into the client's own map; do not keep it across an unsubscribe, a disconnect
// or a new Connect.
const ChatChannelRecord* ChatClient::PublicChannel(const std::string& name) const {
    auto it = publicChannels.find(name);
    return it == publicChannels.end() ? nullptr : &it->second;
}

const ChatChannelRecord* ChatClient::PrivateChannel(const std::string& name) const {
    auto it = privateChannels.find(name);
    return it == privateChannels.end() ? nullptr : &it->second;
}

bool ChatClient::TryGetPrivateChannelByUser(const std::string& user,
                                            const ChatChannelRecord*& channel) const {
    channel = PrivateChannel(GetPrivateChannelNameByUser(user));
    return channel != nullptr;
}

// Both lists grow together under the same cap, so an index finds a message and its sender.
void ChatClient::Append(ChatChannelRecord& channel, const std::string& sender, const Value& message,
                        size_t cap) {
    channel.senders.PushBack(sender, cap);
    channel.messages.PushBack(message, cap);
}

void ChatClient::Service() {
    if (connection != 0 && service) {
        service->Collect(connection, collected);
        for (const ChatService::Shared& bytes : collected) {
            if (bytes) Handle(*bytes);
            if (connection == 0) break;  // disconnected: what follows is not for this login
        }
    }
    // Callbacks that these callbacks cause wait for the next call.
    std::vector<Pending> due;
    // Swapping first lets callbacks append to `pending` without disturbing the loop over `due`.
    due.swap(pending);
    for (Pending& p : due) {
        std::visit([this](const auto& item) { Deliver(item); }, p);
        // A delivered batch goes back to the spares, so its storage can serve a later packet.
        if (auto* m = std::get_if<ChatMessages>(&p)) Spare(std::move(*m));
    }
    // The queue keeps its room for the next frame unless a callback has queued more meanwhile.
    due.clear();
    if (pending.empty()) pending.swap(due);
}

void ChatClient::Spare(ChatMessages&& m) {
    // Past the limit the batch is not kept, which bounds the memory held.
    if (spareMessages.size() < MAX_SPARE_MESSAGES) spareMessages.push_back(std::move(m));
}

void ChatClient::Deliver(const ListenerCall& call) {
    listeners.Notify(call);
}

// History is written first, so a listener that looks up the channel already finds these messages.
// If the channel was left after the batch was queued, no history is written but the listeners are
// still told. The loop relies on senders and messages having equal length.
void ChatClient::Deliver(const ChatMessages& m) {
    auto channel = publicChannels.find(m.channel);
    if (channel != publicChannels.end()) {
        const size_t cap = service->Limits().historyPerChannel;
        for (size_t i = 0; i < m.messages.size(); ++i)
            Append(channel->second, m.senders[i], m.messages[i], cap);
    }
    listeners.Notify([&m](ChatClientListener& l) { l.OnGetMessages(m.channel, m.senders, m.messages); });
}

void ChatClient::Deliver(const PrivateDelivery& d) {
    // A private channel needs no subscription: the first message to or from a user creates it.
    auto [channel, added] =
        privateChannels.try_emplace(d.channel, ChatChannelRecord{d.channel, true, {}, {}});
    Append(channel->second, d.message.sender, d.message.message, service->Limits().historyPerChannel);
    listeners.Notify(
        [&d](ChatClientListener& l) { l.OnPrivateMessage(d.message.sender, d.message.message, d.channel); });
}

// Parses the packet, then reads the fields of its kind. A failure in either step is logged, also
// offered to listeners as a warning, and leaves the connection and channels as they were.
void ChatClient::Handle(const Bytes& bytes) {
    std::string error;
    const std::optional<ChatPacket> packet = ChatProtocol::Parse(bytes, parseZone, error);
    auto malformed = [&](const std::string& why) {
        const std::string line = "Chat client: dropped a malformed message: " + why + ".";
        Debug::LogWarning(line);
        Debug(DebugLevel::WARNING, line);
    };
    if (!packet) {
        malformed(error);
        return;
    }
    auto read = [&]<typename M>(M& out) {
        if (ChatProtocol::ReadInto(*packet, out)) return true;
        malformed(std::string(ChatOpName(packet->op)) + ": " + packet->fields.Error());
        return false;
    };
    switch (packet->op) {
        case ChatOp::CONNECTED: {
            ChatConnected m;
            if (!read(m) || state != ChatState::CONNECTING_TO_NAME_SERVER) return;
            // The id in the service's answer replaces the one given to Connect; private channel
            // names and the test for own messages use it from here on.
            userId = m.userId;
            // The remaining steps of the login pass at once, but each is queued, so listeners see
            // four state changes and then OnConnected.
            SetState(ChatState::CONNECTED_TO_NAME_SERVER);
            SetState(ChatState::AUTHENTICATING);
            SetState(ChatState::CONNECTING_TO_FRONT_END);
            frontendAddress = FRONT_END_ADDRESS;
            SetState(ChatState::CONNECTED_TO_FRONT_END);
            Later([](ChatClientListener& l) { l.OnConnected(); });
            return;
        }
        case ChatOp::DISCONNECTED: {
            ChatDisconnected m;
            if (!read(m)) return;
            // After an own Disconnect the cause given there wins over the one in the packet.
            Disconnected(state == ChatState::DISCONNECTING ? disconnectedCause : m.cause);
            return;
        }
        case ChatOp::SUBSCRIBED: {
            ChatSubscribed m;
            if (!read(m)) return;
            for (size_t i = 0; i < m.channels.size(); ++i) {
                const std::string& name = m.channels[i];
                // A channel whose name holds the separator is private by its form, so it gets no
                // public record even when the subscription succeeded.
                if (m.results[i] && name.find(PRIVATE_CHANNEL_SEPARATOR) == std::string::npos)
                    publicChannels.try_emplace(name, ChatChannelRecord{name, false, {}, {}});
            }
            Later([m](ChatClientListener& l) { l.OnSubscribed(m.channels, m.results); });
            return;
        }
        case ChatOp::UNSUBSCRIBED: {
            ChatUnsubscribed m;
            if (!read(m)) return;
            // The records go at once, so messages for these channels later in the same batch are
            // dropped below.
            for (const std::string& name : m.channels) publicChannels.erase(name);
            Later([m](ChatClientListener& l) { l.OnUnsubscribed(m.channels); });
            return;
        }
        case ChatOp::MESSAGES: {
            ChatMessages m;
            // Starts from a used batch when there is one, to reuse its storage; reading fills it
            // anew.
            if (!spareMessages.empty()) {
                m = std::move(spareMessages.back());
                spareMessages.pop_back();
            }
            if (!read(m) || publicChannels.count(m.channel) == 0) {  // not subscribed: left since
                Spare(std::move(m));
                return;
            }
            pending.emplace_back(std::in_place_type<ChatMessages>, std::move(m));
            return;
        }
        case ChatOp::PRIVATE_MESSAGE: {
            ChatPrivateMessage m;
            if (!read(m)) return;
            // For an own message the other end is its target, otherwise its sender. So for ann,
            // both ann to bob and bob to ann land in the channel named after bob.
            const std::string& other = m.sender == userId ? m.target : m.sender;
            // Built before the message is moved, because `other` refers into it.
            std::string name = GetPrivateChannelNameByUser(other);
            pending.emplace_back(std::in_place_type<PrivateDelivery>, std::move(m), std::move(name));
            return;
        }
        case ChatOp::STATUS_UPDATE: {
            ChatStatusUpdate m;
            if (!read(m)) return;
            Later([m = std::move(m)](ChatClientListener& l) {
                l.OnStatusUpdate(m.user, m.status, m.gotMessage, m.message);
            });
            return;
        }
        case ChatOp::REFUSED: {
            ChatRefused m;
            if (!read(m)) return;
            const std::string line = std::string("Chat client: the service refused ") +
                                     ChatOpName(m.request) + ": " + m.reason + ".";
            Debug::LogWarning(line);
            // A refusal is only reported; state and channels do not change.
            Debug(DebugLevel::ERROR, line);
            return;
        }
        default:
            malformed(std::string("the service does not send ") + ChatOpName(packet->op));
            return;
    }
}
