/*
 * Drives the create-room screen through its widgets and change handlers, and checks the two events
 * it raises: a room to create and a changed region. The fixture subscribes to both in its
 * constructor, and the callbacks append to lists that the tests read and clear. Make builds the
 * screen and has to come before any use of it, while a stored setting the screen should pick up
 * has to be written before Make.
 */
#include "match/create_game_room.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/widgets.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "tests/match/match_fixture.h"

namespace {

// One create event, held by value so that it can be checked after the callback has returned. The
// lobby argument is not kept.
struct Raised {
    std::string name;
    RoomOptions options;
    std::string map;
};

class CreateGameRoomTest : public MatchTest {
protected:
    CreateGameRoomTest() : MatchTest(1) {
        DeviceScope scope(At(0));
        // Subscribing before any screen exists means that events raised while the screen starts
        // are recorded too; the stored-region test depends on this.
        creates = CreateGameRoom::OnCreateGameRoom.Register(
            [this](const std::string& name, const RoomOptions& options, const TypedLobby&,
                   const std::string& map) {
                raised.push_back({name, options, map});
            });
        regions = CreateGameRoom::OnChangedRegion.Register(
            [this](const std::string& code) { regionChanges.push_back(code); });
    }

    // The create screen with its widgets; it starts on the next frame.
    void Make() {
        DeviceScope scope(At(0));
        World& world = World::Current();
        auto object = GameObject::Create("CreateRoom");
        Transform* t = &object->GetTransform();
        screen = object->AddComponent<CreateGameRoom>();
        screen->createRoomButton = world.CreateObject("Create", t)->AddComponent<Button>();
        screen->withPasswordToggle = world.CreateObject("WithPassword", t)->AddComponent<Toggle>();
        screen->EnterRoomPasswordGO = world.CreateObject("EnterPassword", t);
        screen->EnterRoomPasswordGO->SetActive(false);
        screen->roomInput = world.CreateObject("RoomName", t)->AddComponent<InputField>();
        // The password field sits under the panel that starts hidden, so it appears only once the
        // panel is activated.
        screen->passwordInput = world.CreateObject("Password", &screen->EnterRoomPasswordGO->GetTransform())
                                    ->AddComponent<InputField>();
        screen->errorRoomInputText = world.CreateObject("RoomError", t)->AddComponent<Text>();
        screen->errorRoomInputText->GetGameObject().SetActive(false);
        screen->passwordErrorText = world.CreateObject("PasswordError", t)->AddComponent<Text>();
        screen->passwordErrorText->GetGameObject().SetActive(false);
        screen->maxNumberOfPlayers = world.CreateObject("Size", t)->AddComponent<Dropdown>();
        screen->maxNumberOfPlayers->options = {"2", "4", "6", "8"};
        screen->chooseMap = world.CreateObject("Map", t)->AddComponent<Dropdown>();
        screen->chooseMap->options = {"MPMap1", "MPMap2", "MPMap3"};
        screen->chooseRegion = world.CreateObject("Region", t)->AddComponent<Dropdown>();
        // Filled from the screen's own region table, so a dropdown index and a table index mean
        // the same region.
        screen->chooseRegion->options.assign(std::begin(CreateGameRoom::REGIONS),
                                             std::end(CreateGameRoom::REGIONS));
        Run();
    }
    // Both fields are overwritten on each call, so leaving out the password clears whatever an
    // earlier call typed.
    void Create(const std::string& name, const std::string& password = "") {
        screen->roomInput->SetText(name);
        screen->passwordInput->SetText(password);
        On(0, [&] { screen->createRoomButton->Click(); });
    }

    Ref<CreateGameRoom> screen;
    std::vector<Raised> raised;
    std::vector<std::string> regionChanges;
    // The subscriptions are declared after the lists their callbacks fill. Members are destroyed
    // in reverse order, so the subscriptions go first; keep this order.
    Subscription creates;
    Subscription regions;
};

}  // namespace

TEST_F(CreateGameRoomTest, OnlyAnEmptyNameIsRefused) {
    Make();
    Create("");
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(screen->errorRoomInputText->GetGameObject().ActiveSelf());
    EXPECT_EQ(screen->errorRoomInputText->text, "Please enter room ID");
    EXPECT_TRUE(At(0).Log().Contains("OnCreateRoom Pressed with No room Name"));
    // A single space counts as a name and is passed on untrimmed.
    Create(" ");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].name, " ");
}

