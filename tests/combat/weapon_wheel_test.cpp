// The weapon wheel: its toggle (halves, switches, the end of any zoom, the held weapon's picture), the
// halves' buttons from the player's inventory, and the optic limits the toggle resets.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/camera_controlled_zoom.h"
#include "combat/show_wheel.h"
#include "combat/wheel_weapon_controller.h"
#include "platform/fps/hx_fp_camera.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_fp_weapon.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_item_type.h"
#include "platform/fps/hx_weapon_handler.h"
#include "platform/ui/widgets.h"
#include "tests/combat/hud_fixture.h"

namespace {

// Bit 9, value 512. The player's camera starts without it, so a zoom reset that simply switched on
// all layers would show up as a changed mask.
constexpr int BUILDINGS = 1 << 9;

class WeaponWheelTest : public HudTest {
protected:
    // The player: weapons 1 to `weapons` under its camera, the inventory holding the `held` ones, weapon
    // `drawn` in hand.
    void MakePlayer(int weapons, const std::set<int>& held, int drawn = 1) {
        World::Current().BeginConstruction();
        player = GameObject::Create("Player");
        player->AddComponent<hx_FPPlayerEventHandler>();
        auto* inventory = player->AddComponent<hx_Inventory>();
        camera = &MakeMainCamera(&player->GetTransform());
        camera->cullingMask = ~BUILDINGS;
        camera->GetGameObject().AddComponent<hx_FPCamera>();
        zoom = camera->GetGameObject().AddComponent<CameraControlledZoom>();
        Ref<GameObject> list = World::Current().CreateObject("Weapons", &camera->GetTransform());
        handler = list->AddComponent<hx_WeaponHandler>();
        // Counts from 1, while the wheel's `weaponIndex` counts from 0: drawing weapon 2 is
        // expected to give index 1 and the picture "pic2".
        handler->StartWeapon = drawn;
        for (int k = 1; k <= weapons; ++k) {
            auto* type = World::Current().Assets().Create<hx_ItemType>("Weapon" + std::to_string(k));
            Ref<GameObject> weapon =
                World::Current().CreateObject("Weapon" + std::to_string(k), &list->GetTransform());
            weapon->AddComponent<hx_FPWeapon>()->ItemType = Ref<hx_ItemType>(type);
            // Every weapon gets an object and a type, but just the held ones enter the inventory.
            // With ten weapons and {1, 3, 9} held, weapon 2 exists under the camera and still has
            // to count as lacking.
            if (held.count(k) > 0) {
                EXPECT_TRUE(inventory->TryGiveItem(*type, 0));
            }
        }
        World::Current().EndConstruction();
    }

    // One half of the wheel under the rig, inactive as the level holds it.
    WheelWeaponController& MakeHalf(const std::string& name, int startNo) {
        World::Current().BeginConstruction();
        Ref<GameObject> half = World::Current().CreateObject(name, &rig->GetTransform());
        auto* controller = half->AddComponent<WheelWeaponController>();
        // The number of weapons that come before this half. Button i stands for weapon startNo + i
        // + 1, so with a start of 8 the first button is "Weapon9Button".
        controller->wheelStartNo = startNo;
        for (int i = 0; i < WheelWeaponController::BUTTONS; ++i) {
            Ref<GameObject> button =
                World::Current().CreateObject(name + "Button" + std::to_string(i), &half->GetTransform());
            button->AddComponent<TouchButton>()->rigButton =
                "Weapon" + std::to_string(startNo + i + 1) + "Button";
            button->AddComponent<Image>();
            // Buttons start inactive, so a later "held" or "not held" also proves that opening the
            // wheel activated them.
            button->SetActive(false);
            controller->weaponButtons[i] = button;
        }
        half->SetActive(false);
        World::Current().EndConstruction();
        return *controller;
    }

    // The toggle with both halves, the crosshair, the scope overlay and the weapon camera.
    void MakeWheel() {
        // `MakeHalf` parents the halves to the rig, so `MakeRig` has to run before this. The
        // halves also come before the toggle, whose setup callback reads both pointers.
        half1 = &MakeHalf("WeaponWheel1", 0);
        half2 = &MakeHalf("WeaponWheel2", 8);
        World::Current().BeginConstruction();
        crosshair = GameObject::Create("Crosshair");
        crosshair->SetActive(false);
        optics = GameObject::Create("Scope");
        weaponCamera = GameObject::Create("WeaponCamera");
        weaponCamera->SetTag(ShowWheel::WEAPON_CAMERA_TAG);
        weaponCamera->AddComponent<Camera>()->SetEnabled(false);
        World::Current().EndConstruction();
        wheel = &MakeButton<ShowWheel>(
            "ShowWheelButton", &rig->GetTransform(),
            [&](ShowWheel& w) {
                w.weaponWheel1 = Ref<GameObject>(&half1->GetGameObject());
                w.weaponWheel2 = Ref<GameObject>(&half2->GetGameObject());
                w.crosshair = crosshair;
                w.optics = optics;
                // Picture k belongs to zero-based weapon index k, so three pictures cover weapons
                // 1 to 3.
                w.weaponPic = {"pic1", "pic2", "pic3"};
            },
            true);
        wheel->GetGameObject().AddComponent<Image>();
    }

