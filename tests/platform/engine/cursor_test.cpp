// The cursor's lock state and visibility: one per device, and safe outside any device.

#include "platform/engine/cursor.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

// Cursor's static calls act on the device that is current: the first test changes the fixture's
// device, reads the defaults under a second one, then finds its changes again once that scope
// ends.
class CursorTest : public EngineTest {};

TEST_F(CursorTest, EachDeviceKeepsItsOwn) {
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    Device other(MakeSettings());
    {
        DeviceScope inOther(other);
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
        EXPECT_TRUE(Cursor::visible());
    }
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
}

TEST(CursorOutsideDevices, AnswersTheDefaultsAndLogsNoCrash) {
    // Confined is not kept with no device current; the next read still gives None.
    Cursor::SetLockState(CursorLockMode::Confined);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
}

}  // namespace
