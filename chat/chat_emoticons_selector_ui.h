#pragma once
// The emoticon picker: one button per emoticon of the channel view's line template, in table order, each
// appending its tag to the dock's message field while the chat can send.

#include <vector>

#include "chat/component_ref.h"
#include "platform/core/event.h"
#include "platform/engine/behaviour.h"

namespace Parlay {

class ChatChannelDock;

class ChatEmoticonsSelectorUI : public Behaviour {
public:
    ComponentRef<ChatChannelDock> Dock;  // whose message field receives the tags

    void Start() override { Spawn(); }
    // Replaces the picker's children by one button per emoticon.
    void Spawn();

private:
    std::vector<Subscription> clicks;  // one a button
};

}  // namespace Parlay
