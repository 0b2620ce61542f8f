#include "platform/room/send_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Steps a clock the way the engine does (a sum of frame steps) and counts the sends due.
int SendsOver(double seconds, int framesPerSecond, double interval, std::vector<double>* at = nullptr) {
    SendSchedule schedule;
    double now = 0.0;
    int sends = 0;
    const double step = 1.0 / framesPerSecond;
    const int frames = static_cast<int>(seconds * framesPerSecond + 0.5);
    for (int f = 0; f < frames; ++f) {
        if (schedule.Due(now, interval)) {
            ++sends;
            if (at != nullptr) at->push_back(now);
        }
        now += step;
    }
    return sends;
}

}  // namespace

TEST(SendSchedule, KeepsItsRateWhenFramesDoNotDivideTheInterval) {
    struct Case {
        double interval;
        int framesPerSecond;
        double seconds;
        int sends;
    };
    const Case cases[] = {
        {1.0 / 7, 60, 100,
         700},  // 8.57 frames apart: a deadline from the last send would give 600 (every 9th)
        {1.0 / 10, 60, 100, 1000},
        {1.0, 60, 1000, 1000},  // the ping: a thousand seconds without losing one
        {1.0 / 8, 30, 100, 800},
        {0.05, 30, 10, 200},  // one and a half frames: twenty a second, not one every other frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " s at " << c.framesPerSecond << " fps");
        EXPECT_EQ(SendsOver(c.seconds, c.framesPerSecond, c.interval), c.sends);
    }
}

TEST(SendSchedule, AfterAStallSendsOnceAndStaysOnItsGrid) {
    SendSchedule schedule;
    EXPECT_TRUE(schedule.Due(0.0, 1.0));
    EXPECT_FALSE(schedule.Due(0.5, 1.0));
    EXPECT_TRUE(schedule.Due(7.3, 1.0)) << "late by six intervals";
    EXPECT_FALSE(schedule.Due(7.4, 1.0)) << "the missed sends do not come in a burst";
    EXPECT_DOUBLE_EQ(schedule.Next(), 8.0) << "the grid stays where it was";
    EXPECT_TRUE(schedule.Due(8.0, 1.0));
}
