/*
 * Checks an SNTP client at two levels. The static functions that convert time stamps, build the
 * request and judge a reply are tested on plain numbers and bytes, without a socket. Query is then
 * run against a scripted UDP server on loopback, whose thread takes one request and sends the
 * datagrams a test lists. The fixture holds the device whose log shows why a datagram or a query
 * was refused, and a fixed time zone for the local result.
 */
#include "platform/net/sntp_client.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "tests/platform/net/loopback_sntp_server.h"
#include "tests/platform/net/scoped_time_zone.h"

namespace {
// The fraction of an NTP time stamp counts units of 1/2^32 second, so 2^31 of them are half a
// second.
constexpr uint32_t HALF_SECOND = 1u << 31;
// The Unix time 1,714,564,800 plus the 2,208,988,800 seconds between 1900 and 1970.
constexpr uint32_t SECONDS_AT_2024_05_01_NOON = 3'923'553'600;  // NTP seconds of 2024-05-01T12:00:00Z

// Every query in these tests goes to loopback only.
class SntpClientTest : public ::testing::Test {
protected:
    // Call it once per server: Serve assigns a new std::thread, and assigning over one that is
    // still joinable ends the program. The server must outlive its thread, which uses the server's
    // sockets and request; Finish or the destructor joins it.
    SntpResult Ask(LoopbackSntpServer& server, std::vector<ScriptedDatagram> answers, int timeoutMs,
                   const char* host = "127.0.0.1") {
        // Comes before Query, which blocks until an answer or the time-out. The server's socket is
        // already bound, so a request that arrives before the thread is waiting is queued, not
        // lost.
        server.Serve(std::move(answers));
        const SntpClient client(SntpSettings{.host = host, .port = server.Port(), .timeoutMs = timeoutMs});
        return client.Query();
    }

    DeviceContext device{"sntp-test"};
    DeviceScope scope{device};
    ScopedTimeZone zone{"XST-2"};  // two hours east of UTC, no daylight saving
};

// Works on its own copy, so one good packet can serve many cases. The index must lie inside the
// packet; it is not checked.
std::vector<uint8_t> WithByte(std::vector<uint8_t> bytes, size_t index, uint8_t value) {
    bytes[index] = value;
    return bytes;
}
}  // namespace

TEST(SntpTimestamp, ConvertsToWholeMillisecondsSince1900) {
    struct Case {
        uint32_t seconds, fraction;
        uint64_t milliseconds;
        const char* utcText;
    };
    // What is below a millisecond is dropped, not rounded: a fraction of 0xFFFFFFFF is almost a
    // whole second, yet 5 s with it gives 5999 and not 6000. The last case is the final second
    // that 32 bits can count from 1900.
    for (const Case& c :
         {Case{0, 0, 0, "1900-01-01T00:00:00.0000000Z"},
          Case{1, HALF_SECOND, 1500, "1900-01-01T00:00:01.5000000Z"},
          Case{5, 0xFFFFFFFFu, 5999, "1900-01-01T00:00:05.9990000Z"},
          Case{SECONDS_AT_2024_05_01_NOON, HALF_SECOND, 3'923'553'600'500ull, "2024-05-01T12:00:00.5000000Z"},
          Case{0xFFFFFFFFu, 0xFFFFFFFFu, 4'294'967'295'999ull, "2036-02-07T06:28:15.9990000Z"}}) {
        SCOPED_TRACE(c.utcText);
        EXPECT_EQ(SntpClient::TimestampToMilliseconds(c.seconds, c.fraction), c.milliseconds);
        const DateTime utc = SntpClient::TimestampToUtc(c.seconds, c.fraction);
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(utc.ToRoundTripString(), c.utcText);
    }
}

