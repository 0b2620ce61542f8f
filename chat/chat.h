#pragma once
// The room chat's one door to the chat service. It holds the device's chat client as its listener, services
// it once a frame (so every callback arrives from inside Update), keeps the channels the window shows in the
// order they were requested, a friend list and the online status still to push, and hands every callback on
// to the chat window controller on its object after updating its own channels.

#include <functional>
#include <string>
#include <vector>

#include "platform/chat/chat_client.h"
#include "platform/core/device_context.h"
#include "platform/core/value.h"
#include "platform/engine/behaviour.h"

namespace Parlay {

class ChatChannel;
class ChatPrivateChannel;
class ChatPublicChannel;
class ChatUI;

class Chat : public Behaviour, public ChatClientListener {
public:
    struct Friend {
        explicit Friend(std::string name) : Name(std::move(name)) {}
        std::string Name;  // the friend's user id
        int Status = 0;    // the service's status code (ChatUserStatus)
        Value Message;     // the friend's status message; none until one arrives
    };

    // The newest instance while it lives and is not being destroyed; otherwise the scene's Chat, if any.
    static Chat* Instance();

    ::ConnectionProtocol ConnectionProtocol = ::ConnectionProtocol::UDP;
    // A placeholder in a GUID's shape that is not one: the service account's id goes here.
    std::string AppId = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    std::string AppVersion = "1.0";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // False, logged, without an application id or a client; otherwise the client's answer.
    bool Connect(const ChatAuthenticationValues& authenticationValues);
    void Disconnect();

    bool CanChat() const;
    ChatState State() const;
    bool IsConnecting() const;
    std::string UserId() const;
    ChatDisconnectCause DisconnectedCause() const;
    std::string FrontendAddress() const;
    std::string NameServerAddress() const;
    DebugLevel DebugOut() const;
    void SetDebugOut(DebugLevel level);

    // Writing either marks the status as still to push; it is pushed (and retried) once the client can chat,
    // and a status still to push outlives a connection or disconnection (a pushed one is reset by them).
    int UserStatus() const { return userStatus; }
    void SetUserStatus(int status);
    const Value& UserStatusMessage() const { return userStatusMessage; }
    void SetUserStatusMessage(Value message);
    bool IsUserStatusDirty() const { return userStatusDirty; }

    // The channel is listed from the request on, before the service confirms it.
    bool SubscribeChannel(ChatChannel* channel, int messagesFromHistory);
    bool UnsubscribeChannel(ChatChannel* channel);
    bool IsChannelSubscribed(const ChatChannel* channel) const;

    // The first live listed channel, in list order, that satisfies `predicate`; null when none does.
    ChatChannel* FindChannel(const std::function<bool(ChatChannel&)>& predicate) const;
    ChatPublicChannel* FindPublicChannel(const std::string& channelName) const;
    ChatPrivateChannel* FindPrivateChannel(const std::string& username) const;
    bool ExistsPublicChannel(const std::string& channelName) const;
    bool ExistsPrivateChannel(const std::string& username) const;
    // The listed channels, destroyed ones included until the next frame prunes them.
    const std::vector<Ref<ChatChannel>>& Channels() const { return chatChannels; }

    bool AddFriend(const std::string& user);
    bool RemoveFriend(const std::string& user);
    bool IsFriend(const std::string& user) const;
    const std::vector<Friend>& Friends() const { return friends; }

    std::string GetPrivateChannelNameByUser(const std::string& userName) const;
    // Sent only on a listed channel while the client can chat; nothing otherwise.
    void PublishMessage(ChatChannel* channel, const Value& message);

    // Whether the text is a GUID in one of the standard forms: 32 digits, 8-4-4-4-12 with hyphens, that in
    // braces or parentheses, or the braced hexadecimal form {0x..,0x..,0x..,{0x..,...}}.
    static bool IsGuid(const std::string& possibleGuid);

    void DebugReturn(DebugLevel level, const std::string& message) override;
    void OnDisconnected() override;
    void OnConnected() override;
    void OnChatStateChange(ChatState state) override;
    void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                       const ValueArray& messages) override;
    void OnPrivateMessage(const std::string& sender, const Value& message,
                          const std::string& channelName) override;
    void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override;
    void OnUnsubscribed(const std::vector<std::string>& channels) override;
    void OnStatusUpdate(const std::string& user, int status, bool gotMessage, const Value& message) override;
    void OnUserSubscribed(const std::string& channel, const std::string& user) override;
    void OnUserUnsubscribed(const std::string& channel, const std::string& user) override;

private:
    static DeviceInstance<Chat> instance;

    // The device's client once this component has started (null before, or when the device has none).
    ChatClient* Client() const;
    ChatUI* Window();
    void Reset();
    // Clears the entry's view, destroys its object and drops it from the list.
    void Drop(size_t index);
    void DisconnectClient();

    Ref<ChatUI> chatUI;
    bool clientCreated = false;
    int userStatus = 0;
    Value userStatusMessage;
    bool userStatusDirty = false;
    std::vector<Ref<ChatChannel>> chatChannels;
    std::vector<Friend> friends;
};

}  // namespace Parlay
