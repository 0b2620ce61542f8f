// The simple HUD and the crosshair, read from what the immediate-mode GUI pass recorded.

#include "platform/fps/hx_simple_hud.h"

#include <gtest/gtest.h>

#include <string>

#include "fps_level_fixture.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/gui_pass.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_fp_camera.h"
#include "platform/fps/hx_simple_crosshair.h"

namespace {

// Gives the tests the HUD and crosshair of the fixture's player. What is on screen is judged by
// the labels the GUI pass recorded, so a frame has to be run between changing a value and asking
// Drew.
class SimpleHUDTest : public FpsLevelTest {
protected:
    hx_SimpleHUD* Hud() { return player->GetComponent<hx_SimpleHUD>(); }
    hx_SimpleCrosshair* Crosshair() { return player->GetComponentInChildren<hx_SimpleCrosshair>(); }
    bool Drew(const std::string& text) {
        return GuiPass::Current("test")->Find(text, GuiControlKind::Label) != nullptr;
    }
};

TEST_F(SimpleHUDTest, TheHealthIsShownAsAWholeNumberOfTheHealthTimesTheMultiplier) {
    struct Case {
        float health, multiplier;
        const char* shown;
    };
    // 7.5 * 10 gives "75", which shows the multiplier is applied before the fraction is dropped;
    // 2.5 gives "2", not "3". FormattedHealth itself keeps the fraction.
    for (const Case& c : {Case{7.5f, 10.0f, "75"}, Case{100.0f, 1.0f, "100"}, Case{2.5f, 1.0f, "2"}}) {
        SCOPED_TRACE(c.shown);
        player->Health.Set(c.health);
        Hud()->HealthMultiplier = c.multiplier;
        Run(1);
        EXPECT_FLOAT_EQ(Hud()->FormattedHealth(), c.health * c.multiplier);
        EXPECT_TRUE(Drew(c.shown));
    }
}

TEST_F(SimpleHUDTest, AmmoShowsRoundsAndClipsOnlyWithAWeaponHeld) {
    Run(1);
    // Rounds in the weapon come before the slash and spare clips after it.
    const std::string full = std::to_string(fps_test_level::PISTOL_CLIP) + "/4";
    EXPECT_TRUE(Drew(full)) << "the pistol the player starts with";
    player->SetWeapon.Start();  // put it away
    Run(2);
    // Index 0 stands for no weapon in hand, and the ammunition label has to go with it.
    EXPECT_EQ(player->CurrentWeaponIndex.Get(), 0);
    EXPECT_FALSE(Drew(full));
}

TEST_F(SimpleHUDTest, TheLowHealthWarningSoundsAtItsIntervalWhileTheHealthIsLowAndTheSoundIsOn) {
    struct Case {
        const char* name;
        float health;
        bool soundOn;
        std::size_t warnings;  // in 2.5 s at one a second
    };
    // With the sound due at once and then each second, 2.5 seconds hold warnings at about 0, 1 and
    // 2 seconds, hence 3. A dead player has the lowest health there is but gets no warning.
    const Case cases[] = {
        {"low", 20.0f, true, 3},
        {"healthy", 80.0f, true, 0},
        {"dead", 0.0f, true, 0},
        {"sound off", 20.0f, false, 0},
    };
    AudioClip* beep = world().Assets().Create<AudioClip>("beep");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> object = GameObject::Create("hud");
        hx_PlayerEventHandler* owner = object->AddComponent<hx_PlayerEventHandler>();
        AudioSource* audio = object->AddComponent<AudioSource>();
        hx_SimpleHUD* hud = object->AddComponent<hx_SimpleHUD>();
        hud->LowHealthSound = beep;
        hud->soundOn = c.soundOn;
        owner->Health.Set(c.health);
        // Taken after the settings and before time runs, so only sounds from the timed stretch are
        // counted.
        const std::size_t before = audio->Played().size();  // what the source did as it woke
        RunSeconds(2.5f);
        EXPECT_EQ(audio->Played().size() - before, c.warnings);
        // Removes this HUD at once, so the next case starts with a fresh one and a fresh warning
        // timer.
        world().DestroyImmediate(object.Get());
    }
}

