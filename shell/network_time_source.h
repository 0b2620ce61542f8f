#pragma once
// What the shell asks of the network time component that rides on the game manager's object.

#include "platform/engine/behaviour.h"
#include "platform/net/date_time.h"

class NetworkTimeSource : public Behaviour {
public:
    // The server time of the last synchronisation, advanced by the time since; the minimum date-time when
    // the game never synchronised.
    virtual DateTime LastSyncedServerTime() const = 0;
};