    // What a button of a half shows: "held" (enabled, cyan) or "not held" (disabled, black).
    static std::string Shows(const WheelWeaponController& half, int i) {
        const GameObject& button = *half.weaponButtons[i];
        const bool enabled = button.GetComponent<TouchButton>()->IsEnabled();
        const Color& colour = button.GetComponent<Image>()->color;
        // Activity is tested before the colours, so a button that was never switched on reports
        // "inactive" whatever it looks like. `ActiveSelf` is the button's own flag and says
        // nothing of the half above it.
        if (!button.ActiveSelf()) return "inactive";
        if (enabled && colour == WheelWeaponController::HELD) return "held";
        if (!enabled && colour == WheelWeaponController::NOT_HELD) return "not held";
        // Reached when the enabled state and the colour disagree, such as an enabled button
        // painted black, so that a half-done update fails the comparison.
        return "mixed";
    }

    bool Switch(const char* name) const { return rig->GetSwitchState(name); }

    Ref<GameObject> player;
    Camera* camera = nullptr;
    CameraControlledZoom* zoom = nullptr;
    hx_WeaponHandler* handler = nullptr;
    WheelWeaponController* half1 = nullptr;
    WheelWeaponController* half2 = nullptr;
    Ref<GameObject> crosshair, optics, weaponCamera;
    ShowWheel* wheel = nullptr;
};

}  // namespace

TEST_F(WeaponWheelTest, AWeaponTheInventoryLacksShowsABlackDisabledButton) {
    MakeRig();
    MakePlayer(10, {1, 3, 9});
    MakeWheel();
    Step();
    // The tap is followed by a frame so that the opened halves can set their buttons before these
    // are read.
    Touch(*wheel).Tap();
    Step();
    std::vector<std::string> first, second;
    for (int i = 0; i < WheelWeaponController::BUTTONS; ++i) {
        first.push_back(Shows(*half1, i));
        second.push_back(Shows(*half2, i));
    }
    const std::string held = "held", lacks = "not held";
    EXPECT_EQ(first, (std::vector<std::string>{held, lacks, held, lacks, lacks, lacks, lacks, lacks}));
    // Weapons 9 and 10 exist; positions past the player's list are buttons for nothing.
    EXPECT_EQ(second, (std::vector<std::string>{held, lacks, lacks, lacks, lacks, lacks, lacks, lacks}));
}

