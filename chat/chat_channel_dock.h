#pragma once
// What the chat controller needs of a dock: take in a new channel view and make a view the active one. The
// dock behaviour implements it.

class InputField;
class Transform;

namespace Parlay {

class ChatChannelView;

class ChatChannelDock {
public:
    virtual ~ChatChannelDock() = default;

    // Takes the view in (a tab for it, the view under the dock's container); `focus`: it becomes active.
    virtual void Dock(ChatChannelView& view, bool focus) = 0;
    virtual void Activate(ChatChannelView& view) = 0;

    // What a channel view and the emoticon picker read of their dock. Whether `parent` is the dock's channel
    // container, where its views sit (none by default).
    virtual bool HoldsViewsIn(const Transform& /*parent*/) const { return false; }
    // Whether the dock has a panel and that panel is closed (its views' messages go unseen).
    virtual bool PanelClosed() const { return false; }
    // The field the player types messages in; null when the dock has none. (Named apart from a dock's
    // own MessageInputField field, which can return it.)
    virtual InputField* MessageField() const { return nullptr; }
};

}  // namespace Parlay
