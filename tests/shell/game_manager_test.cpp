/*
 * Checks how the game manager turns stored settings into its flags and its music when it starts,
 * and how setNivo then adjusts the music and the banner for the scene it is given. Settings go in
 * through SecurePrefs, where a missing key, 0, 1 and any other number can each lead to a different
 * result. The flags are read at the start, so each row of that table needs a new device and a new
 * manager. The scene table keeps one manager and sets the key, the source and the banner again
 * before each call.
 */
#include "shell/game_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/constante_moje.h"
#include "shell/scene_names.h"
#include "tests/shell/shell_fixture.h"

namespace {
// TWO: present, but neither of the values the game writes.
enum class Stored { ABSENT, ZERO, ONE, TWO };

// ABSENT writes nothing and does not delete either, so the key must already be missing when a row
// asks for that.
void Store(const char* key, Stored value) {
    if (value == Stored::ABSENT) return;
    SecurePrefs::SetInt(key, value == Stored::ONE ? 1 : value == Stored::TWO ? 2 : 0);
}
}  // namespace

TEST_F(BareGameManagerTest, FirstLaunchPlaysMusicAtPointThreeAndStoresNothing) {
    GameManager& gm = Make();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    EXPECT_TRUE(gm.soundOn);
    EXPECT_TRUE(gm.musicOn);
    EXPECT_TRUE(gm.vibrationOn);
    EXPECT_FALSE(gm.gyroscopeOn);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_FALSE(device.Store().HasPendingChanges());
    // Start uses its defaults without writing them back, so the keys stay absent until something
    // else stores them.
    EXPECT_EQ(device.Store().KeyCount(), 0u);
}

TEST_F(BareGameManagerTest, StartReadsEachFlagItsOwnWay) {
    // The four stored inputs come first, then the expected results. sourceOn and musicOn are
    // separate because a stored 2 leaves the audio source enabled while the flag reads as off.
    struct Case {
        Stored music, sound, vibration, gyro;
        bool sourceOn, musicOn, soundOn, vibrationOn, gyroOn;
    };
    const Case cases[] = {
        {Stored::ZERO, Stored::ZERO, Stored::ZERO, Stored::ZERO, false, false, false, false, false},
        {Stored::ONE, Stored::ONE, Stored::ONE, Stored::ONE, true, true, true, true, true},
        {Stored::ABSENT, Stored::ABSENT, Stored::ABSENT, Stored::ABSENT, true, true, true, true, false},
        // A flag stored as anything but 1 reads as off; only a stored 0 keeps the music source off.
        {Stored::TWO, Stored::ABSENT, Stored::ABSENT, Stored::ABSENT, true, false, true, true, false},
        {Stored::ABSENT, Stored::TWO, Stored::ABSENT, Stored::ABSENT, true, true, false, true, false},
        {Stored::ABSENT, Stored::ABSENT, Stored::TWO, Stored::ABSENT, true, true, true, false, false},
        {Stored::ABSENT, Stored::ABSENT, Stored::ABSENT, Stored::TWO, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        // The digits are positions in Stored, not stored numbers: a row with only the music key at
        // TWO is traced as 3000.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.music)) + std::to_string(static_cast<int>(c.sound)) +
                     std::to_string(static_cast<int>(c.vibration)) +
                     std::to_string(static_cast<int>(c.gyro)));
        // A second manager in the same world would remove itself, so every row gets its own
        // device. The inner scope makes that device current until the end of the row.
        Device fresh(Settings());
        DeviceScope inner(fresh);
        GameStore::Init();
        // The keys must be in place before the manager is created, because it reads them as it
        // starts.
        Store(ConstanteMoje::musicKey, c.music);
        Store(ConstanteMoje::soundKey, c.sound);
        Store(ConstanteMoje::vibrationButtonOnOff, c.vibration);
        Store(ConstanteMoje::gyroButtonOnOff, c.gyro);
        auto object = GameObject::Create("GameManager");
        auto* source = object->AddComponent<AudioSource>();
        source->loop = true;
        auto* gm = object->AddComponent<GameManager>();
        fresh.Step();
        // Tests whether the source is enabled, not whether it plays, since switching it off is how
        // stored silence takes effect.
        EXPECT_EQ(source->IsEnabled(), c.sourceOn);
        EXPECT_EQ(gm->musicOn, c.musicOn);
        EXPECT_EQ(gm->soundOn, c.soundOn);
        EXPECT_EQ(gm->vibrationOn, c.vibrationOn);
        EXPECT_EQ(gm->gyroscopeOn, c.gyroOn);
    }
}

