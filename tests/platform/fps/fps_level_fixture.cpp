/*
 * Builds the shared level with its player, keeps handles to its parts, steps two frames, and
 * converts seconds to frames at 60 per second, rounded to nearest.
 */
#include "fps_level_fixture.h"

#include <cmath>

FpsLevelTest::FpsLevelTest() : device(fps_test_level::Settings("fps-level")), scope(device) {
    fps_test_level::Level level = fps_test_level::Build(true, &player);
    rig = level.rig;
    platform = level.platform;
    pickup = level.pickup;
    Run(2);
}

void FpsLevelTest::Run(int frames) {
    for (int i = 0; i < frames; ++i) device.Step();
}

void FpsLevelTest::RunSeconds(float seconds) {
    Run(static_cast<int>(std::lround(seconds * 60.0f)));
}
