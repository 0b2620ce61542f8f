#include "platform/net/sntp_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "tests/platform/net/loopback_sntp_server.h"
#include "tests/platform/net/scoped_time_zone.h"

namespace {
constexpr uint32_t HALF_SECOND = 1u << 31;
constexpr uint32_t SECONDS_AT_2024_05_01_NOON = 3'923'553'600;  // NTP seconds of 2024-05-01T12:00:00Z

// Every query in these tests goes to loopback only.
class SntpClientTest : public ::testing::Test {
protected:
    SntpResult Ask(LoopbackSntpServer& server, std::vector<ScriptedDatagram> answers, int timeoutMs,
                   const char* host = "127.0.0.1") {
        server.Serve(std::move(answers));
        const SntpClient client(SntpSettings{.host = host, .port = server.Port(), .timeoutMs = timeoutMs});
        return client.Query();
    }

    DeviceContext device{"sntp-test"};
    DeviceScope scope{device};
    ScopedTimeZone zone{"XST-2"};  // two hours east of UTC, no daylight saving
};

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

TEST(SntpReply, IsTakenOnlyFromASynchronisedServerWithATimeStamp) {
    const std::vector<uint8_t> good = LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> reply;
        const char* problem;  // part of the reason, or empty when the reply is taken
    };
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
          Case{"zero time stamp", LoopbackSntpServer::Reply(0, 0), "time stamp is zero"}}) {
        SCOPED_TRACE(c.name);
        const std::string problem = SntpClient::ReplyProblem(c.reply);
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
    const SntpResult result = Ask(
        server, {{LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON, HALF_SECOND)}}, 3000, "localhost");

    std::vector<uint8_t> expectedRequest(48, 0);
    expectedRequest[0] = 0x1B;
    EXPECT_EQ(server.Finish(), expectedRequest);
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
    const std::vector<uint8_t> otherTime = LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON + 3600, 0);
    const std::vector<uint8_t> shortAnswer(answer.begin(), answer.begin() + 40);
    struct Case {
        const char* name;
        std::vector<ScriptedDatagram> datagrams;
        bool success;
        const char* log;  // a line the case must leave
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.Log().Clear();
        LoopbackSntpServer server;
        ASSERT_TRUE(server.IsOpen());
        // Long enough not to matter when the answer comes; short for the cases that must time out.
        const SntpResult result = Ask(server, c.datagrams, c.success ? 3000 : 200);
        server.Finish();
        EXPECT_EQ(result.success, c.success) << result.error;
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
        EXPECT_EQ(device.Log().ErrorCount(), 1);
        EXPECT_TRUE(device.Log().Contains(std::string("SntpClient: ") + result.error));
    }
}
