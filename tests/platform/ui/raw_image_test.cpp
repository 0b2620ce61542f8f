// A raw image's alpha cross-fade: linear over its duration in scaled time, replaced by a newer fade, at once
// for no duration.

#include "platform/ui/raw_image.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

class RawImageTest : public EngineTest {
protected:
    RawImage* image = GameObject::Create("Flash")->AddComponent<RawImage>();
    // Frames of the device's frame time covering `seconds`.
    int Frames(double seconds) {
        return static_cast<int>(seconds / device.GetWorld().Clock().FrameInterval() + 0.5);
    }
};

TEST_F(RawImageTest, FadesLinearlyOverItsDuration) {
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
    image->CrossFadeAlpha(0.0f, 1.0f);
    device.RunFrames(Frames(0.5));
    EXPECT_NEAR(image->Alpha(), 0.5f, 0.02f);
    EXPECT_TRUE(image->Fading());
    device.RunFrames(Frames(0.6));
    EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
    EXPECT_FALSE(image->Fading());
}

TEST_F(RawImageTest, ANewFadeStartsFromWhereTheOldOneIs) {
    image->CrossFadeAlpha(0.0f, 1.0f);
    device.RunFrames(Frames(0.5));
    const float halfway = image->Alpha();
    image->CrossFadeAlpha(1.0f, 0.5f);
    device.RunFrames(Frames(0.25));
    EXPECT_NEAR(image->Alpha(), halfway + (1.0f - halfway) * 0.5f, 0.03f);
    device.RunFrames(Frames(0.3));
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
}

TEST_F(RawImageTest, NoDurationSetsItAtOnceAndTheTargetIsClamped) {
    image->CrossFadeAlpha(0.3f, 0.0f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.3f);
    EXPECT_FALSE(image->Fading());
    image->CrossFadeAlpha(-2.0f, 0.0f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
}

}  // namespace
