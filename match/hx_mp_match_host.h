#pragma once
// The object whose view carries the match-wide calls. The master, above the players, answers it; the network
// player finds it in the scene to send the unfreeze, so it never reaches up to the master.

#include "platform/engine/message.h"

class hx_MPMatchHost {
public:
    virtual ~hx_MPMatchHost() = default;
    // Sends `call` to every peer through the host's view; nothing without a view.
    virtual void SendToAll(const RemoteCall<>& call) = 0;
};