TEST_F(SimpleHUDTest, TheAmmoColourPulsesOnlyForAnEmptyWeaponThatIsNotThrown) {
    struct Case {
        const char* name;
        int rounds, type;
        bool pulses;
    };
    // The last two cases have the same 0 rounds and differ only in weapon type, so the type alone
    // decides whether the colour pulses.
    const Case cases[] = {
        {"loaded firearm", 12, 1, false}, {"empty firearm", 0, 1, true}, {"empty thrown", 0, 3, false}};
    // A player without a weapon handler, so the weapon values are the test's to set.
    Ref<GameObject> object = GameObject::Create("hud");
    hx_PlayerEventHandler* owner = object->AddComponent<hx_PlayerEventHandler>();
    hx_SimpleHUD* hud = object->AddComponent<hx_SimpleHUD>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->CurrentWeaponAmmoCount.Set(c.rounds);
        owner->CurrentWeaponType.Set(c.type);
        bool departed = false;
        // Looks at 30 frames in a row because a pulsing colour may equal the base colour in a
        // single frame; one departure is enough to count.
        for (int frame = 0; frame < 30; ++frame) {
            Run(1);
            departed = departed || !(hud->CurrentAmmoColor() == hud->AmmoColor);
        }
        EXPECT_EQ(departed, c.pulses);
    }
}

TEST_F(SimpleHUDTest, AHUDTextStaysForItsTimeAndAHiddenHUDDrawsNothing) {
    player->HUDText.Send("Picked up a rifle");
    Run(1);
    EXPECT_TRUE(Drew("Picked up a rifle"));
    // Runs just past the message time, since at exactly that time the last frame could fall on
    // either side.
    RunSeconds(Hud()->MessageTime + 0.1f);
    EXPECT_FALSE(Drew("Picked up a rifle"));
    EXPECT_TRUE(Hud()->Message().empty());

    player->Health.Set(50.0f);
    Hud()->ShowHUD = false;
    // Sent while the HUD is hidden: neither values nor new messages may be drawn.
    player->HUDText.Send("unseen");
    Run(1);
    EXPECT_FALSE(Drew("50"));
    EXPECT_FALSE(Drew("unseen"));
}

TEST_F(SimpleHUDTest, TheCrosshairIsDrawnUnlessHiddenOrZooming) {
    Run(1);
    EXPECT_TRUE(Drew(hx_SimpleCrosshair::MARK));
    struct Case {
        const char* name;
        // Switches a condition on or off. Captureless lambdas convert to this plain function
        // pointer, so each case gets the crosshair and the player passed in.
        void (*set)(hx_SimpleCrosshair&, hx_PlayerEventHandler&, bool);
    };
    // In each row `on` means the crosshair should vanish, which is why the enabled flag is set to
    // its opposite.
    const Case cases[] = {
        {"hidden", [](hx_SimpleCrosshair& x, hx_PlayerEventHandler&, bool on) { x.Hide = on; }},
        {"disabled", [](hx_SimpleCrosshair& x, hx_PlayerEventHandler&, bool on) { x.SetEnabled(!on); }},
        {"zooming",
         [](hx_SimpleCrosshair&, hx_PlayerEventHandler& p, bool on) { on ? p.Zoom.Start() : p.Zoom.Stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*Crosshair(), *player, true);
        if (std::string(c.name) == "zooming")
            rig->PressButton("Zoom");  // the bridge holds zoom by its button
        Run(1);
        EXPECT_FALSE(Crosshair()->Shown());
        EXPECT_FALSE(Drew(hx_SimpleCrosshair::MARK));
        // Undoes the condition and checks that the mark returns, so the next case starts from a
        // visible crosshair.
        c.set(*Crosshair(), *player, false);
        // Runs for each case, though only the zooming one pressed the button.
        rig->ReleaseButton("Zoom");
        Run(1);
        EXPECT_TRUE(Drew(hx_SimpleCrosshair::MARK));
    }
}

}  // namespace
