// The wheel of fortune: the press decides turns and prize, the wheel stops on the prize's sector after
// 5 s a turn from wherever it stood, the prize is stored once, shown a second later, and OK leads to the
// weapon shop.

#include "meta/spin_wheel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "platform/core/rotation_math.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/widgets.h"
#include "tests/meta/meta_fixture.h"

namespace {

// Seven does not divide 360: in whole degrees a sector is 51, so the seven cover 357 and the prize
// angles are multiples of 51.
constexpr int PRIZES = 7;

class SpinWheelTest : public GameManagerObjectTest {
protected:
    // Every test here needs the game manager's object, as OK goes through it to reach the shop.
    SpinWheelTest() { Make(); }

    // Makes a wheel turned to `startAngle` with all its scene references, and runs its first
    // frame. Each call points wheelSprite and okButton at the newest wheel.
    SpinWheel* MakeWheel(float startAngle) {
        World::Current().BeginConstruction();
        auto object = GameObject::Create("Wheel");
        object->GetTransform().localRotation = Euler(Vector3(0.0f, 0.0f, startAngle));
        wheelSprite = object->AddComponent<Image>();
        auto* wheel = object->AddComponent<SpinWheel>();
        for (int i = 0; i < PRIZES; ++i) {
            // Prize and picture share an index: item 2 is "Weapon5" with "Picture2".
            wheel->prize.push_back("Weapon" + std::to_string(i + 3));
            wheel->rewardPictures.push_back("Picture" + std::to_string(i));
        }
        // Both curves run from 0 to 1 over the same span, so the wheel ends at the same angle
        // whichever of them shapes the turn.
        wheel->animationCurves = {AnimationCurve::Linear(0, 0, 1, 1),
                                  AnimationCurve({{0.0f, 0.0f}, {0.3f, 0.8f}, {1.0f, 1.0f}})};
        wheel->yourReward = GameObject::Create("YourReward");
        wheel->rewardImageGO = GameObject::Create("RewardImage");
        wheel->rewardImageGO->AddComponent<Image>();
        wheel->rewardOKButton = GameObject::Create("OK");
        okButton = wheel->rewardOKButton->AddComponent<Button>();
        wheel->spinButtonGO = GameObject::Create("SpinButton");
        wheel->arrowGO = GameObject::Create("Arrow");
        World::Current().EndConstruction();
        device->Step();
        return wheel;
    }
    // Steps until the wheel stops; the seconds it turned.
    double SpinToTheEnd(SpinWheel& wheel) {
        // Taken from the world's clock, so the result is game time and does not depend on how fast
        // the test runs.
        const double start = World::Current().Clock().time;
        while (wheel.spinning) device->Step();
        return World::Current().Clock().time - start;
    }
    // Adds up the stored amounts, so a prize paid twice counts as 2 just as two different prizes
    // would.
    static int PrizesOwned() {
        int owned = 0;
        for (int i = 0; i < PRIZES; ++i) owned += SecurePrefs::GetInt("Weapon" + std::to_string(i + 3));
        return owned;
    }

    Image* wheelSprite = nullptr;
    Button* okButton = nullptr;
};

}  // namespace

TEST_F(SpinWheelTest, TheWheelStopsOnThePrizesSectorAfterFiveSecondsATurnFromAnyStart) {
    struct Case {
        uint32_t seed;
        float start;
    };
    std::array<bool, 3> turnsSeen{};
    for (const Case& c : {Case{1, 0.0f}, Case{2, 33.0f}, Case{3, 180.0f}, Case{4, 359.0f}, Case{5, 90.0f},
                          Case{6, 270.0f}, Case{7, 12.5f}}) {
        SCOPED_TRACE(c.start);
        NewDevice();
        // The object made in the constructor went with the old device, so it has to be built again
        // before the wheel.
        Make();
        // Seeded before the press, which draws the turns and the prize, so each row repeats
        // exactly.
        World::Current().Rng().Seed(c.seed);
        SpinWheel* wheel = MakeWheel(c.start);
        EXPECT_EQ(wheel->anglePerItem, 51.0f) << "whole degrees: 360 / 7 in integers";
        wheel->ButtonPressed();
        ASSERT_TRUE(wheel->spinning);
        ASSERT_GE(wheel->randomTime, 1);
        ASSERT_LE(wheel->randomTime, 3);
        turnsSeen[static_cast<size_t>(wheel->randomTime - 1)] = true;
        const double seconds = SpinToTheEnd(*wheel);
        // The end is only noticed on a frame, hence a tolerance of one and a half frames.
        EXPECT_NEAR(seconds, wheel->randomTime * 5.0, 1.5 / 60.0);
        // With 2 turns and item 3 the angle is 720 + 153 = 873. The start angle has no part in it,
        // and the comparison is exact because the wheel must land on the target itself, not near
        // it.
        EXPECT_EQ(wheel->WheelAngle(), static_cast<float>(wheel->randomTime * 360 + 51 * wheel->itemNumber));
        const float shown = EulerAngles(wheel->GetTransform().localRotation.Value()).z;
        // The remainder folds the difference into -180 to 180, so an angle read as 359.999 for
        // sector 0 counts as close to 0.
        EXPECT_NEAR(std::remainder(shown - 51.0f * static_cast<float>(wheel->itemNumber), 360.0f), 0.0f,
                    1e-2f);
        const std::string won = wheel->prize[static_cast<size_t>(wheel->itemNumber)];
        EXPECT_EQ(SecurePrefs::GetInt(won), 1);
        // Together with the line before, this shows that the one stored unit is the prize won and
        // that nothing else was given.
        EXPECT_EQ(PrizesOwned(), 1);
        EXPECT_FALSE(DevicePiece<PreferenceStore>()->HasPendingChanges()) << "the prize is saved";
    }
    EXPECT_EQ(turnsSeen, (std::array<bool, 3>{true, true, true})) << "the seeds cover 5, 10 and 15 s";
}

