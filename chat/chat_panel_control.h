#pragma once
// What the chat's small behaviours need of a window panel: whether it is open, opening or closing it, and
// the animator it drives. The panel behaviour implements it.

class Animator;

namespace Parlay {

class ChatPanelControl {
public:
    virtual ~ChatPanelControl() = default;

    virtual bool IsOpened() const = 0;
    virtual void SetOpened(bool opened) = 0;
    // The panel's animator; null when it has none.
    virtual Animator* PanelAnimator() = 0;
};

}  // namespace Parlay
