#pragma once
// What the chat controller needs of a dock: take in a new channel view and make a view the active one. The
// dock behaviour implements it.

namespace Parlay {

class ChatChannelView;

class ChatChannelDock {
public:
    virtual ~ChatChannelDock() = default;

    // Takes the view in (a tab for it, the view under the dock's container); `focus`: it becomes active.
    virtual void Dock(ChatChannelView& view, bool focus) = 0;
    virtual void Activate(ChatChannelView& view) = 0;
};

}  // namespace Parlay
