/*
 * Drives the device's chat client from one component and mirrors its session in two lists,
 * channels and friends. Start prepares the client, Update services it, and the callbacks change
 * the lists first and then go on to the window. Requests to the service pass through Client(),
 * which answers null until Start has run and while a newer Chat holds the device; calls made then
 * do nothing or return a neutral value. A channel is listed as soon as the client accepts the
 * request; the confirmation marks it, while a refusal, an unsubscription or a change of connection
 * destroys its object.
 */
#include "chat/chat.h"

#include <algorithm>
#include <cctype>

#include "chat/chat_channel.h"
#include "chat/chat_channel_view.h"
#include "chat/chat_private_channel.h"
#include "chat/chat_public_channel.h"
#include "chat/chat_ui.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_instance.h"
#include "platform/engine/world.h"

namespace Parlay {

DeviceInstance<Chat> Chat::instance;

namespace {

bool IsHex(char c) {
    // isxdigit is undefined for negative values other than EOF, and char may be signed, so a UTF-8
    // byte such as 0xC3 has to be made unsigned first.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// `count` hex digits of `text` from `at`, moving `at` past them.
bool TakeHex(const std::string& text, size_t& at, size_t count) {
    // `at` never exceeds the size, so the subtraction cannot wrap; testing the remaining length
    // first keeps text[at + i] in range below.
    if (text.size() - at < count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!IsHex(text[at + i])) return false;
    // Moved only once all the digits match, so after a failure `at` still stands at the start of
    // the group.
    at += count;
    return true;
}

bool TakeChar(const std::string& text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

// "0x" and one to `most` hex digits.
bool TakeHexNumber(const std::string& text, size_t& at, size_t most) {
    // TakeChar has moved past the '0', so the end is tested again before text[at] is read.
    if (!TakeChar(text, at, '0') || at >= text.size() || (text[at] != 'x' && text[at] != 'X')) return false;
    ++at;
    size_t digits = 0;
    // Stops after `most` digits without failing; the caller's next TakeChar catches a number that
    // is too long. With `most` 2, "0x123," leaves `at` on the '3', where a comma is expected.
    while (at < text.size() && IsHex(text[at]) && digits < most) {
        ++at;
        ++digits;
    }
    return digits > 0;
}

// Each step starts where the one before left `at`, and the chain stops at the first mismatch. The
// groups make 32 digits and four hyphens, 36 characters; the last test refuses anything after
// them.
bool IsHyphenated(const std::string& text) {
    size_t at = 0;
    return TakeHex(text, at, 8) && TakeChar(text, at, '-') && TakeHex(text, at, 4) &&
           TakeChar(text, at, '-') && TakeHex(text, at, 4) && TakeChar(text, at, '-') &&
           TakeHex(text, at, 4) && TakeChar(text, at, '-') && TakeHex(text, at, 12) && at == text.size();
}

// Takes three numbers of at most 8, 4 and 4 digits, then eight of at most 2 in an inner pair of
// braces. Leading zeros may be left out, so the length varies, but blanks between the parts are
// refused.
bool IsHexForm(const std::string& text) {
    size_t at = 0;
    if (!TakeChar(text, at, '{') || !TakeHexNumber(text, at, 8) || !TakeChar(text, at, ',') ||
        !TakeHexNumber(text, at, 4) || !TakeChar(text, at, ',') || !TakeHexNumber(text, at, 4) ||
        !TakeChar(text, at, ',') || !TakeChar(text, at, '{'))
        return false;
    for (int i = 0; i < 8; ++i) {
        if (i > 0 && !TakeChar(text, at, ',')) return false;
        if (!TakeHexNumber(text, at, 2)) return false;
    }
    return TakeChar(text, at, '}') && TakeChar(text, at, '}') && at == text.size();
}

// A Ref can still lead to a channel whose object is already being destroyed, so a null test alone
// would let such a channel be confirmed or dropped a second time.
bool Live(const ChatChannel* channel) {
    return channel != nullptr && !channel->GetGameObject().IsDestroying();
}

}  // namespace

Chat* Chat::Instance() {
    return instance.OrFound();
}

void Chat::Awake() {
    instance.Take(this);
}

void Chat::Start() {
    ChatClient* client =
        ChatClient::Current();  // a device without one is logged once; every call is then a no-op
    // Set even when the device has no client: it records only that Start ran, and Client() does
    // the lookup itself on each call.
    clientCreated = true;
    if (client == nullptr) return;
    // Client() answers null until Start, so no Connect of this component can come before the
    // protocol is set.
    client->SetTransportProtocol(ConnectionProtocol);
    client->DebugOut = DebugLevel::WARNING;
}

// Looked up on each call instead of kept, so ownership is settled at the moment of use: once a
// newer Chat takes over, this one's calls become no-ops without its being told.
ChatClient* Chat::Client() const {
    if (!clientCreated) return nullptr;
    ChatClient* client = GetGameObject().OwnerDevice().Piece<ChatClient>();
    // The newest enabled Chat (a newer scene's) owns the device's client and an older one leaves it be; with
    // none enabled (this one disabled, or going), whichever Chat asks may use it.
    if (client == nullptr) return nullptr;
    const ChatClientListener* newest = client->NewestListener();
    return newest == this || newest == nullptr ? client : nullptr;
}

// Looked up again whenever the reference has gone empty. The result can still be null, which is
// why the callbacks test it before handing anything on.
ChatUI* Chat::Window() {
    if (!chatUI) chatUI = GetComponent<ChatUI>();
    return chatUI.Get();
}

void Chat::Update() {
    // Servicing comes first, so the status push and the pruning below see what this frame's
    // callbacks changed; a connection completed here can have its status pushed in the same frame.
    if (ChatClient* client = Client(); client != nullptr && client->State() != ChatState::UNINITIALIZED)
        client->Service();
    if (CanChat() && userStatusDirty) {
        // A refused push stays dirty and is tried again next frame.
        userStatusDirty = !Client()->SetOnlineStatus(userStatus, userStatusMessage);
    }
    // Done outside the callbacks, which walk the list by index and must not have it shifted under
    // them.
    std::erase_if(chatChannels, [](const Ref<ChatChannel>& channel) { return !Live(channel.Get()); });
}

void Chat::DisconnectClient() {
    // Going through Client() keeps an older Chat that is being destroyed from cutting the
    // connection a newer one uses.
    if (ChatClient* client = Client()) client->Disconnect(ChatDisconnectCause::DISCONNECT_BY_CLIENT_LOGIC);
}

void Chat::OnApplicationQuit() {
    DisconnectClient();
}

void Chat::OnDestroy() {
    DisconnectClient();
    instance.Release(this);
}

bool Chat::Connect(const ChatAuthenticationValues& authenticationValues) {
    // Only emptiness is tested; the shape of the id is not, IsGuid being a separate check for
    // callers.
    if (AppId.empty()) {
        Debug::LogError(
            "Missing App Id! Please insert your App Id in Chat component to configure it properly.");
        return false;
    }
    ChatClient* client = Client();
    if (client == nullptr) {
        Debug::LogError(
            "Chat: Connect() skipped: there is no chat client (the component has not started, or "
            "the device has none).");
        return false;
    }
    return client->Connect(AppId, AppVersion, authenticationValues);
}

void Chat::Disconnect() {
    DisconnectClient();
}

// Also false for a Chat that does not hold the client. A true answer means Client() is not null,
// so subscribing, publishing and the status push rely on it and use the client without another
// test.
bool Chat::CanChat() const {
    ChatClient* client = Client();
    return client != nullptr && client->CanChat();
}

ChatState Chat::State() const {
    ChatClient* client = Client();
    return client != nullptr ? client->State() : ChatState::UNINITIALIZED;
}

bool Chat::IsConnecting() const {
    // Without a default branch, a compiler that warns about unhandled enumerators points here when
    // a state is added. CONNECTED_TO_NAME_SERVER counts as connecting because the front end is
    // still to be reached.
    switch (State()) {
        case ChatState::CONNECTING_TO_NAME_SERVER:
        case ChatState::CONNECTED_TO_NAME_SERVER:
        case ChatState::AUTHENTICATING:
        case ChatState::CONNECTING_TO_FRONT_END:
            return true;
        case ChatState::UNINITIALIZED:
        case ChatState::CONNECTED_TO_FRONT_END:
        case ChatState::DISCONNECTING:
        case ChatState::DISCONNECTED:
        case ChatState::COUNT:
            return false;
    }
    return false;
}

// Without a client, this and the getters after it give an empty or neutral value, so the result
// alone does not tell a missing client from a value not yet set.
std::string Chat::UserId() const {
    ChatClient* client = Client();
    return client != nullptr ? client->UserId() : std::string();
}

ChatDisconnectCause Chat::DisconnectedCause() const {
    ChatClient* client = Client();
    return client != nullptr ? client->DisconnectedCause() : ChatDisconnectCause::NONE;
}

std::string Chat::FrontendAddress() const {
    ChatClient* client = Client();
    return client != nullptr ? client->FrontendAddress() : std::string();
}

std::string Chat::NameServerAddress() const {
    ChatClient* client = Client();
    return client != nullptr ? client->NameServerAddress() : std::string();
}

DebugLevel Chat::DebugOut() const {
    ChatClient* client = Client();
    return client != nullptr ? client->DebugOut : DebugLevel::OFF;
}

void Chat::SetDebugOut(DebugLevel level) {
    // The level is not remembered: one set before Start is lost, and Start sets WARNING.
    if (ChatClient* client = Client()) client->DebugOut = level;
}

void Chat::SetUserStatus(int status) {
    userStatus = status;
    // Marked even when the value is unchanged, so setting a status again pushes it again. Update
    // does the sending, so several changes between two updates go out as one push with the last
    // values.
    userStatusDirty = true;
}

void Chat::SetUserStatusMessage(Value message) {
    userStatusMessage = std::move(message);
    userStatusDirty = true;
}

bool Chat::SubscribeChannel(ChatChannel* channel, int messagesFromHistory) {
    // The duplicate test compares channel objects, not names, so two objects with the same channel
    // name can both be listed. Asking again for a listed one returns false.
    if (channel == nullptr || !CanChat() || IsChannelSubscribed(channel)) return false;
    // Listed only after the client accepts, so a refused request leaves no entry waiting for a
    // confirmation.
    if (!Client()->Subscribe({channel->ChannelName()}, messagesFromHistory)) return false;
    chatChannels.emplace_back(channel);
    return true;
}

bool Chat::UnsubscribeChannel(ChatChannel* channel) {
    if (channel == nullptr || !CanChat()) return false;
    // The list is not touched here: the entry goes when OnUnsubscribed arrives, or by pruning if
    // the object is destroyed first. ChatChannel::OnDestroy relies on this, as it calls here while
    // its entry may still be listed.
    return Client()->Unsubscribe({channel->ChannelName()});
}

// Tells whether the channel is listed, not whether the service confirmed it;
// ChatChannel::IsSubscribed answers that. While the client cannot chat, the answer is false even
// for a listed channel.
bool Chat::IsChannelSubscribed(const ChatChannel* channel) const {
    if (channel == nullptr || !CanChat()) return false;
    return std::any_of(chatChannels.begin(), chatChannels.end(),
                       [channel](const Ref<ChatChannel>& listed) { return listed == channel; });
}

ChatChannel* Chat::FindChannel(const std::function<bool(ChatChannel&)>& predicate) const {
    for (const Ref<ChatChannel>& listed : chatChannels) {
        ChatChannel* channel = listed.Get();
        if (channel != nullptr && predicate(*channel)) return channel;
    }
    return nullptr;
}

ChatPublicChannel* Chat::FindPublicChannel(const std::string& channelName) const {
    // The predicate has already tested the type, so the outer cast gives null only when
    // FindChannel found nothing.
    return dynamic_cast<ChatPublicChannel*>(FindChannel([&](ChatChannel& channel) {
        auto* publicChannel = dynamic_cast<ChatPublicChannel*>(&channel);
        return publicChannel != nullptr && publicChannel->ChannelName() == channelName;
    }));
}

ChatPrivateChannel* Chat::FindPrivateChannel(const std::string& username) const {
    // Compares Username() rather than ChannelName(), so the caller needs only the other user's
    // name.
    return dynamic_cast<ChatPrivateChannel*>(FindChannel([&](ChatChannel& channel) {
        auto* privateChannel = dynamic_cast<ChatPrivateChannel*>(&channel);
        return privateChannel != nullptr && privateChannel->Username() == username;
    }));
}

bool Chat::ExistsPublicChannel(const std::string& channelName) const {
    return FindPublicChannel(channelName) != nullptr;
}

bool Chat::ExistsPrivateChannel(const std::string& username) const {
    return FindPrivateChannel(username) != nullptr;
}

bool Chat::IsFriend(const std::string& user) const {
    return std::any_of(friends.begin(), friends.end(), [&](const Friend& f) { return f.Name == user; });
}

bool Chat::AddFriend(const std::string& user) {
    // Tested before the client is asked, so a name is never listed twice and a known friend costs
    // no request.
    if (IsFriend(user)) return false;
    ChatClient* client = Client();
    if (client == nullptr || !client->AddFriends({user})) return false;
    friends.emplace_back(user);
    return true;
}

bool Chat::RemoveFriend(const std::string& user) {
    if (!IsFriend(user)) return false;
    ChatClient* client = Client();
    // As in AddFriend, the list changes only after the client accepts; a refused removal leaves
    // the friend listed and still receiving status updates.
    if (client == nullptr || !client->RemoveFriends({user})) return false;
    std::erase_if(friends, [&](const Friend& f) { return f.Name == user; });
    return true;
}

std::string Chat::GetPrivateChannelNameByUser(const std::string& userName) const {
    ChatClient* client = Client();
    return client != nullptr ? client->GetPrivateChannelNameByUser(userName) : std::string();
}

void Chat::PublishMessage(ChatChannel* channel, const Value& message) {
    // This also covers a null channel and a client that cannot chat, so both are used below
    // without a test. Being listed is enough; the confirmation need not have come.
    if (!IsChannelSubscribed(channel)) return;
    if (auto* privateChannel = dynamic_cast<ChatPrivateChannel*>(channel)) {
        // A private message is addressed to the user, not to the channel's name, and carries the
        // channel's own encryption setting.
        Client()->SendPrivateMessage(privateChannel->Username(), message, privateChannel->Encrypt);
        return;
    }
    Client()->PublishMessage(channel->ChannelName(), message, false);
}

bool Chat::IsGuid(const std::string& possibleGuid) {
    // Surrounding blanks are allowed, as GUID parsers commonly allow them.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(possibleGuid.begin(), possibleGuid.end(), blank);
    // base() of the reverse search lies one past the last character that is not blank. For empty
    // or all-blank text, `first` is the end and `last` the beginning, which the next test refuses.
    auto last = std::find_if_not(possibleGuid.rbegin(), possibleGuid.rend(), blank).base();
    if (first >= last) return false;
    const std::string text(first, last);
    size_t at = 0;
    // The trimmed length picks the form. The shortest hexadecimal form has 47 characters (eleven
    // numbers of 3, ten commas, four braces), so the fixed lengths 32, 36 and 38 never take one
    // away from it.
    if (text.size() == 32) return TakeHex(text, at, 32);
    if (text.size() == 36) return IsHyphenated(text);
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        return IsHyphenated(text.substr(1, 36));
    return IsHexForm(text);
}

// Runs on connection and on disconnection, before the window is told, so no channel or friend of
// one session is carried into the next.
void Chat::Reset() {
    // A status the player set that has not gone out yet (set while offline) is kept for the next
    // connection; one the last session already pushed is forgotten with that session.
    if (!userStatusDirty) {
        userStatus = 0;
        userStatusMessage = Value();
    }
    World& world = GetGameObject().OwnerWorld();
    // Each destroyed channel calls UnsubscribeChannel from its OnDestroy; that leaves the list
    // alone, so the loop is not disturbed.
    for (const Ref<ChatChannel>& channel : chatChannels)
        if (channel) world.Destroy(&channel->GetGameObject());
    chatChannels.clear();
    friends.clear();
}

void Chat::Drop(size_t index) {
    // Read before the erase, which ends the entry. The caller must have found the entry live,
    // since the pointer is used without a test, and the view is cleared before its object is
    // destroyed.
    ChatChannel* channel = chatChannels[index].Get();
    chatChannels.erase(chatChannels.begin() + static_cast<std::ptrdiff_t>(index));
    channel->OnUnsubscribed();
    GetGameObject().OwnerWorld().Destroy(&channel->GetGameObject());
}

void Chat::DebugReturn(DebugLevel level, const std::string& message) {
    if (ChatUI* window = Window()) window->DebugReturn(level, message);
}

void Chat::OnDisconnected() {
    Reset();
    if (ChatUI* window = Window()) window->OnDisconnected();
}

void Chat::OnConnected() {
    Reset();
    if (ChatUI* window = Window()) window->OnConnected();
}

void Chat::OnChatStateChange(ChatState state) {
    if (ChatUI* window = Window()) window->OnChatStateChange(state);
}

void Chat::OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                         const ValueArray& messages) {
    if (ChatChannel* channel =
            FindChannel([&](ChatChannel& listed) { return listed.ChannelName() == channelName; }))
        channel->OnUpdateMessages(senders, messages);
    if (ChatUI* window = Window()) window->OnGetMessages(channelName, senders, messages);
}

// Handed at once to an unconfirmed channel, the message would reach it a second time from the
// store in OnSubscribed.
void Chat::OnPrivateMessage(const std::string& sender, const Value& message, const std::string& channelName) {
    // A channel still waiting for its confirmation shows the message with the client's store when it comes.
    if (ChatChannel* channel =
            FindChannel([&](ChatChannel& listed) { return listed.ChannelName() == channelName; });
        channel != nullptr && channel->IsSubscribed())
        channel->OnUpdateMessages({sender}, ValueArray{message});
    if (ChatUI* window = Window()) window->OnPrivateMessage(sender, message, channelName);
}

void Chat::OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) {
    // Names and results are paired by position; the shorter list sets the limit, so neither is
    // read past its end.
    const size_t count = std::min(channels.size(), results.size());
    for (size_t position = 0; position < count; ++position) {
        const std::string& channelName = channels[position];
        // The index advances only past entries that stay. If the second of three is refused, the
        // third moves to index 1 and is looked at next.
        for (size_t i = 0; i < chatChannels.size();) {
            ChatChannel* channel = chatChannels[i].Get();
            if (!Live(channel) || channel->ChannelName() != channelName) {
                ++i;
                continue;
            }
            if (!results[position]) {
                Drop(i);  // the next entry moves into position i
                continue;
            }
            // This sets the view's unread count to 0, so it comes before the stored messages,
            // whose effect on the count it would otherwise wipe out.
            channel->OnSubscribed();
            // A private conversation may have begun before its channel existed here: show what is stored.
            const ChatChannelRecord* stored = nullptr;
            if (dynamic_cast<ChatPrivateChannel*>(channel) != nullptr && Client() != nullptr)
                stored = Client()->PrivateChannel(channelName);
            if (stored != nullptr) channel->OnUpdateMessages(stored->senders, stored->messages);
            ++i;
        }
    }
    if (ChatUI* window = Window()) window->OnSubscribed(channels, results);
}

void Chat::OnUnsubscribed(const std::vector<std::string>& channels) {
    for (const std::string& channelName : channels) {
        for (size_t i = 0; i < chatChannels.size();) {
            ChatChannel* channel = chatChannels[i].Get();
            // A channel already being destroyed is passed over and left for Update to prune, so it
            // is not destroyed twice.
            if (Live(channel) && channel->ChannelName() == channelName)
                Drop(i);
            else
                ++i;
        }
    }
    if (ChatUI* window = Window()) window->OnUnsubscribed(channels);
}

void Chat::OnStatusUpdate(const std::string& user, int status, bool gotMessage, const Value& message) {
    for (Friend& f : friends) {
        if (f.Name != user) continue;
        f.Status = status;
        // An update without a message changes the status alone and keeps the last message.
        if (gotMessage) f.Message = message;
    }
    if (ChatUI* window = Window()) window->OnStatusUpdate(user, status, gotMessage, message);
}

// The room chat does not follow who joins or leaves a channel. Logged rather than thrown: an exception here
// would cut short the client's dispatch of the callbacks after it.
void Chat::OnUserSubscribed(const std::string& channel, const std::string& user) {
    Debug::LogError("Chat: OnUserSubscribed(" + Clipped(channel) + ", " + Clipped(user) +
                    ") is not implemented.");
}

void Chat::OnUserUnsubscribed(const std::string& channel, const std::string& user) {
    Debug::LogError("Chat: OnUserUnsubscribed(" + Clipped(channel) + ", " + Clipped(user) +
                    ") is not implemented.");
}

}  // namespace Parlay
