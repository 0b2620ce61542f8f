#pragma once
// One blocking SNTP query over UDP, on the caller's thread: resolve the time server (IPv4), send the 48-byte
// client request stamped with the device's time as its transmit time, wait up to the receive time-out for
// the server's answer and read its transmit time stamp. Datagrams from any other address or port, and
// answers that cannot be the server's time for this request (short, another version, not a server reply,
// unsynchronised, kiss-of-death, no time stamp, an originate time stamp other than the request's transmit
// time, so an old or forged answer), are logged and ignored while the wait goes on.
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
    // A server may answer in its own version; the versions whose packet this client reads.
    static constexpr uint8_t MIN_REPLY_VERSION = 3;
    static constexpr uint8_t MAX_REPLY_VERSION = 4;
    static constexpr const char* PUBLIC_TIME_HOST =
        "pool.ntp.org";  // a public server, for the game's own runs

    explicit SntpClient(SntpSettings settings = {});

    const SntpSettings& Settings() const { return settings; }
    void SetSettings(SntpSettings newSettings) { settings = std::move(newSettings); }

    // Asks the server once; blocks for the name lookup and up to the time-out for the answer.
    [[nodiscard]] SntpResult Query() const;

    // The client request carrying `transmitTimestamp` (NTP format: seconds since 1900 in the high 32 bits,
    // the fraction in the low 32) in bytes 40-47; every other byte but the first is zero.
    static std::array<uint8_t, PACKET_SIZE> BuildRequest(uint64_t transmitTimestamp);
    // Why an answer cannot be taken as the time for the request sent at `requestTransmitTimestamp`, or
    // empty when it can.
    static std::string ReplyProblem(std::span<const uint8_t> reply, uint64_t requestTransmitTimestamp);
    // The time stamps of a packet (originate: bytes 24-31, transmit: bytes 40-47); the packet must hold
    // PACKET_SIZE bytes.
    static uint64_t OriginateTimestamp(std::span<const uint8_t> packet);
    static uint64_t TransmitTimestamp(std::span<const uint8_t> packet);
    static uint32_t TransmitSeconds(std::span<const uint8_t> reply);
    static uint32_t TransmitFraction(std::span<const uint8_t> reply);
    // `utc` as an NTP time stamp, the fraction rounded up to whole 1/2^32 s. Times after 2036-02-07 wrap
    // around into the next era, as the protocol's 32-bit seconds do; times before 1900 give 0.
    static uint64_t UtcToTimestamp(const DateTime& utc);
    // Milliseconds since 1900-01-01 00:00:00 UTC; the sub-millisecond rest of the fraction is dropped.
    static uint64_t TimestampToMilliseconds(uint32_t seconds, uint32_t fraction);
    static DateTime TimestampToUtc(uint32_t seconds, uint32_t fraction);

    // The device's own clock, to compare with the server's.
    static DateTime DeviceClockUtc();

private:
    SntpSettings settings;
};
