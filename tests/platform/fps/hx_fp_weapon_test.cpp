// A weapon's rounds (firing takes from the loaded clip, a reload puts in a spare one) and its draw sound.

#include "platform/fps/hx_fp_weapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weapon_fixture.h"

// Each case makes one shot and then one reload on the same ammo, so the reload starts from what
// the shot left.
TEST(HxWeaponAmmo, FiringTakesFromTheClipAndAReloadPutsInASpare) {
    struct Case {
        const char* name;
        hx_WeaponAmmo start;
        int use;
        bool fires;
        int ammoAfterShot;
        bool reloads;
        int ammoAfterReload, clipsAfterReload;
    };
    // The start values are loaded rounds, rounds per clip and spare clips. A reload fills the clip
    // and costs one spare whatever was left: 11 rounds and 3 spares become 12 and 2. A full clip
    // is not reloaded. A shot needing 2 with 1 loaded is refused and keeps the 1, and a clip size
    // of 0 means that firing needs no rounds.
    const Case cases[] = {
        {"a full clip", {12, 12, 3}, 1, true, 11, true, 12, 2},
        {"the last round", {1, 12, 3}, 1, true, 0, true, 12, 2},
        {"an empty clip", {0, 12, 3}, 1, false, 0, true, 12, 2},
        {"two rounds a shot, one left", {1, 8, 1}, 2, false, 1, true, 8, 0},
        {"no spare clip", {5, 12, 0}, 1, true, 4, false, 4, 0},
        {"a clip kept full", {12, 12, 3}, 0, true, 12, false, 12, 3},
        {"a melee weapon uses none", {0, 0, 0}, 1, true, 0, false, 0, 0},
        {"a negative use is refused", {5, 12, 1}, -1, false, 5, true, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, so the case still holds the original clip count for the comparison
        // after the shot.
        hx_WeaponAmmo ammo = c.start;
        // The question comes before the act: both must agree, and asking must not take a round, or
        // the count below would be off.
        EXPECT_EQ(ammo.CanUse(c.use), c.fires);
        EXPECT_EQ(ammo.TryUse(c.use), c.fires);
        EXPECT_EQ(ammo.Ammo, c.ammoAfterShot);
        EXPECT_EQ(ammo.Clips, c.start.Clips) << "firing takes no spare clip";
        EXPECT_EQ(ammo.CanReload(), c.reloads);
        EXPECT_EQ(ammo.TryReload(), c.reloads);
        EXPECT_EQ(ammo.Ammo, c.ammoAfterReload);
        EXPECT_EQ(ammo.Clips, c.clipsAfterReload);
    }
}

TEST(HxFPWeapon, TheAnimationTypesKeepTheirNumbers) {
    struct Case {
        hx_WeaponAnimationType type;
        int number;
        const char* name;
    };
    // The number of a type is also its index into the name table, so reordering either one alone
    // would give a type the wrong name.
    for (const Case& c : {Case{hx_WeaponAnimationType::Custom, 0, "Custom"},
                          Case{hx_WeaponAnimationType::Firearm, 1, "Firearm"},
                          Case{hx_WeaponAnimationType::Melee, 2, "Melee"},
                          Case{hx_WeaponAnimationType::Thrown, 3, "Thrown"}}) {
        EXPECT_EQ(static_cast<int>(c.type), c.number);
        EXPECT_STREQ(HX_WEAPON_ANIMATION_TYPE_NAMES[c.number], c.name);
    }
}

class HxFPWeaponTest : public weapon_test::WeaponTest {};

TEST_F(HxFPWeaponTest, DrawingPlaysTheWieldSoundOnlyWithSoundOn) {
    AudioClip* draw = world().Assets().Create<AudioClip>("draw");
    // Each pass builds a new rifle, so neither the sound setting nor the display name of the first
    // reaches the second.
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        Ref<GameObject> rifle = world().CreateObject("Rifle");
        auto* audio = rifle->AddComponent<AudioSource>();
        auto* weapon = rifle->AddComponent<hx_FPWeapon>();
        weapon->WieldSound = draw;
        weapon->soundOn = soundOn;
        // Counting from here leaves only what Wield plays, apart from anything recorded while the
        // object was set up.
        const size_t before = audio->Played().size();
        weapon->Wield();
        EXPECT_EQ(audio->Played().size() - before, soundOn ? 1u : 0u);
        // With sound off the list may be empty, and reading its last entry would be undefined.
        if (soundOn) {
            EXPECT_EQ(audio->Played().back(), "draw");
        }
        EXPECT_EQ(weapon->Name(), "Rifle") << "the object's name without a display name";
        // A display name, once set, takes precedence over the object's name from the next call on.
        weapon->DisplayName = "Assault rifle";
        EXPECT_EQ(weapon->Name(), "Assault rifle");
    }
}