TEST_F(BareGameManagerTest, TestSwitchStoresAndSavesTenThousandCoins) {
    Make(true);
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::COIN_SCORE), 10000);
    // No pending changes means that the coins were saved and not just set in memory.
    EXPECT_FALSE(device.Store().HasPendingChanges());
}

TEST_F(BareGameManagerTest, SecondInstanceRemovesItselfAndTheFirstStays) {
    GameManager& first = Make();
    auto other = GameObject::Create("GameManager (copy)");
    other->AddComponent<GameManager>();
    // The copy is gone only after a frame has run. From then on its handle tests as false.
    device.Step();
    EXPECT_FALSE(other);
    EXPECT_EQ(GameManager::Instance.Get(), &first);
}

TEST_F(BareGameManagerTest, SetNivoSetsMusicAndBannerPerScene) {
    // Banner: true shown, false hidden, nullopt untouched. Each row runs from a hidden and from a shown
    // banner; a row whose music is not playing runs from a stopped source and from one switched off.
    struct Case {
        const char* scene;
        Stored musicKey;
        bool playingBefore;
        bool playingAfter;
        float volumeAfter;
        std::optional<bool> banner;
    };
    // A volume of 0.8 means untouched, as each run sets it beforehand. 0.55 is the stored volume,
    // used when the music key is 1. Without that key the result is 0.3, even though a volume is
    // stored.
    const Case cases[] = {
        {"MenuScene", Stored::ABSENT, false, true, 0.3f, true},
        {"MenuScene", Stored::ONE, false, true, 0.55f, true},
        {"MenuScene", Stored::ZERO, false, false, 0.8f, true},
        {"MenuScene", Stored::TWO, false, false, 0.8f, true},
        {"MenuScene", Stored::ONE, true, true, 0.8f, true},  // already playing: volume untouched
        {"SingleModeMenu", Stored::ABSENT, false, true, 0.3f, true},
        {"SingleModeMenu", Stored::ZERO, false, false, 0.8f, true},
        {"SPMap3U", Stored::ONE, true, false, 0.8f, false},
        {"MultiplayerModeMenu", Stored::ONE, true, true, 0.8f, false},
        {"MultiplayerModeMenu", Stored::ONE, false, false, 0.8f, false},
        {"WeaponShopMenu", Stored::ONE, true, true, 0.8f, std::nullopt},
        {"WeaponShopMenu", Stored::ONE, false, false, 0.8f, std::nullopt},
    };
    // Both STOPPED and OFF count as not playing, but starting the music from OFF also takes
    // enabling the source.
    enum class Source { PLAYING, STOPPED, OFF };
    GameManager& gm = Make();
    for (const Case& c : cases) {
        // Rows that start with music give two runs, one for each banner state, and the others give
        // four: 4 x 2 + 8 x 4 = 40 runs.
        for (Source source : c.playingBefore ? std::vector<Source>{Source::PLAYING}
                                             : std::vector<Source>{Source::STOPPED, Source::OFF}) {
            for (bool bannerBefore : {false, true}) {
                SCOPED_TRACE(std::string(c.scene) + " musicKey " +
                             std::to_string(static_cast<int>(c.musicKey)) + " source " +
                             std::to_string(static_cast<int>(source)) +
                             (bannerBefore ? " banner shown" : " banner hidden"));
                // Store leaves the key alone for ABSENT, so without this the value of the row
                // before would remain.
                SecurePrefs::DeleteKey(ConstanteMoje::musicKey);
                Store(ConstanteMoje::musicKey, c.musicKey);
                SecurePrefs::SetFloat(ConstanteMoje::musicVolumeKey, 0.55f);
                music->SetEnabled(source != Source::OFF);
                // Play is called only if enabling the source has not already started it.
                if (source == Source::PLAYING && !music->IsPlaying()) music->Play();
                if (source == Source::STOPPED) music->Stop();
                // Confirms the starting state, so that a faulty set-up is not taken for a result
                // of setNivo.
                ASSERT_EQ(music->IsPlaying(), source == Source::PLAYING);
                music->volume = 0.8f;
                if (bannerBefore) {
                    ads->showBanner();
                } else {
                    ads->hideBanner();
                }
                gm.setNivo(c.scene);
                EXPECT_EQ(gm.getNivo(), c.scene);
                EXPECT_EQ(music->IsPlaying(), c.playingAfter);
                EXPECT_FLOAT_EQ(music->volume, c.volumeAfter);
                // For nullopt the banner must be as it was. Running from both states tells "left
                // alone" from "shown" or "hidden".
                EXPECT_EQ(ads->BannerVisible(), c.banner.value_or(bannerBefore));
            }
        }
    }
}
