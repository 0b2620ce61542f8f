#pragma once
// The chat window's controller, and where the chat meets the current room: it logs in as the room player
// (or with a typed user name), creates channels with their views and docks them in the main dock, opens the
// room's channel (or the configured ones) once connected, opens a private channel, without focus, when a
// private message arrives from someone new, and logs in again when the connection drops while a room is
// current.
//
// It hears the chat client's callbacks from the Chat on its object, after Chat has updated its channels.
// The window's dock is reached through ChatChannelDock, which the dock behaviour implements.

#include <string>
#include <vector>

#include "chat/chat_behaviour_ui.h"
#include "chat/component_ref.h"
#include "platform/chat/chat_types.h"
#include "platform/core/device_context.h"
#include "platform/core/value.h"
#include "platform/engine/object_template.h"

class InputField;

namespace Parlay {

class ChatChannelDock;

class ChatUI : public ChatBehaviourUI {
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
    // Logs in as the local room player (its chat user id; see ChatRoomNames); nothing without one.
    void ConnectAsRoomPlayer();

    void CreatePrivateChannel(const InputField* usernameInputField);
    // `username`: a chat user id, or the nickname of another player of the room.
    void CreatePrivateChannel(const std::string& username);
    void CreatePublicChannel(const InputField* channelNameInputField);
    void CreatePublicChannel(const std::string& channelName);

    // Whether a login after a drop is waiting for its time (a login that keeps failing backs off).
    bool IsReloginPending() const { return reloginPending; }

    // The chat client's callbacks, as the Chat on this object hands them on (the window is not a listener
    // of the client itself, so each arrives once, after Chat has updated its channels).
    void DebugReturn(DebugLevel level, const std::string& message);
    void OnDisconnected();
    void OnConnected();
    void OnChatStateChange(ChatState state);
    void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                       const ValueArray& messages);
    void OnPrivateMessage(const std::string& sender, const Value& message, const std::string& channelName);
    void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results);
    void OnUnsubscribed(const std::vector<std::string>& channels);
    void OnStatusUpdate(const std::string& user, int status, bool gotMessage, const Value& message);
    void OnUserSubscribed(const std::string& channel, const std::string& user);
    void OnUserUnsubscribed(const std::string& channel, const std::string& user);

private:
    static DeviceInstance<ChatUI> instance;

    void CreateChannel(const std::string& channelNameOrUsername, bool isPrivate, bool focus,
                       const std::string& shownName = {});
    // Whether the device is in a room.
    static bool InRoom();
    void Relogin();

    bool reloginPending = false;
    double reloginAt = 0.0;  // game time of the pending login
    int failedLogins = 0;    // logins after a drop since the last connection
};

}  // namespace Parlay
