// The shooting range from the single-player map chooser: its chooser's locked and open levels, and a range
// level's sliding targets.

#include <gtest/gtest.h>

#include "combat/moving_obj.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/touch/touch_button.h"
#include "shell/score_manager.h"
#include "tests/scenes/offline_level_fixture.h"

namespace {

// Walks from the map chooser into the shooting range and checks its locked levels and its moving
// targets. The fixture builds on the offline level fixture for the device, button presses, player
// placement and held controls. Each test goes through ToRangeChooser first and then presses a
// level's button, whose name is built from the level's scene name. Expected motion is read from
// the target's own end points, so the tests do not repeat the level's coordinates.
class ShootingRangeTest : public OfflineLevelTest {
protected:
    // Returns void because the fatal assertions need that. A failure here ends just this helper,
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void ToRangeChooser() {
        ASSERT_NO_FATAL_FAILURE(ToMapChooser());
        ASSERT_TRUE(Press(offline_level::SHOOTING_RANGE_BUTTON));
        ASSERT_TRUE(RunUntilScene(device, SceneNames::CHOOSE_SHOOTING_RANGE));
        device.RunFor(0.2);
    }
    // The level is a zero-based index into SHOOTING_RANGES and is not range-checked: 0 is the
    // first range level, 1 the second.
    static std::string ButtonOf(int level) {
        return std::string(SceneNames::SHOOTING_RANGES[level]) + offline_level::RANGE_BUTTON_SUFFIX;
    }
};

TEST_F(ShootingRangeTest, ALockedLevelsButtonLoadsNothingAnOpenOneLoadsItsLevelWhoseWayBackIsTheChooser) {
    // On a new profile only the first range level is open.
    ASSERT_NO_FATAL_FAILURE(ToRangeChooser());
    ASSERT_TRUE(Press(ButtonOf(1)));
    // Long enough for a wrongly started load to show up; the chooser must still be the active
    // scene afterwards.
    device.RunFor(2.0);
    EXPECT_EQ(World::Current().Scenes().ActiveScene().name, SceneNames::CHOOSE_SHOOTING_RANGE);
    // The level's scene name doubles as the preference key of its lock, and 1 opens it.
    SecurePrefs::SetInt(SceneNames::SHOOTING_RANGES[1], 1);
    SecurePrefs::Save();
    // The lock is read when the chooser starts: come back to it.
    ASSERT_TRUE(Press("BackButton"));
    ASSERT_NO_FATAL_FAILURE(ToRangeChooser());
    ASSERT_TRUE(Press(ButtonOf(1)));
    ASSERT_TRUE(RunUntilScene(device, SceneNames::SHOOTING_RANGES[1], 20.0));
    device.RunFor(1.0);
    ASSERT_TRUE(Player());
    EXPECT_FALSE(ScoreManager::InstanceSM->isSinglePlayer);
    EXPECT_EQ(device.Log().ErrorCount(), 0);
    // Its way back leads to the chooser.
    GameObject::Find(offline_level::RANGE_BACK_BUTTON)->GetComponent<TouchButton>()->Tap();
    ASSERT_TRUE(RunUntilScene(device, SceneNames::CHOOSE_SHOOTING_RANGE, 20.0));
}

TEST_F(ShootingRangeTest, ATargetSlidesToItsFarEndAndComesBack) {
    ASSERT_NO_FATAL_FAILURE(ToRangeChooser());
    ASSERT_TRUE(Press(ButtonOf(0)));
    ASSERT_TRUE(RunUntilScene(device, SceneNames::SHOOTING_RANGES[0], 20.0));
    auto* target = World::Current().FindObjectOfType<MovingObj>();
    ASSERT_NE(target, nullptr);
    const float a = target->pointA->Position().x, b = target->pointB->Position().x;
    float lowest = target->GetTransform().Position().x, highest = lowest;
    bool reversed = false;
    int lastDirection = target->direction;
    // 1200 frames, which is 20 seconds at 60 frames a second, to give the target time to reach
    // both ends.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        device.Step();
        const float x = target->GetTransform().Position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        reversed |= target->direction != lastDirection;
        lastDirection = target->direction;
    }
    EXPECT_TRUE(reversed);
    // The first pair of bounds demands that both ends are reached, the second limits the
    // overshoot. With ends at 2 and 8, the lowest x must lie between 1.5 and 2.1 and the highest
    // between 7.9 and 8.5. This relies on pointA having the smaller x.
    EXPECT_LE(lowest, a + 0.1f);
    EXPECT_GE(highest, b - 0.1f);
    EXPECT_GE(lowest, a - 0.5f);
    EXPECT_LE(highest, b + 0.5f);
}

TEST_F(ShootingRangeTest, APlayersShotsKnockATargetDownAndItComesBack) {
    ASSERT_NO_FATAL_FAILURE(ToRangeChooser());
    ASSERT_TRUE(Press(ButtonOf(0)));
    ASSERT_TRUE(RunUntilScene(device, SceneNames::SHOOTING_RANGES[0], 20.0));
    device.RunFor(0.5);
    Ref<MovingObj> target(World::Current().FindObjectOfType<MovingObj>());
    ASSERT_TRUE(target);
    // Held still in front of the player, five metres off.
    target->SetEnabled(false);
    const Vector3 at = target->GetTransform().Position();
    // Same x as the target and 5 less in z with a turn of 0, so the shots run along z into it. The
    // position is read after the target was stopped, otherwise it could slide out of the line.
    ASSERT_NO_FATAL_FAILURE(Place(Vector3(at.x, 0.0f, at.z - 5.0f), 0.0f));
    Hold("Attack", 1.0);
    // Disabling the component above left the object itself active, so an inactive object here
    // comes from the hits.
    EXPECT_FALSE(target->GetGameObject().ActiveSelf()) << "the target is still up";
    device.RunFor(3.0);
    EXPECT_TRUE(target->GetGameObject().ActiveSelf());
    // Being visible again is not enough: the damage handler must be alive too.
    EXPECT_FALSE(target->GetComponent<hx_DamageHandler>()->IsDead());
}

}  // namespace
