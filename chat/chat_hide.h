#pragma once
// Closes the chat panel on its own object five seconds after its scene starts, so the match begins with the
// chat out of the way.

#include "chat/chat_behaviour_ui.h"
#include "platform/engine/routine.h"

namespace Parlay {

class ChatHide : public ChatBehaviourUI {
public:
    static constexpr float HIDE_DELAY = 5.0f;  // seconds after the start

    void Start() override;

private:
    Routine HideLater();
};

}  // namespace Parlay