TEST_F(SpinWheelTest, PressesWhileItTurnsOrBeforeThePrizeShowsWinNothingMore) {
    SpinWheel* wheel = MakeWheel(0.0f);
    wheel->ButtonPressed();
    const int turns = wheel->randomTime;
    const int item = wheel->itemNumber;
    // One second in, and the shortest spin takes five, so the second press meets a turning wheel.
    for (int i = 0; i < 60; ++i) device->Step();
    wheel->ButtonPressed();
    EXPECT_EQ(wheel->randomTime, turns);
    EXPECT_EQ(wheel->itemNumber, item);
    SpinToTheEnd(*wheel);
    EXPECT_FALSE(wheel->yourReward->ActiveSelf()) << "the prize shows a second later";
    wheel->ButtonPressed();  // stopped, the prize not shown yet
    EXPECT_FALSE(wheel->spinning);
    // Ten frames more than the second that the prize waits before it shows.
    for (int i = 0; i < 70; ++i) device->Step();
    EXPECT_EQ(wheel->itemNumber, item);
    EXPECT_EQ(PrizesOwned(), 1);
    EXPECT_TRUE(wheel->yourReward->ActiveSelf());
    EXPECT_FALSE(wheel->spinButtonGO->ActiveSelf());
    EXPECT_FALSE(wheel->arrowGO->ActiveSelf());
    EXPECT_FALSE(wheelSprite->IsEnabled());
    EXPECT_EQ(wheel->rewardImageGO->GetComponent<Image>()->sprite, "Picture" + std::to_string(item));
}

TEST_F(SpinWheelTest, OkLeadsToTheWeaponShop) {
    SpinWheel* wheel = MakeWheel(0.0f);
    EXPECT_FALSE(wheel->yourReward->ActiveSelf()) << "hidden until a prize is won";
    okButton->Click();
    EXPECT_EQ(manager->nivo, "WeaponShopMenu");
}

TEST_F(SpinWheelTest, EveryPrizeAndEveryNumberOfTurnsComesUp) {
    std::array<int, PRIZES> prizes{};
    std::array<int, 3> turns{};
    constexpr int PRESSES = 350;
    for (int i = 0; i < PRESSES; ++i) {
        SpinWheel* wheel = MakeWheel(0.0f);
        // The press settles prize and turns at once, so they can be counted without running the
        // spin.
        wheel->ButtonPressed();
        ++prizes[static_cast<size_t>(wheel->itemNumber)];
        ++turns[static_cast<size_t>(wheel->randomTime - 1)];
        World::Current().Destroy(&wheel->GetGameObject());
    }
    // 350 presses give 50 for each prize and about 116 for each number of turns. The margins leave
    // room for chance but not for a value that does not come up.
    for (int count : prizes) EXPECT_NEAR(count, PRESSES / PRIZES, 20);
    for (int count : turns) EXPECT_NEAR(count, PRESSES / 3, 35);
}

TEST_F(SpinWheelTest, AWheelWithoutPrizesDoesNotSpin) {
    SpinWheel* wheel = MakeWheel(0.0f);
    // The pictures stay in place, so the empty prize list alone must stop the spin.
    wheel->prize.clear();
    wheel->ButtonPressed();
    EXPECT_FALSE(wheel->spinning);
    EXPECT_TRUE(device->Log().Contains("no prizes"));
}
