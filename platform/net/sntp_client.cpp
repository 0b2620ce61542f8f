/*
 * Asks a time server for the current UTC time with one UDP request and waits for a matching answer
 * until a deadline. Query resolves the host, sends a packet stamped with the device clock, and
 * then drops datagrams that come from elsewhere or that ReplyProblem rejects. An accepted reply's
 * transmit stamp becomes a UTC DateTime and its local counterpart. Stamps are 64-bit numbers
 * counted from 1900: whole seconds in the upper half, a binary fraction of a second in the lower.
 */
#include "platform/net/sntp_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/core/log.h"

namespace {
constexpr size_t RECEIVE_BUFFER_SIZE =
    512;  // room for answers with extension fields; only the first 48 are read
// Byte positions of the two 8-byte time stamps in the packet.
constexpr size_t ORIGINATE_OFFSET = 24;
constexpr size_t TRANSMIT_OFFSET = 40;
constexpr uint8_t SERVER_MODE = 4;
constexpr uint8_t UNSYNCHRONISED_LEAP = 3;
constexpr uint8_t MAX_STRATUM = 15;

// An IPv4 UDP socket that is closed on every way out of the query.
class UdpSocket {
public:
    UdpSocket() : fd(socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)) {}
    ~UdpSocket() {
        if (fd >= 0) close(fd);
    }
    // A copy would close the same descriptor twice.
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    int Fd() const { return fd; }

private:
    int fd;
};

// The caller must make sure that four bytes exist at offset, as the span does not check. Each byte
// is widened before its shift, since a value of 128 or more moved up 24 bits would reach the sign
// bit of an int.
uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint32_t>(bytes[offset]) << 24 | static_cast<uint32_t>(bytes[offset + 1]) << 16 |
           static_cast<uint32_t>(bytes[offset + 2]) << 8 | static_cast<uint32_t>(bytes[offset + 3]);
}

uint64_t ReadBigEndian64(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint64_t>(ReadBigEndian32(bytes, offset)) << 32 | ReadBigEndian32(bytes, offset + 4);
}

std::string Hex(uint64_t value) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, four bits per digit, and keeps the leading zeros so that two stamps
    // line up in a log.
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = DIGITS[value & 0xF];
    return "0x" + text;
}

std::string Endpoint(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = "?";
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(address.sin_port));
}

// Compares field by field, because the structure also has padding bytes that do not belong to the
// address.
bool SameEndpoint(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_family == b.sin_family && a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

SntpResult Failure(std::string error) {
    Debug::LogError("SntpClient: " + error);
    SntpResult result;
    result.error = std::move(error);
    return result;
}

// Must run straight after the failing call, before another call can change errno.
std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}
}  // namespace

SntpClient::SntpClient(SntpSettings initialSettings) : settings(std::move(initialSettings)) {}

