/*
 * Chooses a time server, notes the device clock and makes one blocking query, keeping the server's
 * time only on success.
 */
#include "meta/reward_time_internet.h"

#include "platform/core/device_context.h"
#include "platform/core/log.h"

std::optional<DateTime> RewardTimeInternet::GetNetworkTime(const SntpSettings& server) {
    const SntpResult result = SntpClient(server).Query();
    if (!result.success) return std::nullopt;
    return result.localTime;
}

void RewardTimeInternet::Start() {
    if (timeServer.host.empty()) {
        if (const SntpSettings* deviceSetting = DeviceContext::Current().Piece<SntpSettings>())
            timeServer = *deviceSetting;
    }
    // Taken before the query, so a slow answer does not shift it, and set even when no server is
    // asked.
    lastSyncedLocalTime = SntpClient::DeviceClockUtc();
    Debug::Log(" LastSyncedLocalTime je : " + lastSyncedLocalTime.ToString());
    if (timeServer.host.empty()) {
        Debug::Log("RewardTimeInternet: no time server is set; the server time stays the minimum date-time.");
        return;
    }
    const std::optional<DateTime> serverTime = GetNetworkTime(timeServer);
    if (!serverTime) return;
    // This is in local time while lastSyncedLocalTime is UTC, so convert one before comparing
    // them.
    lastSyncedServerTime = *serverTime;
    Debug::Log(" LastSyncedServerTime je : " + lastSyncedServerTime.ToString());
}
