#pragma once
// Logs the chat in as the local room player one second after its scene starts, once per start.

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/room/room_callbacks.h"

namespace Parlay {

class ChatUI;

class ChatUIAutoLogin : public Behaviour, public RoomCallbacks {
public:
    static constexpr float LOGIN_DELAY = 1.0f;  // seconds after the start

    // The ChatUI of the same object, found on first use.
    ChatUI* chatUI();

    void Start() override;

private:
    Routine LoginLater();

    Ref<ChatUI> _chatUI;
};

}  // namespace Parlay
