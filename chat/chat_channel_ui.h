#pragma once
// A channel view: the scrolling list of message lines of one channel, on the object that also carries the
// channel. A line leaves its sender out when the same sender wrote the line before. The view counts the
// messages that arrive while it is an inactive tab of the main dock with the panel closed, for the tab's
// badge; everywhere else the count stays 0. It keeps at most MaxMessages lines, dropping the oldest, so a
// busy channel cannot grow without end.

#include <optional>
#include <string>
#include <vector>

#include "chat/chat_behaviour_ui.h"
#include "chat/chat_channel_view.h"
#include "chat/component_ref.h"
#include "platform/core/object.h"
#include "platform/core/value.h"
#include "platform/engine/object_template.h"

class GameObject;

namespace Parlay {

class ChatChannel;
class ChatDockUI;

class ChatChannelUI : public ChatBehaviourUI, public ChatChannelView {
public:
    ObjectTemplate MessageTemplate;     // a line: a ChatChannelMessageUI object
    Ref<GameObject> MessagesContainer;  // the parent of the lines
    int MaxMessages = 200;              // lines kept; the oldest goes first
    int UnreadMessages = 0;

    // The channel on the same object, found on first use; null while it has none.
    Parlay::ChatChannel* ChatChannel();
    // The dock that holds this view now (the nearest dock above it that has it docked in its container);
    // null when none does, so a view taken out of its dock reports no dock rather than the one it left.
    Parlay::ChatDockUI* ChatDockUI();

    void OnUpdateMessages(const ValueArray& messages, const std::vector<std::string>& senders) override;
    void AddMessage(const Value& message, const std::string& sender);
    void ClearMessages() override;
    // Destroys the view's object (and so its channel).
    void Close();
    void OnSubscribed() { UnreadMessages = 0; }
    void OnUnsubscribed() { ClearMessages(); }
    void SetUnreadMessages(int count) override { UnreadMessages = count; }
    int UnreadCount() const override { return UnreadMessages; }
    ChatChannelDock* HoldingDock() override;

    void Awake() override;
    void Update() override;

private:
    // Whether the view's dock is the main dock and its panel is closed: where the badge counts.
    bool InClosedMainDock();

    ComponentRef<Parlay::ChatChannel> chatChannel;
    std::optional<std::string> lastSender;  // none after a clear
};

}  // namespace Parlay
