#pragma once
// A channel the chat window shows: a behaviour on the object of its channel view. It names itself for the
// chat client and for the player, hands the messages that arrive to its view, and unsubscribes itself when
// its object goes (a closed tab, a rejected subscription, a chat reset).

#include <string>
#include <vector>

#include "chat/component_ref.h"
#include "platform/core/value.h"
#include "platform/engine/behaviour.h"

namespace Parlay {

class ChatChannelView;

class ChatChannel : public Behaviour {
public:
    // The view on the same object, found on first use; null while the object has none.
    ChatChannelView* ChatChannelUI();

    // The name under which the chat client knows the channel.
    virtual std::string ChannelName() const = 0;
    // The name shown to the player.
    virtual std::string DisplayName() const = 0;

    void OnUpdateMessages(const std::vector<std::string>& senders, const ValueArray& messages);
    void OnSubscribed();
    void OnUnsubscribed();
    // Whether the service has confirmed the subscription (and it has not ended since).
    bool IsSubscribed() const { return subscribed; }

    void Update() override;
    void OnDestroy() override;

private:
    ComponentRef<ChatChannelView> chatChannelUI;
    bool subscribed = false;
};

}  // namespace Parlay
