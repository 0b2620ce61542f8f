/*
 * Connects the scene's chat to its tabs: it logs in, opens channels and logs in again after a
 * drop. Requests from input fields, the channels opened on connecting and incoming private
 * messages all end in CreateChannel, which reuses a listed channel or builds one from the
 * template, subscribes it and docks it. OnDisconnected, Update and Relogin share the failure count
 * and the pending login time, which OnConnected resets.
 */
#include "chat/chat_ui.h"

#include <algorithm>
#include <cmath>

#include "chat/chat.h"
#include "chat/chat_channel.h"
#include "chat/chat_channel_dock.h"
#include "chat/chat_channel_view.h"
#include "chat/chat_private_channel.h"
#include "chat/chat_public_channel.h"
#include "chat/chat_room_names.h"
#include "platform/core/log.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_instance.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/ui/widgets.h"

namespace Parlay {

DeviceInstance<ChatUI> ChatUI::instance;

ChatUI* ChatUI::Instance() {
    return instance.OrFound();
}

void ChatUI::Awake() {
    instance.Take(this);
}

void ChatUI::OnDestroy() {
    instance.Release(this);
}

void ChatUI::Connect(const InputField* loginInputField) {
    if (loginInputField != nullptr) Connect(loginInputField->GetText());
}

void ChatUI::Connect(const std::string& login) {
    // Also covers ConnectAsRoomPlayer on a device without a room client, where the local id is
    // empty: no login is sent.
    if (login.empty()) return;
    Connect(ChatAuthenticationValues{login});
}

void ChatUI::Connect(const ChatAuthenticationValues& authenticationValues) {
    Chat* chat = Chat::Instance();
    if (chat == nullptr) {
        Debug::LogWarning("ChatUI: no Chat in the scene; the login of '" + authenticationValues.userId +
                          "' is skipped.");
        return;
    }
    chat->Connect(authenticationValues);
}

void ChatUI::CreatePrivateChannel(const InputField* usernameInputField) {
    if (usernameInputField != nullptr) CreatePrivateChannel(usernameInputField->GetText());
}

void ChatUI::CreatePrivateChannel(const std::string& username) {
    // What the user types is a nickname, so it is turned into a chat user id first; a name that
    // nobody in the room has is used as the id itself.
    if (!username.empty()) CreateChannel(ChatRoomNames::UserIdFor(username), true, true);
}

void ChatUI::CreatePublicChannel(const InputField* channelNameInputField) {
    if (channelNameInputField != nullptr) CreatePublicChannel(channelNameInputField->GetText());
}

void ChatUI::CreatePublicChannel(const std::string& channelName) {
    if (!channelName.empty()) CreateChannel(channelName, false, true);
}

void ChatUI::CreateChannel(const std::string& channelNameOrUsername, bool isPrivate, bool focus,
                           const std::string& shownName) {
    Chat* chat = Chat::Instance();
    if (chat == nullptr) {
        Debug::LogWarning("ChatUI: no Chat in the scene; channel '" + channelNameOrUsername +
                          "' not created.");
        return;
    }
    // Looked up before anything is built, so asking twice for a channel brings its existing tab
    // forward instead of making a second one.
    ChatChannel* existing = isPrivate
                                ? static_cast<ChatChannel*>(chat->FindPrivateChannel(channelNameOrUsername))
                                : chat->FindPublicChannel(channelNameOrUsername);
    if (existing != nullptr) {
        // Without focus the request is already met, and the active tab stays as it is.
        if (!focus) return;
        if (ChatChannelView* view = existing->ChatChannelUI())
            if (ChatChannelDock* dock = view->HoldingDock()) dock->Activate(*view);
        return;
    }
    Ref<GameObject> copy = ChatChannelTemplate.Instantiate();
    if (!copy) {
        Debug::LogError("ChatUI: the channel template '" + ChatChannelTemplate.Name() +
                        "' could not be built; channel '" + channelNameOrUsername + "' not created.");
        return;
    }
    // The cast gives both branches one type. Create can still refuse, for example a private
    // channel with the local user's own id, which the lookup above does not rule out.
    ChatChannel* channel =
        isPrivate ? static_cast<ChatChannel*>(ChatPrivateChannel::Create(channelNameOrUsername, *copy))
                  : ChatPublicChannel::Create(channelNameOrUsername, *copy, shownName);
    if (channel == nullptr) {
        // At once, so that no object of a refused channel is ever seen.
        GetGameObject().OwnerWorld().DestroyImmediate(copy.Get());
        return;
    }
    chat->SubscribeChannel(channel, HISTORY_MESSAGES);
    // Docked whatever the request returned: a refused one stays empty.
    ChatChannelView* view = channel->ChatChannelUI();
    ChatChannelDock* dock = MainDock.Get();
    // The channel is already subscribed at this point and remains so; it just has no place in a
    // dock.
    if (view == nullptr || dock == nullptr) {
        Debug::LogWarning(
            std::string("ChatUI: channel '") + channelNameOrUsername + "' is not docked: " +
            (view == nullptr ? "the channel template has no channel view" : "there is no main dock") + ".");
        return;
    }
    dock->Dock(*view, focus);
}

bool ChatUI::InRoom() {
    RoomClient* room = RoomClient::Current();
    return room != nullptr && room->CurrentRoom() != nullptr;
}

void ChatUI::ConnectAsRoomPlayer() {
    Connect(ChatRoomNames::LocalUserId());
}

void ChatUI::OnConnected() {
    // A successful login ends the series of failures, so the next drop is again answered at once,
    // and a login still waiting in Update is dropped.
    failedLogins = 0;
    reloginPending = false;
    // A configured list takes the place of the room's channel: with even one entry, the room's
    // channel is not opened here.
    if (!ChannelsToSubscribeAtStart.empty()) {
        for (const std::string& channelName : ChannelsToSubscribeAtStart)
            CreateChannel(channelName, false, true);
        return;
    }
    RoomClient* room = RoomClient::Current();
    const RoomState* current = room != nullptr ? room->CurrentRoom() : nullptr;
    if (current == nullptr) {
        // Logged in outside a room (through the login panel): there is no room channel to open.
        Debug::Log("ChatUI: connected outside a room; no channel opened.");
        return;
    }
    // The escaped name identifies the channel to the service, while the tab shows the room's name
    // as it is: room "a:b" subscribes to "a%3Ab" and reads "a:b".
    CreateChannel(ChatRoomNames::ChannelOf(current->name), false, true, current->name);
}

void ChatUI::OnDisconnected() {
    Chat* chat = Chat::Instance();
    // Logging in again uses the room player's id, so outside a room there is nobody to log in as.
    if (chat == nullptr || !InRoom()) return;
    // Only a drop logs in again: a disconnection the game asked for (leaving the match) stays one.
    if (chat->DisconnectedCause() == ChatDisconnectCause::DISCONNECT_BY_CLIENT_LOGIC) return;
    if (!Chat::IsGuid(chat->AppId)) {
        Debug::LogWarning("ChatUI: the chat's application id is not a GUID; no new login after the drop.");
        return;
    }
    // The first login after a drop goes at once; one that keeps failing waits 1 s, 2 s, 4 s ... between
    // tries.
    const double delay =
        failedLogins == 0 ? 0.0 : std::min(MAX_RELOGIN_DELAY, std::ldexp(1.0, failedLogins - 1));
    // Raised before Relogin, so a disconnection reported during that very call finds a count of 1
    // and waits instead of retrying at once. From then on the wait is 2^(count - 1) seconds: a
    // count of 1 gives 1 s, 4 gives 8 s, up to MAX_RELOGIN_DELAY.
    ++failedLogins;
    if (delay <= 0.0) {
        Relogin();
        return;
    }
    // There is one pending login at most: another disconnection before it is due overwrites the
    // time rather than queueing a second login.
    reloginPending = true;
    reloginAt = GetGameObject().OwnerWorld().Clock().time + delay;
}

void ChatUI::Update() {
    if (!reloginPending || GetGameObject().OwnerWorld().Clock().time < reloginAt) return;
    // Cleared before Relogin, because a failure reported during that call may set it again, and
    // clearing it afterwards would lose that retry.
    reloginPending = false;
    Relogin();
}

void ChatUI::Relogin() {
    if (InRoom()) ConnectAsRoomPlayer();  // unless the room is gone since
}

void ChatUI::OnPrivateMessage(const std::string& sender, const Value& /*message*/,
                              const std::string& /*channelName*/) {
    Chat* chat = Chat::Instance();
    // One's own messages come back too; they never open a channel with oneself.
    if (chat == nullptr || sender == chat->UserId() || chat->ExistsPrivateChannel(sender)) return;
    // Counts the open private channels, whoever opened them. The cast yields null for an empty
    // reference as well as for a public channel, so the second test never dereferences null; a
    // channel whose object is being destroyed no longer takes up a place.
    const auto open =
        std::count_if(chat->Channels().begin(), chat->Channels().end(), [](const Ref<ChatChannel>& c) {
            return dynamic_cast<const ChatPrivateChannel*>(c.Get()) != nullptr &&
                   !c->GetGameObject().IsDestroying();
        });
    // Bounds how many tabs strangers can cause to appear: with a limit of 3 and 3 open, the next
    // new sender gets none. CreatePrivateChannel does not check this limit, so the user can still
    // open more by hand.
    if (static_cast<size_t>(open) >= MaxPrivateChannelsOpenedByMessages) {
        Debug::LogWarning("ChatUI: a private message from '" + Clipped(sender) +
                          "' opens no tab: " + std::to_string(open) +
                          " private channels are open, the most that messages may open.");
        return;
    }
    // The sender is already a user id, so it skips UserIdFor, which could mistake it for another
    // player's nickname. No focus is asked for, so an incoming message does not pull the user away
    // from the active tab.
    CreateChannel(sender, true, false);
}

// The empty callbacks from here to OnStatusUpdate need no reaction in this class, which acts on
// connection changes and private messages.
void ChatUI::DebugReturn(DebugLevel /*level*/, const std::string& /*message*/) {}
void ChatUI::OnChatStateChange(ChatState /*state*/) {}
void ChatUI::OnGetMessages(const std::string& /*channelName*/, const std::vector<std::string>& /*senders*/,
                           const ValueArray& /*messages*/) {}
void ChatUI::OnSubscribed(const std::vector<std::string>& /*channels*/,
                          const std::vector<bool>& /*results*/) {}
void ChatUI::OnUnsubscribed(const std::vector<std::string>& /*channels*/) {}
void ChatUI::OnStatusUpdate(const std::string& /*user*/, int /*status*/, bool /*gotMessage*/,
                            const Value& /*message*/) {}

void ChatUI::OnUserSubscribed(const std::string& channel, const std::string& user) {
    Debug::LogError("ChatUI: OnUserSubscribed(" + Clipped(channel) + ", " + Clipped(user) +
                    ") is not implemented.");
}

void ChatUI::OnUserUnsubscribed(const std::string& channel, const std::string& user) {
    Debug::LogError("ChatUI: OnUserUnsubscribed(" + Clipped(channel) + ", " + Clipped(user) +
                    ") is not implemented.");
}

}  // namespace Parlay
