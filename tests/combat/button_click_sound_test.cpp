// The menu buttons' click: its source on the main camera and the stored sound setting.

#include "combat/button_click_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/resume_game_button.h"
#include "platform/engine/resources.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "tests/combat/hud_fixture.h"

namespace {
// Checks a menu button's click through ResumeGameButton, with one row for each stored sound
// setting. Every row starts on a fresh device, so nothing stored by an earlier row leaks in. The
// settings, the camera and the rig are put in place before the button is made, and the first frame
// then shows what the click read from them.
class ButtonClickSoundTest : public HudTest {};
}  // namespace

TEST_F(ButtonClickSoundTest, TheStoredSettingDecidesWhetherAndHowLoudTheClickPlays) {
    struct Case {
        const char* name;
        int soundKey;        // -1: not stored
        float storedVolume;  // < 0: not stored
        bool soundOn;
        float volume;
    };
    // A volume of 0.3 is what remains when no stored one is taken: with nothing stored, and also
    // with the sound off although 0.8 is stored. With the sound on, a missing volume reads as 0,
    // so the click still plays, at volume 0.
    const Case cases[] = {
        {"nothing stored", -1, -1.0f, true, 0.3f},
        {"on, no volume stored: the store's default", 1, -1.0f, true, 0.0f},
        {"on at 0.8", 1, 0.8f, true, 0.8f},
        {"off", 0, 0.8f, false, 0.3f},
        {"any value but 1 is off", 2, 0.8f, false, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDevice();
        if (c.soundKey >= 0) SecurePrefs::SetInt(ConstanteMoje::soundKey, c.soundKey);
        if (c.storedVolume >= 0.0f) SecurePrefs::SetFloat(ConstanteMoje::soundVolumeKey, c.storedVolume);
        Camera& camera = MakeMainCamera();
        MakeRig();
        auto* clip = World::Current().Assets().Create<AudioClip>("Click");
        // The clip is set in the configure step, before the button wakes.
        auto& button = MakeButton<ResumeGameButton>(
            "ResumeButton", &rig->GetTransform(),
            [&](ResumeGameButton& b) { b.click.buttonClickFx = Ref<AudioClip>(clip); });
        Step();
        const ButtonClickSound& click = button.click;
        ASSERT_TRUE(click.aSource);
        EXPECT_EQ(&click.aSource->GetGameObject(), &camera.GetGameObject());
        EXPECT_EQ(click.soundOn, c.soundOn);
        EXPECT_FLOAT_EQ(click.soundVolume, c.volume);
        EXPECT_EQ(click.aSource->IsEnabled(), c.soundOn);
        // The source's own volume is compared just for rows that store the sound as on; the others
        // check the click's field alone.
        if (c.soundKey >= 0 && c.soundOn) {
            EXPECT_FLOAT_EQ(click.aSource->volume, c.volume);
        }

        Touch(button).Press();
        Step();
        const std::vector<std::string>& played = click.aSource->Played();
        EXPECT_EQ(std::count(played.begin(), played.end(), "Click"), c.soundOn ? 1 : 0);
    }
}