// Walks through closed, first half, second half, first half and closed again, with a zoom set up
// before the opening tap and another before the closing one.
TEST_F(WeaponWheelTest, TheToggleOpensOnTheFirstHalfClosesBothAndEndsAnyZoomEachWay) {
    MakeRig();
    MakePlayer(3, {1, 2, 3});
    MakeWheel();
    Step();
    EXPECT_FALSE(Switch("ShowWheel"));
    EXPECT_FALSE(Switch("ShowWheel2"));
    // Read after the first frame rather than taken from the constant, so that the later comparison
    // is with the mask the camera really had when play began.
    const int startMask = camera->cullingMask;

    // Sets the zoomed state by hand, with values opposite to those `expectNoZoom` asks for, so
    // that a step the toggle leaves out is noticed. Optic 3 is used because its range of 8 to 40
    // differs at both ends from the 20 to 50 expected after the reset.
    auto zoomIn = [&] {
        rig->SetSwitchState("Zoomed", true);
        rig->SetSwitchState("ZoomedNonOptics", true);
        crosshair->SetActive(false);
        optics->SetActive(true);
        weaponCamera->GetComponent<Camera>()->SetEnabled(false);
        camera->cullingMask = startMask & ~1;
        zoom->SetZoomOptics(true, 3);
    };
    // Covers all that a zoom touches: switches, crosshair, scope, weapon camera, layer mask, both
    // zoom flags and the range. `maxZoom` is the smaller number, since a stronger zoom means a
    // narrower field of view.
    auto expectNoZoom = [&] {
        EXPECT_FALSE(Switch("Zoomed"));
        EXPECT_FALSE(Switch("ZoomedNonOptics"));
        EXPECT_TRUE(crosshair->ActiveSelf());
        EXPECT_FALSE(optics->ActiveSelf());
        EXPECT_TRUE(weaponCamera->GetComponent<Camera>()->IsEnabled());
        EXPECT_EQ(camera->cullingMask, startMask);
        EXPECT_FALSE(zoom->isCameraZoomed);
        EXPECT_FALSE(camera->GetComponent<hx_FPCamera>()->cameraIsZoomed);
        EXPECT_FLOAT_EQ(zoom->maxZoom, 20.0f);
        EXPECT_FLOAT_EQ(zoom->minZoom, 50.0f);
    };

    zoomIn();
    Touch(*wheel).Tap();
    Step();
    // Opening activates both halves together; which one is in use is told by the two switches, not
    // by the objects' active flags.
    EXPECT_TRUE(half1->GetGameObject().ActiveSelf());
    EXPECT_TRUE(half2->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Switch("ShowWheel"));
    EXPECT_FALSE(Switch("ShowWheel2"));
    expectNoZoom();

    // The half buttons move the choice from one switch to the other, so exactly one of the two is
    // on while the wheel is open.
    rig->TapButton("Wheel2");
    Step();
    EXPECT_FALSE(Switch("ShowWheel"));
    EXPECT_TRUE(Switch("ShowWheel2"));
    rig->TapButton("Wheel1");
    Step();
    EXPECT_TRUE(Switch("ShowWheel"));
    EXPECT_FALSE(Switch("ShowWheel2"));

    // Opening has already ended the first zoom, so a new one is needed to show that closing ends a
    // zoom too.
    zoomIn();
    Touch(*wheel).Tap();  // untoggled
    Step();
    EXPECT_FALSE(half1->GetGameObject().ActiveSelf());
    EXPECT_FALSE(half2->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Switch("ShowWheel"));
    EXPECT_FALSE(Switch("ShowWheel2"));
    expectNoZoom();
}

TEST_F(WeaponWheelTest, ThePictureShowsTheHeldWeaponOnceThePlayersCameraExists) {
    MakeRig();
    // The wheel is built and run before any player exists, so it can't find the weapon handler at
    // startup and has to pick it up in a later frame.
    MakeWheel();
    Step(2);
    Image* picture = wheel->GetComponent<Image>();
    EXPECT_EQ(picture->sprite, "pic1") << "no weapon held yet";
    MakePlayer(3, {1, 2, 3}, 2);
    Step(3);
    // The test never assigns `weaponHandler`, so this shows that the wheel found it by itself.
    EXPECT_EQ(wheel->weaponHandler.Get(), handler);
    EXPECT_EQ(wheel->weaponIndex, 1);
    EXPECT_EQ(picture->sprite, "pic2");
}

TEST_F(WeaponWheelTest, EachOpticGivesItsFieldOfViewRange) {
    struct Case {
        int optic;
        float narrowest, widest;
    };
    MakePlayer(1, {1});
    // Optics 0 and 7 have no range of their own and get that of optic 1. Optic 0 comes right after
    // optic 4, so the fallback must overwrite the earlier 1 to 40 and not merely leave the limits
    // alone.
    for (const Case& c : {Case{1, 20, 50}, Case{2, 15, 40}, Case{3, 8, 40}, Case{4, 1, 40}, Case{0, 20, 50},
                          Case{7, 20, 50}}) {
        SCOPED_TRACE(c.optic);
        zoom->SetZoomOptics(true, c.optic);
        EXPECT_FLOAT_EQ(zoom->maxZoom, c.narrowest);
        EXPECT_FLOAT_EQ(zoom->minZoom, c.widest);
        EXPECT_TRUE(zoom->isCameraZoomed);
        EXPECT_TRUE(camera->GetComponent<hx_FPCamera>()->cameraIsZoomed);
    }
}

TEST_F(WeaponWheelTest, AWheelWithoutARigSaysSoAndIgnoresItsButton) {
    MakePlayer(1, {1});
    World::Current().BeginConstruction();
    // Built by hand because `MakeWheel` needs a rig for its parent transforms. The halves,
    // crosshair and scope stay unset as well.
    Ref<GameObject> object = GameObject::Create("ShowWheelButton");
    object->AddComponent<TouchButton>()->toggle = true;
    auto* lone = object->AddComponent<ShowWheel>();
    World::Current().EndConstruction();
    Step();
    EXPECT_EQ(Log().Count("InputRig is null"), 1);
    // No expectation follows: the test passes if the tap and two more frames run through without a
    // crash.
    Touch(*lone).Tap();
    Step(2);
}