TEST(SntpTimestamp, IsMadeFromADateTimeInTheEraThatStartsIn1900) {
    struct Case {
        DateTime utc;
        uint64_t timestamp;
        const char* name;
    };
    // Seconds go in the high 32 bits and the fraction in the low, so 1.5 s is 1 << 32 | 1 << 31.
    // 2036-02-07T06:28:16 is exactly 2^32 seconds after 1900, so its seconds wrap to 0, while a
    // time before 1900 gives 0 instead of a huge wrapped count.
    for (const Case& c : {
             Case{DateTime::FromDate(1900, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 0, "the era's start"},
             Case{DateTime::FromDate(1900, 1, 1, 0, 0, 1, 500, DateTimeKind::Utc), 1ull << 32 | HALF_SECOND,
                  "a second and a half"},
             Case{DateTime::FromDate(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc),
                  uint64_t{SECONDS_AT_2024_05_01_NOON} << 32, "2024"},
             Case{DateTime::FromDate(2036, 2, 7, 6, 28, 16, 0, DateTimeKind::Utc), 0, "the next era wraps"},
             Case{DateTime::FromDate(1899, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc), 0, "before 1900"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SntpClient::UtcToTimestamp(c.utc), c.timestamp);
    }
    // Back to a date-time at the millisecond.
    const DateTime odd = DateTime::FromDate(2024, 5, 1, 12, 0, 0, 123, DateTimeKind::Utc);
    // 123 ms is 528,280,977.408 units of 1/2^32 second. Cut to a whole number, that is a hair
    // under 123 ms and would come back as 122, since the way back drops what is below a
    // millisecond.
    const uint64_t timestamp = SntpClient::UtcToTimestamp(odd);
    EXPECT_EQ(
        SntpClient::TimestampToUtc(static_cast<uint32_t>(timestamp >> 32), static_cast<uint32_t>(timestamp)),
        odd);
}

TEST(SntpRequest, CarriesItsTransmitTimeAndIsOtherwiseZero) {
    const uint64_t transmit = 0x0102030405060708ull;
    const std::array<uint8_t, SntpClient::PACKET_SIZE> request = SntpClient::BuildRequest(transmit);
    std::array<uint8_t, SntpClient::PACKET_SIZE> expected{};
    // Binary 00 011 011: leap 0, version 3, mode 3 (client).
    expected[0] = 0x1B;
    // The time stamp sits in bytes 40 to 47, high byte first. Its eight bytes all differ, so a
    // swapped or shifted one would show.
    for (uint8_t i = 0; i < 8; ++i) expected[40 + i] = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(request, expected);
    EXPECT_EQ(SntpClient::TransmitTimestamp(request), transmit);
}

TEST(SntpReply, IsTakenOnlyFromASynchronisedServerWithATimeStampAnsweringThisRequest) {
    const uint64_t sent = 0xE9DD'1234'8000'0001ull;  // the request's transmit time stamp
    const std::vector<uint8_t> good = LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON, 0, sent);
    struct Case {
        const char* name;
        std::vector<uint8_t> reply;
        const char* problem;  // part of the reason, or empty when the reply is taken
    };
    // The first byte packs leap (2 bits), version (3) and mode (3): 0xDC is 11 011 100, leap 3
    // with version 3 and mode 4, and 0x24 is 00 100 100, version 4. The originate stamp fills
    // bytes 24 to 31, so byte 27 ends its seconds and byte 31 its fraction; a change of one unit
    // in either must be refused.
    for (const Case& c :
         {Case{"good", good, ""},
          Case{"longer, with extension fields",
               [&] {
                   std::vector<uint8_t> longer = good;
                   longer.resize(68, 0xAB);
                   return longer;
               }(),
               ""},
          Case{"47 bytes", std::vector<uint8_t>(good.begin(), good.end() - 1), "shorter than 48"},
          Case{"client mode", WithByte(good, 0, 0x1B), "mode 3"},
          Case{"unsynchronised leap", WithByte(good, 0, 0xDC), "not synchronised"},
          Case{"kiss-of-death", WithByte(good, 1, 0), "kiss-of-death"},
          Case{"stratum 16", WithByte(good, 1, 16), "stratum 16"},
          Case{"version 4", WithByte(good, 0, 0x24), ""},
          Case{"version 2", WithByte(good, 0, 0x14), "version 2 is not 3 or 4"},
          Case{"version 5", WithByte(good, 0, 0x2C), "version 5 is not 3 or 4"},
          Case{"version 0", WithByte(good, 0, 0x04), "version 0 is not 3 or 4"},
          Case{"zero originate", LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON, 0, 0),
               "originate time stamp 0x0000000000000000 is not the request's 0xe9dd123480000001"},
          Case{"another request's originate", WithByte(good, 31, 0x02), "is not the request's"},
          Case{"originate one second off", WithByte(good, 27, 0x35), "is not the request's"},
          Case{"zero time stamp", LoopbackSntpServer::Reply(0, 0, sent), "time stamp is zero"}}) {
        SCOPED_TRACE(c.name);
        const std::string problem = SntpClient::ReplyProblem(c.reply, sent);
        // An empty text is found in any string, so a reply that should be taken needs the exact
        // comparison.
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

TEST_F(SntpClientTest, SendsTheClientRequestAndReturnsTheServersTime) {
    LoopbackSntpServer server;
    ASSERT_TRUE(server.IsOpen());
    const uint64_t before = SntpClient::UtcToTimestamp(SntpClient::DeviceClockUtc());
    // The host name makes the query go through name lookup, unlike the numeric address Ask uses by
    // default.
    const SntpResult result = Ask(
        server, {{LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON, HALF_SECOND)}}, 3000, "localhost");
    const uint64_t after = SntpClient::UtcToTimestamp(SntpClient::DeviceClockUtc());

    // The client request, stamped with the device's time when it was sent.
    const std::vector<uint8_t> request = server.Finish();
    ASSERT_EQ(request.size(), 48u);
    EXPECT_EQ(request[0], 0x1B);
    EXPECT_EQ(std::vector<uint8_t>(request.begin() + 1, request.begin() + 40), std::vector<uint8_t>(39, 0));
    const uint64_t transmit = SntpClient::TransmitTimestamp(request);
    // The bounds are inclusive because the clock may not advance between readings. With the
    // seconds in the high half, time stamps of one era compare as plain integers.
    EXPECT_GE(transmit, before);
    EXPECT_LE(transmit, after);
    ASSERT_TRUE(result.success) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.utcTime, DateTime::FromDate(2024, 5, 1, 12, 0, 0, 500, DateTimeKind::Utc));
    EXPECT_EQ(result.utcTime.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(result.localTime, DateTime::FromDate(2024, 5, 1, 14, 0, 0, 500, DateTimeKind::Local));
    EXPECT_EQ(result.localTime.Kind(), DateTimeKind::Local);
    EXPECT_EQ(result.localTime.ToRoundTripString(), "2024-05-01T14:00:00.5000000+02:00");
    EXPECT_EQ(device.Log().ErrorCount(), 0);
}

TEST_F(SntpClientTest, IgnoresWhatIsNotTheServersAnswerUntilTheTimeOut) {
    const std::vector<uint8_t> answer = LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON, 0);
    // An hour later than the real answer, so a datagram wrongly taken would show in the resulting
    // time.
    const std::vector<uint8_t> otherTime = LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON + 3600, 0);
    // Still long enough for the server to fill in the originate stamp, which ends at byte 32, so
    // its length is what is wrong with it.
    const std::vector<uint8_t> shortAnswer(answer.begin(), answer.begin() + 40);
    struct Case {
        const char* name;
        std::vector<ScriptedDatagram> datagrams;
        bool success;
        const char* log;  // a line the case must leave
    };
    // In a datagram the first flag sends it from the decoy port and the second, when false, leaves
    // the originate stamp as scripted, here zero. A refused datagram does not end the query: a
    // good one after it still succeeds, and even a kiss-of-death alone ends in the time-out error.
    const std::vector<Case> cases = {
        {"silence", {}, false, "no answer from 127.0.0.1:"},
        {"a short answer only", {{shortAnswer}}, false, "a reply of 40 bytes is shorter than 48"},
        {"a short answer, then the real one", {{shortAnswer}, {answer}}, true, "a reply of 40 bytes"},
        {"another port only", {{otherTime, true}}, false, "ignored a datagram from 127.0.0.1:"},
        {"another port first, then the server",
         {{otherTime, true}, {answer}},
         true,
         "ignored a datagram from"},
        {"a kiss-of-death", {{WithByte(answer, 1, 0)}}, false, "kiss-of-death"},
        {"an answer to another request only", {{answer, false, false}}, false, "is not the request's"},
        {"an answer to another request, then the real one",
         {{otherTime, false, false}, {answer}},
         true,
         "originate time stamp 0x0000000000000000 is not the request's"},
        {"version 2 only", {{WithByte(answer, 0, 0x14)}}, false, "version 2 is not 3 or 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.Log().Clear();
        // A new server for each case brings new sockets and an unused thread, so no late datagram
        // reaches the next case.
        LoopbackSntpServer server;
        ASSERT_TRUE(server.IsOpen());
        // Long enough not to matter when the answer comes; short for the cases that must time out.
        const SntpResult result = Ask(server, c.datagrams, c.success ? 3000 : 200);
        server.Finish();
        EXPECT_EQ(result.success, c.success) << result.error;
        // Checked for successes too: a datagram that was passed over must leave its reason in the
        // log even when the query goes on to succeed.
        EXPECT_TRUE(device.Log().Contains(c.log));
        if (c.success) {
            EXPECT_EQ(result.utcTime, DateTime::FromDate(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
        } else {
            EXPECT_EQ(result.utcTime, DateTime::MinValue());
            EXPECT_EQ(result.localTime, DateTime::MinValue());
            EXPECT_NE(result.error.find("no answer from 127.0.0.1:"), std::string::npos) << result.error;
            EXPECT_TRUE(device.Log().Contains("SntpClient: no answer from 127.0.0.1:"));
        }
    }
}

TEST_F(SntpClientTest, FailsWithoutAskingWhenTheHostCannotBeUsed) {
    // A label longer than 63 characters cannot be put into a name query, so the lookup fails on this
    // machine without sending anything.
    const std::string unresolvable = std::string(70, 'a') + ".invalid";
    struct Case {
        std::string host;
        int timeoutMs;
        const char* error;
    };
    // Each case fails before a request is sent, so no server is started and the port given below
    // does not matter. The time-out of 0 is paired with a usable host, so it alone causes the
    // failure.
    for (const Case& c :
         {Case{unresolvable, 200, "cannot resolve aaaa"}, Case{"", 200, "no time server host is set"},
          Case{"127.0.0.1", 0, "time-out must be positive"}}) {
        SCOPED_TRACE(c.host);
        device.Log().Clear();
        const SntpClient client(SntpSettings{.host = c.host, .port = 9, .timeoutMs = c.timeoutMs});
        const SntpResult result = client.Query();
        EXPECT_FALSE(result.success);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_EQ(result.localTime, DateTime::MinValue());
        // The failure is logged once, with the same text the caller gets in the result.
        EXPECT_EQ(device.Log().ErrorCount(), 1);
        EXPECT_TRUE(device.Log().Contains(std::string("SntpClient: ") + result.error));
    }
}
