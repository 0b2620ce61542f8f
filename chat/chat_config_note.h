#pragma once
// A set-up hint placed beside the chat: it watches the scene's Chat and, once its application id is a valid
// GUID, says so in the log and hides itself.

#include "platform/engine/behaviour.h"

namespace Parlay {
class Chat;
}

class ChatConfigNote : public Behaviour {
public:
    Ref<Parlay::Chat> chat;

    void Start() override;
    void Update() override;
};
