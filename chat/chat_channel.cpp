/*
 * Relays the chat component's news of a channel to its view, records whether the subscription
 * stands, and asks for its end when the object is destroyed.
 */
#include "chat/chat_channel.h"

#include "chat/chat.h"
#include "chat/chat_channel_view.h"
#include "platform/engine/game_object.h"

namespace Parlay {

ChatChannelView* ChatChannel::ChatChannelUI() {
    if (!chatChannelUI) chatChannelUI = dynamic_cast<Component*>(GetComponent<ChatChannelView>());
    return chatChannelUI.Get();
}

void ChatChannel::OnUpdateMessages(const std::vector<std::string>& senders, const ValueArray& messages) {
    if (ChatChannelView* view = ChatChannelUI()) view->OnUpdateMessages(messages, senders);
}

void ChatChannel::OnSubscribed() {
    subscribed = true;
    if (ChatChannelView* view = ChatChannelUI()) view->SetUnreadMessages(0);
}

void ChatChannel::OnUnsubscribed() {
    subscribed = false;
    if (ChatChannelView* view = ChatChannelUI()) view->ClearMessages();
}

void ChatChannel::Update() {
    // Repeated each frame, so the object's name follows a changing DisplayName().
    GetGameObject().SetName(DisplayName());
}

void ChatChannel::OnDestroy() {
    // Without a Chat there is nobody left to ask.
    if (Chat* chat = Chat::Instance()) chat->UnsubscribeChannel(this);
}

}  // namespace Parlay
