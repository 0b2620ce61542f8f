#pragma once
// The network time on the game manager's object: when it starts it takes the device's UTC time and asks the
// time server once (SNTP, blocking for at most the lookup and the receive time-out), so that the daily
// reward need not trust the device clock. The server is a setting: its own `timeServer`, or else the one
// the device carries; with no host set nobody is asked. On any failure the server time stays the minimum
// date-time and the game goes on.

#include <optional>

#include "platform/net/sntp_client.h"
#include "shell/network_time_source.h"

class RewardTimeInternet : public NetworkTimeSource {
public:
    SntpSettings timeServer;  // host, port (123) and receive time-out (3000 ms); an empty host asks nobody

    void Start() override;

    DateTime LastSyncedLocalTime() const { return lastSyncedLocalTime; }
    DateTime LastSyncedServerTime() const override { return lastSyncedServerTime; }

    // One query: the server's time in the device's local time zone, or nothing when the query failed (the
    // client has logged why).
    static std::optional<DateTime> GetNetworkTime(const SntpSettings& server);

private:
    DateTime lastSyncedLocalTime;   // the device's UTC time just before the query
    DateTime lastSyncedServerTime;  // the minimum date-time until a query succeeds
};
