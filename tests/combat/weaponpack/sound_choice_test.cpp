/*
 * Checks the random choice of clips and pitch. Choosing reorders the caller's list: the played
 * clip ends in slot 0, which bars it from the next draw, so the same list must be passed each
 * time.
 */
#include "combat/weaponpack/sound_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/device/device.h"

namespace {

// The draws come from a device's seeded generator.
class SoundChoiceTest : public ::testing::Test {
protected:
    Device device{DeviceSettings{}};
    // Declared after the device, so it is destroyed first and never outlives it.
    DeviceScope scope{device};
};

TEST_F(SoundChoiceTest, NeverRepeatsTheLastClipAndKeepsEveryClip) {
    std::vector<std::string> clips{"a", "b", "c"};
    // Slot 0 counts as the last played from the start, so even the first draw must differ from
    // "a".
    std::string last = clips[0];
    for (int i = 0; i < 200; ++i) {
        const std::string played = SoundChoice::Choose(clips);
        EXPECT_NE(played, last);
        EXPECT_EQ(clips[0], played);
        last = played;
    }
    std::vector<std::string> sorted = clips;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c"}));
}

// An empty list gives an empty name, and a single clip has to repeat.
TEST_F(SoundChoiceTest, ShortListsAreSafe) {
    std::vector<std::string> none;
    EXPECT_EQ(SoundChoice::Choose(none), "");
    std::vector<std::string> one{"only"};
    EXPECT_EQ(SoundChoice::Choose(one), "only");
    EXPECT_EQ(SoundChoice::Choose(one), "only");
}

TEST_F(SoundChoiceTest, PitchStaysInItsBand) {
    for (int i = 0; i < 100; ++i) {
        const float pitch = SoundChoice::DrawPitch();
        EXPECT_GE(pitch, 0.9f);
        EXPECT_LE(pitch, 1.0f);
    }
}

}  // namespace
