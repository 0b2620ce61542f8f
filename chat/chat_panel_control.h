#pragma once
// What the chat's small behaviours need of a window panel: whether it is open, opening or closing it, and
// the animator it drives. The panel behaviour implements it (the names are the panel's own).

class Animator;

namespace Parlay {

class ChatPanelControl {
public:
    virtual ~ChatPanelControl() = default;

    virtual bool IsOpened() = 0;
    virtual void SetIsOpened(bool opened) = 0;
    // The panel's animator; null when it has none.
    virtual Animator* animator() = 0;
};

}  // namespace Parlay
