/*
 * Checks how the reward clock gets its time from an SNTP server, with a responder on loopback in
 * place of a real one. The responder must be serving and the settings in place before Make,
 * because the query goes out while the object starts. A valid reply becomes a local DateTime that
 * the game manager hands out. Without one, the server time stays at the minimum date and the game
 * continues.
 */
#include "meta/reward_time_internet.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/meta/meta_fixture.h"
#include "tests/platform/net/loopback_sntp_server.h"
#include "tests/platform/net/scoped_time_zone.h"

namespace {

// NTP carries the fraction of a second in units of 1/2^32, so 2^31 is exactly 0.5 s.
constexpr uint32_t HALF_SECOND = 1u << 31;
// NTP counts from 1900: the Unix time 1,714,564,800 plus the 2,208,988,800 seconds between the two
// epochs. The sum still fits an unsigned 32-bit field.
constexpr uint32_t SECONDS_AT_2024_05_01_NOON = 3'923'553'600;  // NTP seconds of 2024-05-01T12:00:00Z

// Every query here goes to a responder on loopback.
class RewardTimeInternetTest : public GameManagerObjectTest {
protected:
    // Starts the game manager's object with the time server on the responder's port.
    void StartAsking(std::vector<ScriptedDatagram> answers, int timeoutMs = 3000) {
        ASSERT_TRUE(server.IsOpen());
        server.Serve(std::move(answers));
        Make([&] {
            time->timeServer =
                SntpSettings{.host = "127.0.0.1", .port = server.Port(), .timeoutMs = timeoutMs};
        });
        // Finish returns the query that the responder received, which shows that one was sent and
        // that it had the full packet size.
        EXPECT_EQ(server.Finish().size(), SntpClient::PACKET_SIZE);
    }

    LoopbackSntpServer server;
    // POSIX zone strings count west as positive, so the minus sign means ahead of UTC.
    ScopedTimeZone zone{"XST-2"};  // two hours east of UTC, no daylight saving
};

}  // namespace

TEST_F(RewardTimeInternetTest, AGoodReplyBecomesTheServerTimeInLocalTime) {
    StartAsking({{LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON, HALF_SECOND)}});
    const DateTime serverTime = time->LastSyncedServerTime();
    EXPECT_EQ(serverTime.Kind(), DateTimeKind::Local);
    // Noon UTC plus two hours gives 14:00, and the half second appears as .5000000.
    EXPECT_EQ(serverTime.ToRoundTripString(), "2024-05-01T14:00:00.5000000+02:00");
    EXPECT_EQ(manager->GetInternetDateTime(), serverTime) << "the game manager hands it out";
    EXPECT_EQ(manager->internetDateTime, serverTime);
    // The two times differ in kind: the device's own reading is kept in UTC, the server's in local
    // time. Convert one before comparing them.
    EXPECT_EQ(time->LastSyncedLocalTime().Kind(), DateTimeKind::Utc);
    EXPECT_GT(time->LastSyncedLocalTime().Year(), 2000);
    EXPECT_TRUE(device->Log().Contains(" LastSyncedLocalTime je : "));
    EXPECT_TRUE(device->Log().Contains(" LastSyncedServerTime je : 05/01/2024 14:00:00"));
}

TEST_F(RewardTimeInternetTest, TheTimeStampIsReadWithItsFractionInWholeMilliseconds) {
    // One second and a half after the NTP epoch must read as 1900-01-01 00:00:01.5. Converting to
    // universal time keeps the test's zone out of the comparison.
    StartAsking({{LoopbackSntpServer::Reply(1, HALF_SECOND)}});
    EXPECT_EQ(time->LastSyncedServerTime().ToUniversalTime().ToRoundTripString(),
              "1900-01-01T00:00:01.5000000Z");
}

TEST_F(RewardTimeInternetTest, WhatIsNotTheServersAnswerLeavesTheMinimumDateAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::vector<ScriptedDatagram> answers;
        const char* logged;
    };
    std::vector<uint8_t> shortReply = LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON, 0);
    // One byte less than the 48 of an SNTP header, with the rest unchanged.
    shortReply.resize(47);
    // The reply from another port carries a valid time, so its source is the only ground for
    // refusing it.
    const Case cases[] = {
        {"silence", {}, "no answer from 127.0.0.1"},
        {"short reply", {{shortReply}}, "shorter than 48"},
        {"reply from another port",
         {{LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON, 0), true}},
         "not from the time server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDevice();
        LoopbackSntpServer responder;
        ASSERT_TRUE(responder.IsOpen());
        responder.Serve(c.answers);
        Make([&] {
            // The silent case waits for the whole timeout, so 300 ms replaces the default of 3000
            // to keep the test short.
            time->timeServer = SntpSettings{.host = "127.0.0.1", .port = responder.Port(), .timeoutMs = 300};
        });
        responder.Finish();
        // The minimum date stands for "no server time", so users of the clock have to check for
        // it.
        EXPECT_EQ(time->LastSyncedServerTime(), DateTime::MinValue());
        EXPECT_EQ(manager->GetInternetDateTime(), DateTime::MinValue());
        EXPECT_TRUE(device->Log().Contains(c.logged));
        // The local time is logged even after a failure, the server time only after a valid reply.
        EXPECT_TRUE(device->Log().Contains(" LastSyncedLocalTime je : "));
        EXPECT_FALSE(device->Log().Contains(" LastSyncedServerTime je : "));
        device->RunFrames(2);
        EXPECT_TRUE(GameManager::Instance) << "the game goes on";
    }
}

TEST_F(RewardTimeInternetTest, WithNoHostNobodyIsAsked) {
    // Neither the component nor the device names a host here. That is logged but does not count as
    // an error.
    Make();
    EXPECT_EQ(time->LastSyncedServerTime(), DateTime::MinValue());
    EXPECT_TRUE(device->Log().Contains("no time server is set"));
    EXPECT_EQ(device->Log().ErrorCount(), 0);
    EXPECT_EQ(SntpSettings{}.timeoutMs, 3000);
    EXPECT_EQ(SntpSettings{}.port, 123);
}

TEST_F(RewardTimeInternetTest, TheDevicesTimeServerIsAskedWhenTheComponentNamesNone) {
    ASSERT_TRUE(server.IsOpen());
    server.Serve({{LoopbackSntpServer::Reply(SECONDS_AT_2024_05_01_NOON, 0)}});
    // Attached before Make, because the component looks for the device's settings while it starts,
    // having no host of its own.
    device->Attach(std::make_shared<SntpSettings>(SntpSettings{.host = "127.0.0.1", .port = server.Port()}));
    Make();
    server.Finish();
    EXPECT_EQ(time->LastSyncedServerTime().ToRoundTripString(), "2024-05-01T14:00:00.0000000+02:00");
}
