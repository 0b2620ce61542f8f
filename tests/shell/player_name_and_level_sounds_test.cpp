/*
 * Checks how a player's name and the sound settings travel between the store and the components
 * that use them. The nickname rule is tested alone first, then through the field that stores a
 * typed or made-up name, and last through Stored, which applies it again on reading. The level
 * music gets an object of its own and keeps following the music switch while it plays, whereas the
 * ambient loop is tested on the settings found when it starts. Stored values therefore have to be
 * in place before a component is built, and its fields are filled between BeginConstruction and
 * EndConstruction, ahead of the first step.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/engine/audio_listener.h"
#include "platform/engine/audio_source.h"
#include "platform/ui/ui_settings.h"
#include "shell/constante_moje.h"
#include "shell/level_sounds.h"
#include "shell/player_nickname.h"
#include "shell/save_player_name.h"
#include "tests/shell/shell_fixture.h"

// Only the angle brackets of a tag are dropped, so its letters and slash stay in the name. The
// limit counts characters and not bytes: sixteen two-byte letters are kept whole, 32 bytes in all.
TEST(PlayerNickname, IsTrimmedFreedOfMarkupAndControlsAndCutToSixteenCharacters) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"Ana", "Ana"},
        {"   Ben  ", "Ben"},
        {"", ""},
        {"    ", ""},
        {"<b>Cai</b>", "bCai/b"},
        {"Dan\n\t\x01", "Dan"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9"},  // whole characters, never a cut one
        {"Eve\xff\xfe", "Eve"},        // bytes that are not UTF-8
        {"  Fay  Gil  ", "Fay  Gil"},  // inner spaces stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PlayerNickname::Clean(c.typed), c.stored);
    }
    // Sixteen four-byte characters fill the room service's 64-byte nickname exactly.
    std::string emoji;
    // Twenty of them are 80 bytes; the cut to sixteen characters leaves 16 * 4 = 64.
    for (int i = 0; i < 20; ++i) emoji += "\xf0\x9f\x98\x80";
    EXPECT_EQ(PlayerNickname::Clean(emoji).size(), 64u);
}

namespace {
class PlayerNameTest : public BareGameManagerTest {
protected:
    // The store is opened before the test body, so a test can put a name in it before the field
    // starts.
    PlayerNameTest() { GameStore::Init(); }
    // Builds the field with its input and placeholder and runs one frame, after which the
    // placeholder shows the stored name or a new one. A name the test wants found has to be stored
    // before this call.
    SavePlayerName& MakeField() {
        World::Current().BeginConstruction();
        auto object = GameObject::Create("PlayerName");
        field = object->AddComponent<SavePlayerName>();
        field->nameInputObj = GameObject::Create("Input")->AddComponent<InputField>();
        field->placeHolderObj = GameObject::Create("Placeholder")->AddComponent<Text>();
        World::Current().EndConstruction();
        device.Step();
        return *field;
    }
    SavePlayerName* field = nullptr;
};
}  // namespace

TEST_F(PlayerNameTest, AFirstStartMakesUpANameAndStoresIt) {
    SavePlayerName& name = MakeField();
    // The number is drawn from 123456 up to but not including 987654, so it has six digits without
    // padding.
    EXPECT_TRUE(std::regex_match(name.storedName, std::regex("player[0-9]{6}"))) << name.storedName;
    EXPECT_GE(name.randomPlayer, 123456);
    EXPECT_LT(name.randomPlayer, 987654);
    EXPECT_EQ(SecurePrefs::GetString(ConstanteMoje::PLAYER_NAME), name.storedName);
    // Nothing pending means the name was saved as well as set.
    EXPECT_FALSE(device.Store().HasPendingChanges());
    EXPECT_EQ(name.placeHolderObj->text, name.storedName);
}

TEST_F(PlayerNameTest, TheTypedNameIsStoredCleanAndAnEmptyOneKeepsTheStoredName) {
    SecurePrefs::SetString(ConstanteMoje::PLAYER_NAME, "Ana");
    SavePlayerName& name = MakeField();
    EXPECT_EQ(name.placeHolderObj->text, "Ana");
    // Saved right after start with nothing typed: the empty text is no name.
    name.ChangeName();
    EXPECT_EQ(SecurePrefs::GetString(ConstanteMoje::PLAYER_NAME), "Ana");
    EXPECT_TRUE(device.Log().Contains("leaves no name to store"));
    // The outer spaces and the brackets go, which leaves "bBen/b". The log line below carries this
    // clean name too, not the typed text.
    name.nameInputObj->Type("  <b>Ben</b>  ");
    name.FinishedInput();
    name.ChangeName();
    EXPECT_EQ(SecurePrefs::GetString(ConstanteMoje::PLAYER_NAME), "bBen/b");
    EXPECT_FALSE(device.Store().HasPendingChanges());
    EXPECT_TRUE(device.Log().Contains("Podeseno i  - ubacujem sada :bBen/b"));
}

TEST_F(PlayerNameTest, TheConnectionsReadingOfAStoredNameGoesThroughTheSameRule) {
    EXPECT_FALSE(PlayerNickname::Stored());
    // These values go straight into the store, past the field and its cleaning, so the result
    // shows what the reading side does by itself.
    SecurePrefs::SetString(ConstanteMoje::PLAYER_NAME, "   ");
    EXPECT_FALSE(PlayerNickname::Stored()) << "a blank stored name is none";
    SecurePrefs::SetString(ConstanteMoje::PLAYER_NAME, std::string(100, 'x'));
    EXPECT_EQ(PlayerNickname::Stored(), std::string(16, 'x'));
}

namespace {
class LevelMusicTest : public BareGameManagerTest {
protected:
    // The clip "Theme" is created whatever the argument, so any other name stands for a clip that
    // does not exist. The level object sits under the camera that carries the listener, and a
    // second call points level and listener at the new pair.
    Musiclevel& MakeMusic(const std::string& clipName) {
        World::Current().Assets().Create<AudioClip>("Theme");
        World::Current().BeginConstruction();
        auto ears = GameObject::Create("Camera");
        listener = ears->AddComponent<AudioListener>();
        auto object = GameObject::Create("LevelMusic");
        object->GetTransform().SetParent(&ears->GetTransform());
        level = object->AddComponent<Musiclevel>();
        level->menuMusic = clipName;
        World::Current().EndConstruction();
        device.Step();
        return *level;
    }
    AudioSource* LevelSource() const {
        // Looked up by name on each call, since the music plays on an object that Musiclevel makes
        // and names after the clip. Null means that no such object exists.
        Ref<GameObject> object = GameObject::Find("Music - Theme");
        return object ? object->GetComponent<AudioSource>() : nullptr;
    }
    Musiclevel* level = nullptr;
    AudioListener* listener = nullptr;
};
}  // namespace

TEST_F(LevelMusicTest, PlaysTheNamedClipLoopedAndFollowsTheMusicSwitchWithinATenthOfASecond) {
    // Switched off before the music is built, so that its very first state is tested. The source
    // plays on while muted, and switching on only has to unmute it.
    UiSettings::SetMusicOn(false);
    MakeMusic("Theme");
    AudioSource* source = LevelSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_TRUE(source->mute) << "created muted while the switch is off";
    device.RunFor(0.5);
    EXPECT_TRUE(source->mute) << "and stays muted";
    UiSettings::SetMusicOn(true);
    // At 60 frames a second this is about one frame more than the tenth of a second allowed.
    device.RunFor(0.12);
    EXPECT_FALSE(source->mute);
}

TEST_F(LevelMusicTest, WithoutItsClipThereIsNoLevelMusicAndWithoutItsObjectTheEarsGoOff) {
    MakeMusic("Missing");
    EXPECT_EQ(LevelSource(), nullptr);
    // A clip that was never found must not be taken for a lost music object: the listener is still
    // on after 0.3 s.
    device.RunFor(0.3);
    EXPECT_TRUE(listener->IsEnabled());
    MakeMusic("Theme");
    // Only the music's own object goes; the level object and the camera stay. The listener checked
    // afterwards is the one from the second MakeMusic.
    World::Current().Destroy(GameObject::Find("Music - Theme").Get());
    device.RunFor(0.15);
    EXPECT_FALSE(listener->IsEnabled());
}

TEST_F(BareGameManagerTest, TheAmbientLoopFollowsTheStoredSoundSettingsWhenItStarts) {
    GameStore::Init();
    struct Case {
        // With the key present only 1 means on; both 0 and 2 switch the loop off. Without the key
        // the loop is on and keeps the editor's volume.
        int sound;   // -1: no key
        int volume;  // tenths; -1: no key
        bool on;
        float played;  // its volume, on
    };
    // Without a stored volume the loop plays at 0 with sound on: the store's default, as the loop reads it.
    for (const Case& c : {Case{-1, -1, true, 0.6f}, Case{1, -1, true, 0.0f}, Case{1, 8, true, 0.8f},
                          Case{0, 8, false, 0.6f}, Case{2, 8, false, 0.6f}}) {
        SCOPED_TRACE(std::to_string(c.sound) + " " + std::to_string(c.volume));
        // The cases share one store, so both keys are removed first; otherwise -1 could find a
        // value stored earlier.
        SecurePrefs::DeleteKey(ConstanteMoje::soundKey);
        SecurePrefs::DeleteKey(ConstanteMoje::soundVolumeKey);
        if (c.sound >= 0) SecurePrefs::SetInt(ConstanteMoje::soundKey, c.sound);
        if (c.volume >= 0) SecurePrefs::SetFloat(ConstanteMoje::soundVolumeKey, c.volume / 10.0f);
        World::Current().BeginConstruction();
        auto object = GameObject::Create("Wind");
        auto* source = object->AddComponent<AudioSource>();
        // No case stores 0.6, so reading it back shows that the loop left the volume alone.
        source->volume = 0.6f;  // as the editor set it
        auto* wind = object->AddComponent<AmbientWindSoundScript>();
        wind->aSource = source;
        World::Current().EndConstruction();
        device.Step();
        EXPECT_EQ(source->IsEnabled(), c.on);
        EXPECT_EQ(wind->soundOn, c.on);
        if (c.on) {
            EXPECT_FLOAT_EQ(source->volume, c.played);
        }
    }
}
