#pragma once
// What the shell asks of the network time component that rides on the game manager's object.

#include "platform/engine/behaviour.h"
#include "platform/net/date_time.h"

class NetworkTimeSource : public Behaviour {
public:
    // The server's time as the last synchronisation found it (not advanced since), in local time; the
    // minimum date-time when the game never synchronised.
    virtual DateTime LastSyncedServerTime() const = 0;
};
