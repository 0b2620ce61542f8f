#pragma once
// The online indicator: tells an animator each frame whether the chat can chat.

#include <string>

#include "platform/engine/behaviour.h"

class Animator;

namespace Parlay {

class ChatConnectionStatusUI : public Behaviour {
public:
    std::string IsOnlineParameterName = "IsOnline";
    Ref<Animator> OverrideAnimator;  // editor value; none: the animator of this object

    // OverrideAnimator when set, otherwise this object's animator, found once.
    Animator* animator();

    void Update() override;

private:
    Ref<Animator> _animator;
};

}  // namespace Parlay
