#pragma once
// What a channel and the chat controller need of a channel view: the channel hands it messages, resets its
// unread counter and clears it; the controller asks which dock holds it. The channel view behaviour
// implements it; a channel finds it on its own object.

#include <string>
#include <vector>

#include "platform/core/value.h"

namespace Parlay {

class ChatChannelDock;

class ChatChannelView {
public:
    virtual ~ChatChannelView() = default;

    // `messages[i]` was written by `senders[i]`, in the order they were sent.
    virtual void OnUpdateMessages(const ValueArray& messages, const std::vector<std::string>& senders) = 0;
    virtual void SetUnreadMessages(int count) = 0;
    // Messages that arrived while the view's panel was closed; the docks and tabs show them as badges.
    virtual int UnreadCount() const = 0;
    virtual void ClearMessages() = 0;
    // The dock that holds the view; null when none does.
    virtual ChatChannelDock* HoldingDock() = 0;
};

}  // namespace Parlay