SntpResult SntpClient::Query() const {
    if (settings.host.empty()) return Failure("no time server host is set");
    // With no time left the loop below would give up without listening once.
    if (settings.timeoutMs <= 0) {
        return Failure("the receive time-out must be positive, not " + std::to_string(settings.timeoutMs) +
                       " ms");
    }
    const std::string server = settings.host + ":" + std::to_string(settings.port);

    // IPv4 only, because the socket is IPv4.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* found = nullptr;
    const int lookup =
        getaddrinfo(settings.host.c_str(), std::to_string(settings.port).c_str(), &hints, &found);
    // The length test guards the fixed-size copy below. Lookup errors have their own codes, so the
    // text comes from gai_strerror and not from errno.
    if (lookup != 0 || found == nullptr || found->ai_addrlen < sizeof(sockaddr_in)) {
        if (found != nullptr) freeaddrinfo(found);
        return Failure("cannot resolve " + settings.host + ": " +
                       (lookup != 0 ? gai_strerror(lookup) : "no address"));
    }
    // Only the first address found is tried. It is copied out so that the list can be freed before
    // the exits that follow.
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof address);
    freeaddrinfo(found);
    Debug::Log("SntpClient: asking " + server + " (" + Endpoint(address) + ") for the time");

    const UdpSocket udp;
    if (udp.Fd() < 0) return Failure(SystemError("cannot open a UDP socket"));
    // The answer must echo this back as its originate time stamp, which ties it to this request.
    const uint64_t transmitted = UtcToTimestamp(DeviceClockUtc());
    const std::array<uint8_t, PACKET_SIZE> request = BuildRequest(transmitted);
    const ssize_t sent = sendto(udp.Fd(), request.data(), request.size(), 0,
                                reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent != static_cast<ssize_t>(request.size())) {
        return Failure(SystemError(("cannot send the request to " + server).c_str()));
    }

    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole wait, so ignored datagrams cannot prolong it. The steady clock
    // keeps it unaffected when the device's time is changed.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(settings.timeoutMs);
    std::array<uint8_t, RECEIVE_BUFFER_SIZE> buffer{};
    for (;;) {
        const auto remaining = std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now());
        // Leaving here keeps a zero time-out from the socket, which would take it as waiting
        // without limit. The rounding up above makes a last part of a microsecond count as 1.
        if (remaining.count() <= 0) break;
        timeval wait{};
        // tv_usec must stay below one million, so 1500 ms is split into 1 s and 500,000
        // microseconds.
        wait.tv_sec = static_cast<time_t>(remaining.count() / 1'000'000);
        wait.tv_usec = static_cast<suseconds_t>(remaining.count() % 1'000'000);
        if (setsockopt(udp.Fd(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) != 0) {
            return Failure(SystemError("cannot set the receive time-out"));
        }
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t received = recvfrom(udp.Fd(), buffer.data(), buffer.size(), 0,
                                          reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0) {
            // A signal cut the wait short; the next round waits for whatever time remains.
            if (errno == EINTR) continue;
            // The socket's time-out ran out, which ends in the no-answer failure below.
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            return Failure(SystemError(("cannot receive the answer from " + server).c_str()));
        }
        // The socket is not connected, so it accepts datagrams from other senders too. A stray one
        // must not end the wait for the real answer.
        if (!SameEndpoint(from, address)) {
            Debug::LogWarning("SntpClient: ignored a datagram from " + Endpoint(from) +
                              ", not from the time server " + Endpoint(address));
            continue;
        }
        // Covers only the bytes just received; the buffer may still hold the tail of an earlier,
        // longer datagram.
        const std::span<const uint8_t> reply(buffer.data(), static_cast<size_t>(received));
        const std::string problem = ReplyProblem(reply, transmitted);
        if (!problem.empty()) {
            Debug::LogWarning("SntpClient: ignored an answer from " + server + ": " + problem);
            continue;
        }
        SntpResult result;
        result.success = true;
        // This is the moment the server sent its reply; the travel time back is not added.
        result.utcTime = TimestampToUtc(TransmitSeconds(reply), TransmitFraction(reply));
        result.localTime = result.utcTime.ToLocalTime();
        Debug::Log("SntpClient: " + server + " says it is " + result.utcTime.ToRoundTripString());
        return result;
    }
    return Failure("no answer from " + server + " within " + std::to_string(settings.timeoutMs) + " ms");
}

// Bytes not set here stay zero. The stamp goes out most significant byte first: i = 0 shifts by 56
// bits, i = 7 by none.
std::array<uint8_t, SntpClient::PACKET_SIZE> SntpClient::BuildRequest(uint64_t transmitTimestamp) {
    std::array<uint8_t, PACKET_SIZE> request{};
    request[0] = REQUEST_FIRST_BYTE;
    for (size_t i = 0; i < 8; ++i) {
        request[TRANSMIT_OFFSET + i] = static_cast<uint8_t>(transmitTimestamp >> (56 - 8 * i));
    }
    return request;
}

