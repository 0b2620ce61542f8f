// The weapon wheel's choice: the first pressed weapon button while the wheel is open draws that weapon and
// closes the wheel; the held weapon's button and a closed wheel change nothing.

#include "combat/wheel_weapon_handler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "combat/find_player_class.h"
#include "platform/fps/hx_fp_body_animator.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_fp_weapon.h"
#include "tests/combat/hud_fixture.h"

namespace {

// Open, Press and WheelOpen all go through rig, so MakeRig has to run before them. MakePlayer does
// not touch it, which lets a test build a player with no rig at all.
class WheelWeaponHandlerTest : public HudTest {
protected:
    // A first-person player holding weapons 1 to 4, weapon 1 drawn, with the weapon camera under its camera
    // (or not).
    // `marker`: the player-type marker it carries, if any.
    void MakePlayer(bool firstPerson = true, bool weaponCameraChild = true,
                    std::optional<FindPlayerClass::PlayerTypes> marker = std::nullopt) {
        World::Current().BeginConstruction();
        Ref<GameObject> root = GameObject::Create("Player");
        player = root->AddComponent<hx_FPPlayerEventHandler>();
        if (firstPerson) root->AddComponent<hx_FPBodyAnimator>();
        // With no marker the component is left off entirely, which is a different case from a
        // player marked with any of the types.
        if (marker) root->AddComponent<FindPlayerClass>()->playerType = *marker;
        Camera& camera = MakeMainCamera(&root->GetTransform());
        if (weaponCameraChild) World::Current().CreateObject("WeaponCamera", &camera.GetTransform());
        Ref<GameObject> list = World::Current().CreateObject("Weapons", &camera.GetTransform());
        handler = list->AddComponent<WheelWeaponHandler>();
        // The start weapon and the four weapons are in place before EndConstruction; after two
        // steps the handler must report weapon 1.
        handler->StartWeapon = 1;
        for (int k = 1; k <= 4; ++k) {
            World::Current()
                .CreateObject("Weapon" + std::to_string(k), &list->GetTransform())
                ->AddComponent<hx_FPWeapon>();
        }
        World::Current().EndConstruction();
        Step(2);
        // A fatal assertion returns only from this helper, so after a failure here the calling
        // test still runs on to its own checks.
        ASSERT_EQ(handler->CurrentWeaponIndex(), 1);
    }

    void Open(bool first, bool second) {
        rig->SetSwitchState("ShowWheel", first);
        rig->SetSwitchState("ShowWheel2", second);
    }
    // All the taps are made before the first step, so {4, 2} reaches the handler as two buttons
    // pressed in one frame.
    void Press(const std::vector<int>& weapons) {
        for (int k : weapons) rig->TapButton("Weapon" + std::to_string(k) + "Button");
        Step(3);
    }
    // Either half counts as open, so a false result means that both switches are off.
    bool WheelOpen() const { return rig->GetSwitchState("ShowWheel") || rig->GetSwitchState("ShowWheel2"); }

    hx_FPPlayerEventHandler* player = nullptr;
    WheelWeaponHandler* handler = nullptr;
};

}  // namespace

TEST_F(WheelWeaponHandlerTest, TheFirstPressedButtonOfAnOpenWheelDrawsItsWeaponAndClosesTheWheel) {
    struct Case {
        const char* name;
        bool first, second;        // the halves shown
        std::vector<int> pressed;  // in the same frame
        int drawn;
        bool stillOpen;
    };
    // "First" goes by weapon number, not by tap order: {4, 2} taps 4 before 2, yet 2 is drawn.
    // Pressing the button of held weapon 1 is no choice, so that row alone expects the wheel to
    // stay open.
    const Case cases[] = {
        {"another weapon", true, false, {3}, 3, false},
        {"from the second half", false, true, {4}, 4, false},
        {"the held weapon's button", true, false, {1}, 1, true},
        {"the first of two wins", true, false, {4, 2}, 2, false},
        {"a closed wheel", false, false, {3}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDevice();
        MakeRig();
        MakePlayer();
        Open(c.first, c.second);
        Press(c.pressed);
        EXPECT_EQ(handler->CurrentWeaponIndex(), c.drawn);
        EXPECT_EQ(WheelOpen(), c.stillOpen);
    }
}

TEST_F(WheelWeaponHandlerTest, NothingIsChosenWithoutARigAWeaponCameraOrAFirstPersonPlayer) {
    struct Case {
        const char* name;
        bool rig, firstPerson, weaponCamera;
    };
    // Each row takes away exactly one of the three conditions, so a weapon change points at the
    // condition that was ignored.
    for (const Case& c : {Case{"no rig", false, true, true}, Case{"not first-person", true, false, true},
                          Case{"no weapon camera", true, true, false}}) {
        SCOPED_TRACE(c.name);
        NewDevice();
        if (c.rig) MakeRig();
        MakePlayer(c.firstPerson, c.weaponCamera);
        // Without a rig there is no switch or button to work, so that row only steps the handler
        // and checks that weapon 1 stays in hand.
        if (c.rig) {
            Open(true, false);
            Press({3});
        }
        Step();
        EXPECT_EQ(handler->CurrentWeaponIndex(), 1);
    }
}

TEST_F(WheelWeaponHandlerTest, APlayerMarkedLocalChoosesWithoutTheFirstPersonBody) {
    using Type = FindPlayerClass::PlayerTypes;
    // The player is built without the first-person body in all three rows, so the marker alone
    // makes the difference: LOCAL goes from weapon 1 to 3, REMOTE and AI stay at 1.
    for (const auto& [marker, chooses] :
         {std::pair{Type::LOCAL, true}, std::pair{Type::REMOTE, false}, std::pair{Type::AI, false}}) {
        SCOPED_TRACE(static_cast<int>(marker));
        NewDevice();
        MakeRig();
        MakePlayer(false, true, marker);
        Open(true, false);
        Press({3});
        EXPECT_EQ(handler->CurrentWeaponIndex(), chooses ? 3 : 1);
    }
}
