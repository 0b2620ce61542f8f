/*
 * Turns incoming messages into line objects and keeps the unread count of one channel view. A
 * batch goes from OnUpdateMessages to AddMessage, which makes each line from the template, fills
 * it through SetData and then trims the oldest lines. lastSender carries over from one line to the
 * next to decide whether the sender is shown, and it is reset whenever the lines are cleared.
 * Counting and the per-frame reset both ask InClosedMainDock, so the reset cannot wipe a count
 * that was made under that condition.
 */
#include "chat/chat_channel_ui.h"

#include "chat/chat_channel.h"
#include "chat/chat_channel_message_ui.h"
#include "chat/chat_dock_ui.h"
#include "chat/chat_room_names.h"
#include "chat/chat_ui.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Parlay {

Parlay::ChatChannel* ChatChannelUI::ChatChannel() {
    if (!chatChannel) chatChannel = GetGameObject().GetComponent<Parlay::ChatChannel>();
    return chatChannel.Get();
}

Parlay::ChatDockUI* ChatChannelUI::ChatDockUI() {
    return Parlay::ChatDockUI::HolderOf(*this);
}

ChatChannelDock* ChatChannelUI::HoldingDock() {
    return ChatDockUI();
}

void ChatChannelUI::Awake() {
    ClearMessages();
}

bool ChatChannelUI::InClosedMainDock() {
    const ChatUI* chat = ChatUI::Instance();
    const Parlay::ChatDockUI* dock = ChatDockUI();
    return chat && dock && chat->MainDock.Get() == dock && dock->PanelClosed();
}

void ChatChannelUI::OnUpdateMessages(const ValueArray& messages, const std::vector<std::string>& senders) {
    if (messages.size() != senders.size()) {
        Debug::LogWarning("ChatChannelUI: " + std::to_string(messages.size()) + " messages came with " +
                          std::to_string(senders.size()) + " senders; the unmatched ones are dropped.");
    }
    // With 5 messages and 3 senders, the first 3 pairs become lines and the unread count can grow
    // by 3.
    const size_t count = std::min(messages.size(), senders.size());
    for (size_t i = 0; i < count; ++i) AddMessage(messages[i], senders[i]);
    // An inactive tab does not update, so only what the per-frame step would keep is counted: a tab of
    // another dock would otherwise keep its count until it is shown.
    if (!GetGameObject().ActiveSelf() && InClosedMainDock()) UnreadMessages += static_cast<int>(count);
}

void ChatChannelUI::AddMessage(const Value& message, const std::string& sender) {
    Transform* container = MessagesContainer ? &MessagesContainer->GetTransform() : nullptr;
    Ref<GameObject> line = MessageTemplate.Instantiate(container, false);
    ChatChannelMessageUI* ui = line ? line->GetComponent<ChatChannelMessageUI>() : nullptr;
    if (!ui) {
        Debug::LogError("ChatChannelUI on " + GetGameObject().GetName() +
                        ": cannot make a line for the message " + message.ToString() + " from \"" + sender +
                        "\" from the template \"" + MessageTemplate.Name() + "\".");
        // The object without a line component is removed, or it would stay in the container and
        // count towards MaxMessages.
        if (line) GetGameObject().OwnerWorld().DestroyImmediate(line.Get());
        return;
    }
    // The raw sender is compared and stored, not the shown name, so two senders shown alike would
    // still be told apart.
    ui->SetData(ChatRoomNames::ShownName(sender), message, lastSender && *lastSender == sender);
    lastSender = sender;
    // A limit below 1 turns trimming off. With a limit of 200, the 201st line makes the count 201
    // and child 0 is destroyed.
    if (!container || MaxMessages < 1) return;
    while (container->ChildCount() > MaxMessages) {
        GetGameObject().OwnerWorld().DestroyImmediate(&container->GetChild(0)->GetGameObject());
    }
}

void ChatChannelUI::ClearMessages() {
    // Reset before the early return, so the next line names its sender even when there is no
    // container.
    lastSender.reset();
    if (!MessagesContainer) return;
    Transform& container = MessagesContainer->GetTransform();
    // Each pass destroys one child at once, so the count falls every time round.
    while (container.ChildCount() > 0) {
        GetGameObject().OwnerWorld().DestroyImmediate(&container.GetChild(0)->GetGameObject());
    }
}

void ChatChannelUI::Close() {
    GetGameObject().OwnerWorld().Destroy(&GetGameObject());
}

void ChatChannelUI::Update() {
    if (!InClosedMainDock()) UnreadMessages = 0;
}

}  // namespace Parlay