TEST_F(CreateGameRoomTest, APasswordNeedsLettersAndDigitsOnlyAndAtLeastOneOfEach) {
    Make();
    On(0, [&] { screen->withPasswordToggle->SetIsOn(true); });
    EXPECT_TRUE(screen->EnterRoomPasswordGO->ActiveSelf());
    struct Case {
        const char* password;
        bool accepted;
    };
    // "ab1" has both kinds but is one character short, "abcd" lacks a digit, "1234" lacks a
    // letter, and the space and the hyphen are refused although the rest would pass. "a123" is the
    // shortest accepted form, with a single letter, in lower case.
    const Case cases[] = {{"ab1", false},   {"abcd", false}, {"1234", false}, {"ab 12", false},
                          {"ab-12", false}, {"a123", true},  {"Zz9Zz9", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        raised.clear();
        Create("room", c.password);
        EXPECT_EQ(raised.size(), c.accepted ? 1u : 0u);
        // The first accepted password follows five refusals, so this also checks that the old
        // message is wiped.
        EXPECT_EQ(screen->passwordErrorText->text,
                  c.accepted ? "" : "Password combination of minimum 4 characters((A-Z) and (0-9))");
    }
}

TEST_F(CreateGameRoomTest, ALockedRoomCarriesTheLockAndTheSecretButNoPasswordProperty) {
    Make();
    On(0, [&] {
        screen->withPasswordToggle->SetIsOn(true);
        screen->OnMaxPlayersChanged(1);
        // The map name comes from the index plus one, not from the dropdown's entries: index 4
        // gives MPMap5 although the list built in Make ends at MPMap3.
        screen->OnMapChanged(4);
    });
    Create("alpha", "abc1");
    ASSERT_EQ(raised.size(), 1u);
    const RoomOptions& o = raised[0].options;
    EXPECT_EQ(o.joinSecret, "abc1");
    EXPECT_EQ(o.maxPlayers, 4);
    // The whole map is compared, so any further property, such as one holding the password, would
    // fail here.
    EXPECT_EQ(o.customRoomProperties,
              (ValueMap{{ConstanteMoje::LOCKED, Value("locked")}, {ConstanteMoje::MAX_PLAYERS, Value(4)}}));
    EXPECT_EQ(o.customRoomPropertiesForLobby, (std::vector<std::string>{"locked", "MaxPlayers"}));
    EXPECT_EQ(raised[0].map, "MPMap5");

    On(0, [&] { screen->withPasswordToggle->SetIsOn(false); });
    // With the toggle off the password is neither checked nor sent: this text contains spaces and
    // no digit, yet the room is raised with an empty secret. The lock property stays present and
    // holds a single space instead of disappearing.
    Create("beta", "typed but unused");
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1].options.joinSecret, "");
    EXPECT_EQ(raised[1].options.customRoomProperties.at(ConstanteMoje::LOCKED), Value(" "));
}

TEST_F(CreateGameRoomTest, SizeMapAndRegionEntriesMapToTheirValues) {
    Make();
    const int sizes[] = {2, 4, 6, 8};
    for (int i = 0; i < 4; ++i) {
        screen->OnMaxPlayersChanged(i);
        EXPECT_EQ(screen->maxPlayers, sizes[i]);
    }
    screen->OnMapChanged(0);
    EXPECT_EQ(screen->currentMap, "MPMap1");
    // Indexes 12 and -1 match no region and fall back to "eu", the same as index 0.
    const std::pair<int, const char*> regionsByIndex[] = {{0, "eu"},  {1, "asia"}, {6, "in"},
                                                          {11, "kr"}, {12, "eu"},  {-1, "eu"}};
    for (const auto& [index, code] : regionsByIndex) {
        SCOPED_TRACE(index);
        regionChanges.clear();
        On(0, [&] { screen->OnRegionChanged(index); });
        EXPECT_EQ(regionChanges, std::vector<std::string>{code});
    }
    EXPECT_EQ(CreateGameRoom::GetValueForRegion("jp"), 9);
    // The reverse lookup falls back in the same way: an unknown code gives 0, the index of "eu".
    EXPECT_EQ(CreateGameRoom::GetValueForRegion("mars"), 0);
}

TEST_F(CreateGameRoomTest, TheStoredRegionIsRestoredWithoutRaisingAChange) {
    // The region is stored before Make because the screen takes it up when it starts.
    On(0, [] {
        GameStore::Init();
        SecurePrefs::SetString(ConstanteMoje::FIXED_REGION, "us");
    });
    Make();
    EXPECT_EQ(screen->currentRegion, "us");
    EXPECT_EQ(screen->chooseRegion->CaptionText(), "us");
    EXPECT_TRUE(regionChanges.empty());
    // Choosing an entry by hand does raise the event, which shows that the empty list above came
    // from a silent restore and not from a listener that hears nothing.
    On(0, [&] { EXPECT_TRUE(screen->chooseRegion->Choose(0)); });
    EXPECT_EQ(regionChanges, std::vector<std::string>{"eu"});
}

TEST_F(CreateGameRoomTest, TheChoosersSetTheSizeAndMapOfTheNextRoom) {
    Make();
    On(0, [&] {
        // Goes through the dropdowns instead of calling the handlers, so it also covers their
        // wiring: index 2 is the third entry of each list, 6 players and MPMap3.
        screen->maxNumberOfPlayers->Choose(2);
        screen->chooseMap->Choose(2);
    });
    Create("Room");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].options.maxPlayers, 6);
    EXPECT_EQ(raised[0].map, "MPMap3");
}
