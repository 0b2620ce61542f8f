#pragma once
// The chat window's controller, and where the chat meets the current room: it logs in with a user name,
// creates channels with their views and docks them in the main dock, opens the room's channel (or the
// configured ones) once connected, opens a private channel, without focus, when a private message arrives
// from someone new, and logs in again when the connection drops while a room is current.
//
// It hears the chat client's callbacks from the Chat on its object, after Chat has updated its channels.
// The window's dock is reached through ChatChannelDock, which the dock behaviour implements.

#include <string>
#include <vector>

#include "chat/chat_behaviour_ui.h"
#include "chat/component_ref.h"
#include "platform/chat/chat_client_listener.h"
#include "platform/core/device_context.h"
#include "platform/engine/object_template.h"

class InputField;

namespace Parlay {

class ChatChannelDock;

class ChatUI : public ChatBehaviourUI, public ChatClientListener {
public:
    // The history replayed to every new channel.
    static constexpr int HISTORY_MESSAGES = 10;
    // Logins after a drop that keep failing wait this long at most between tries, in seconds.
    static constexpr double MAX_RELOGIN_DELAY = 30.0;

    // The newest instance while it lives and is not being destroyed; otherwise the scene's ChatUI, if any.
    static ChatUI* Instance();

    ComponentRef<ChatChannelDock> MainDock;  // where every new channel goes
    ObjectTemplate FloatingDockTemplate;     // a dock for a tab dropped outside every dock
    ObjectTemplate ChatChannelTemplate;      // one copy per channel: its view, with the message template
    std::vector<std::string> ChannelsToSubscribeAtStart;  // empty: the current room's channel
    // Private channels beyond which a message from someone new opens no tab (it waits in the client's
    // store and shows when the player opens that channel), so a flood of senders cannot flood the dock.
    size_t MaxPrivateChannelsOpenedByMessages = 10;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Connect(const InputField* loginInputField);
    // Nothing for an empty login.
    void Connect(const std::string& login);
    void Connect(const ChatAuthenticationValues& authenticationValues);

    void CreatePrivateChannel(const InputField* usernameInputField);
    void CreatePrivateChannel(const std::string& username);
    void CreatePublicChannel(const InputField* channelNameInputField);
    void CreatePublicChannel(const std::string& channelName);

    // Whether a login after a drop is waiting for its time (a login that keeps failing backs off).
    bool IsReloginPending() const { return reloginPending; }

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
    static DeviceInstance<ChatUI> instance;

    void CreateChannel(const std::string& channelNameOrUsername, bool isPrivate, bool focus);
    // The room's nickname when a room is current; empty otherwise.
    static std::string RoomNickName();
    void Relogin();

    bool reloginPending = false;
    double reloginAt = 0.0;  // game time of the pending login
    int failedLogins = 0;    // logins after a drop since the last connection
};

}  // namespace Parlay
