#pragma once
// The emoticon picker: one button per emoticon of the channel view's line template, in table order, each
// appending its tag to the dock's message field while the chat can send.

#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/engine/behaviour.h"

namespace Parlay {

class ChatDockUI;

class ChatEmoticonsSelectorUI : public Behaviour {
public:
    Ref<ChatDockUI> Dock;  // whose message field receives the tags

    void Start() override { Spawn(); }
    // Replaces the picker's children by one button per emoticon.
    void Spawn();

private:
    std::vector<Subscription> clicks;  // one a button
};

}  // namespace Parlay
