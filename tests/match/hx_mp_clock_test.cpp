#include "match/hx_mp_clock.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_clock.h"
#include "tests/match/match_fixture.h"

namespace {

class ClockTest : public MatchTest {
protected:
    ClockTest() : MatchTest(2) {}
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(ClockTest, RunsUntilItsEndOnRealTime) {
    On(0, [] {
        // Never set: running, so the phase machine takes no step before the first game.
        EXPECT_TRUE(hx_MPClock::Running());
        EXPECT_EQ(hx_MPClock::Duration(), 0.0f);
        hx_MPClock::Set(2.0f);
        EXPECT_EQ(hx_MPClock::Duration(), 2.0f);
        EXPECT_NEAR(hx_MPClock::TimeLeft(), 2.0f, 1e-4f);
        // A stopped game time does not hold the clock.
        Time::SetTimeScale(0.0f);
    });
    RunSeconds(1.0f);
    On(0, [] {
        EXPECT_TRUE(hx_MPClock::Running());
        EXPECT_NEAR(hx_MPClock::TimeLeft(), 1.0f, 0.02f);
    });
    RunSeconds(1.5f);
    On(0, [] {
        EXPECT_FALSE(hx_MPClock::Running());
        EXPECT_NEAR(hx_MPClock::TimeLeft(), -0.5f, 0.02f);
    });
}

TEST_F(ClockTest, TakesTimeLeftAndDurationApartAndEachDeviceHasItsOwn) {
    On(0, [] { hx_MPClock::Set(15.0f, 300.0f); });
    On(0, [] {
        EXPECT_NEAR(hx_MPClock::TimeLeft(), 15.0f, 1e-3f);
        EXPECT_EQ(hx_MPClock::Duration(), 300.0f);
    });
    On(1, [] {
        EXPECT_EQ(hx_MPClock::Duration(), 0.0f);
        EXPECT_TRUE(hx_MPClock::Running());
    });
    // A clock set to nothing left has run out at once; a reset forgets the period.
    On(0, [] {
        hx_MPClock::Set(0.0f, 300.0f);
        EXPECT_FALSE(hx_MPClock::Running());
        hx_MPClock::Reset();
        EXPECT_TRUE(hx_MPClock::Running());
        EXPECT_EQ(hx_MPClock::Duration(), 0.0f);
    });
}

}  // namespace