// Returns an empty string for a usable reply, otherwise the reason to ignore it. The size test
// must stay first, since the checks after it index into the packet.
std::string SntpClient::ReplyProblem(std::span<const uint8_t> reply, uint64_t requestTransmitTimestamp) {
    if (reply.size() < PACKET_SIZE) {
        return "a reply of " + std::to_string(reply.size()) + " bytes is shorter than " +
               std::to_string(PACKET_SIZE);
    }
    // The first byte packs three values: leap in the top two bits, version in the next three, mode
    // in the lowest three. 0x24, for example, is leap 0, version 4, mode 4.
    const uint8_t version = (reply[0] >> 3) & 0x07;
    if (version < MIN_REPLY_VERSION || version > MAX_REPLY_VERSION) {
        return "version " + std::to_string(version) + " is not " + std::to_string(MIN_REPLY_VERSION) +
               " or " + std::to_string(MAX_REPLY_VERSION);
    }
    const uint8_t mode = reply[0] & 0x07;
    if (mode != SERVER_MODE) return "mode " + std::to_string(mode) + " is not a server's reply";
    if (reply[0] >> 6 == UNSYNCHRONISED_LEAP) return "the server's clock is not synchronised";
    const uint8_t stratum = reply[1];
    if (stratum == 0) return "the server refused (kiss-of-death, stratum 0)";
    if (stratum > MAX_STRATUM) return "stratum " + std::to_string(stratum) + " is not synchronised";
    if (OriginateTimestamp(reply) != requestTransmitTimestamp) {
        return "its originate time stamp " + Hex(OriginateTimestamp(reply)) + " is not the request's " +
               Hex(requestTransmitTimestamp);
    }
    // A zero stamp means no time was given; converted, it would read as the start of 1900.
    if (TransmitTimestamp(reply) == 0) return "the transmit time stamp is zero";
    return {};
}

uint64_t SntpClient::OriginateTimestamp(std::span<const uint8_t> packet) {
    return packet.size() < PACKET_SIZE ? 0 : ReadBigEndian64(packet, ORIGINATE_OFFSET);
}

uint64_t SntpClient::TransmitTimestamp(std::span<const uint8_t> packet) {
    return packet.size() < PACKET_SIZE ? 0 : ReadBigEndian64(packet, TRANSMIT_OFFSET);
}

uint64_t SntpClient::UtcToTimestamp(const DateTime& utc) {
    // An earlier time would turn into a huge unsigned number in the subtraction.
    if (utc.Ticks() < DateTime::NTP_EPOCH_TICKS) return 0;
    const uint64_t ticks = static_cast<uint64_t>(utc.Ticks() - DateTime::NTP_EPOCH_TICKS);
    const uint64_t perSecond = static_cast<uint64_t>(TimeSpan::TICKS_PER_SECOND);
    const uint64_t seconds = ticks / perSecond;
    // Rounded up, so a time read back from the stamp (which rounds down) is the same millisecond.
    const uint64_t fraction = (((ticks % perSecond) << 32) + perSecond - 1) / perSecond;
    // The mask keeps the seconds within their 32 bits. The fraction cannot spill into them: even
    // 9,999,999 ticks, rounded up, stay below 2^32.
    return (seconds & 0xFFFFFFFFu) << 32 | fraction;
}

// A short packet reads as 0 here and in TransmitFraction, so neither indexes past its end.
uint32_t SntpClient::TransmitSeconds(std::span<const uint8_t> reply) {
    return reply.size() < PACKET_SIZE ? 0 : ReadBigEndian32(reply, TRANSMIT_OFFSET);
}

uint32_t SntpClient::TransmitFraction(std::span<const uint8_t> reply) {
    return reply.size() < PACKET_SIZE ? 0 : ReadBigEndian32(reply, TRANSMIT_OFFSET + 4);
}

uint64_t SntpClient::TimestampToMilliseconds(uint32_t seconds, uint32_t fraction) {
    // Both factors are widened before multiplying, or the products would overflow 32 bits. A
    // fraction of 0x80000000 gives 500 ms. One millisecond is stamped as 4,294,968, rounded up
    // from 4,294,967.296, and reads back as 1; rounded down it would read back as 0.
    return static_cast<uint64_t>(seconds) * 1000 + ((static_cast<uint64_t>(fraction) * 1000) >> 32);
}

// Whole milliseconds are kept and anything finer is dropped, so the resulting ticks are a multiple
// of 10,000 from the 1900 epoch.
DateTime SntpClient::TimestampToUtc(uint32_t seconds, uint32_t fraction) {
    const int64_t milliseconds = static_cast<int64_t>(TimestampToMilliseconds(seconds, fraction));
    return DateTime::FromTicks(DateTime::NTP_EPOCH_TICKS + milliseconds * TimeSpan::TICKS_PER_MILLISECOND,
                               DateTimeKind::Utc);
}

DateTime SntpClient::DeviceClockUtc() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TICKS_PER_SECOND>>;
    // The system clock counts from 1970, so its reading is cut to 100 ns ticks and added to the
    // tick count of that date.
    const Ticks sinceUnixEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::FromTicks(DateTime::UNIX_EPOCH_TICKS + sinceUnixEpoch.count(), DateTimeKind::Utc);
}
