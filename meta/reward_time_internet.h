#pragma once
// The network time component on the game manager's object.

#include "shell/network_time_source.h"

class RewardTimeInternet : public NetworkTimeSource {
public:
    DateTime LastSyncedServerTime() const override { return lastSynced; }

private:
    DateTime lastSynced;  // the minimum date-time until a query succeeds
};
