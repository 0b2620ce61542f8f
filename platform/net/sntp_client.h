#pragma once
// One blocking SNTP query over UDP, on the caller's thread: resolve the time server (IPv4), send the 48-byte
// client request, wait up to the receive time-out for the server's answer and read its transmit time stamp.
// Datagrams from any other address or port, and answers that cannot be a server's time (short, not a server
// reply, unsynchronised, kiss-of-death, no time stamp), are logged and ignored while the wait goes on.
// Failures are returned and logged as errors here; nothing throws. This is the only place in the game that
// reads the device's wall clock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/net/date_time.h"

struct SntpSettings {
    std::string host;      // the time server's host name or IPv4 address; empty asks nobody
    uint16_t port = 123;   // the server's UDP port
    int timeoutMs = 3000;  // how long to wait for the answer after sending the request
};

struct SntpResult {
    bool success = false;
    DateTime utcTime;    // the server's transmit time in UTC; the minimum value on failure
    DateTime localTime;  // the same in the device's local time zone; the minimum value on failure
    std::string error;   // what went wrong; empty on success
};

class SntpClient {
public:
    static constexpr size_t PACKET_SIZE = 48;
    static constexpr uint8_t REQUEST_FIRST_BYTE = 0x1B;  // leap indicator 0, version 3, mode 3 (client)
    static constexpr const char* PUBLIC_TIME_HOST =
        "pool.ntp.org";  // a public server, for the game's own runs

    explicit SntpClient(SntpSettings settings = {});

    const SntpSettings& Settings() const { return settings; }
    void SetSettings(SntpSettings newSettings) { settings = std::move(newSettings); }

    // Asks the server once; blocks for the name lookup and up to the time-out for the answer.
    [[nodiscard]] SntpResult Query() const;

    static std::array<uint8_t, PACKET_SIZE> BuildRequest();
    // Why an answer cannot be taken as the time, or empty when it can.
    static std::string ReplyProblem(std::span<const uint8_t> reply);
    // The transmit time stamp of an answer (bytes 40-47); the answer must hold PACKET_SIZE bytes.
    static uint32_t TransmitSeconds(std::span<const uint8_t> reply);
    static uint32_t TransmitFraction(std::span<const uint8_t> reply);
    // Milliseconds since 1900-01-01 00:00:00 UTC; the sub-millisecond rest of the fraction is dropped.
    static uint64_t TimestampToMilliseconds(uint32_t seconds, uint32_t fraction);
    static DateTime TimestampToUtc(uint32_t seconds, uint32_t fraction);

    // The device's own clock, to compare with the server's.
    static DateTime DeviceClockUtc();

private:
    SntpSettings settings;
};
