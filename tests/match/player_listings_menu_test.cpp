/*
 * Runs the waiting room on five simulated devices and checks that its team lists, countdown, bots
 * and level load come out the same wherever they should. Each device holds its own menu, and a
 * test clicks on one, steps the shared simulation until the calls have arrived, then reads the
 * rows on the others. Rows, labels and player properties are thus seen as a receiving device sees
 * them, not only as the sender left them. Reads that come before settling would see devices that
 * still disagree. The countdown label's rounding is checked on its own, without devices.
 */
#include "match/player_listings_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/hx_mp_match_calls.h"
#include "match/player_listing.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/world.h"
#include "platform/room/room_view.h"
#include "platform/ui/widgets.h"
#include "shell/constante_moje.h"
#include "shell/scene_names.h"
#include "tests/match/match_fixture.h"

namespace {

constexpr int DEVICES = 5;
constexpr int WAITING_ROOM_VIEW = 2;
constexpr const char* MATCH_LEVEL = "Arena";  // at the match's build index in this registry

// Five devices in one room, each with the waiting room as its current-room canvas holds it; the one-way
// latency of every connection is the test's parameter, in frames.
class WaitingRoomTest : public MatchTest, public ::testing::WithParamInterface<int> {
protected:
    WaitingRoomTest() : MatchTest(DEVICES) {
        registry->Add(MATCH_LEVEL, [] {});
        for (int i = 0; i < DEVICES; ++i) {
            loads.emplace_back(0);
            // The scene events of every device feed one fixture, so the handler carries the
            // device's index to count under. Loads of other scenes, such as the menus, are not
            // counted.
            loadWatches.push_back(
                At(i).GetWorld().Scenes().sceneLoaded.Add([this, i](const Scene& scene, LoadSceneMode) {
                    if (scene.name == MATCH_LEVEL) ++loads[static_cast<size_t>(i)];
                }));
        }
    }

    void SetUp() override {
        // The index depends on which scenes the base fixtures register first. An assert stops here
        // if that changes, before the load counts could mislead.
        ASSERT_EQ(registry->NameAt(SceneNames::MATCH_BUILD_INDEX).value_or(""), MATCH_LEVEL);
        for (int i = 0; i < DEVICES; ++i) {
            ToLobby(i);
            On(i, [&] { Client(i).automaticallySyncScene = true; });
            // Set before the room exists, so joining it and everything after runs at the test's
            // latency.
            service->SetConnectionLatency(Client(i).ConnectionId(), GetParam());
        }
        Create(0, "friends");
        for (int i = 1; i < DEVICES; ++i) Join(i, "friends");
        for (int i = 0; i < DEVICES; ++i) menus.push_back(MakeMenu(i));
        // 4 frames at latency 0 and 16 at latency 3, so tests start with slightly different time
        // left on the countdown.
        Settle();
    }

    Ref<PlayerListingsMenu> MakeMenu(int i) {
        return On(i, [&] {
            World& world = World::Current();
            world.BeginConstruction();
            auto object = GameObject::Create("PlayerListingsMenu");
            // The same id on every device ties the five menus together: a call sent on one view
            // reaches its counterparts.
            object->AddComponent<RoomView>()->viewId = WAITING_ROOM_VIEW;
            Ref<PlayerListingsMenu> menu(object->AddComponent<PlayerListingsMenu>());
            menu->_contentA = &world.CreateObject("ContentA", &object->GetTransform())->GetTransform();
            menu->_contentB = &world.CreateObject("ContentB", &object->GetTransform())->GetTransform();
            menu->startTimeText = object->AddComponent<Text>();
            // Builds the row in whichever device's world is current when the menu asks for it, so
            // it captures nothing of device i.
            menu->_playerListing = [](Transform* parent) {
                auto row = World::Current().CreateObject("PlayerListing", parent);
                auto* listing = row->AddComponent<PlayerListing>();
                listing->_text = row->AddComponent<Text>();
                return listing;
            };
            world.EndConstruction();
            return menu;
        });
    }

    // Long enough for every call and property change to reach every device.
    void Settle() { Run(4 * GetParam() + 4); }

    // Labels in the order the menu keeps its rows, so comparisons check order too. A row whose
    // object was destroyed reads "gone" and shows up as a mismatch.
    std::vector<std::string> Rows(int i, int team) {
        const PlayerListingsMenu& menu = *menus[static_cast<size_t>(i)];
        std::vector<std::string> labels;
        for (const Ref<PlayerListing>& row :
             team == PlayerListingsMenu::TEAM_A ? menu.ListingsA() : menu.ListingsB())
            labels.push_back(row ? row->Label() : "gone");
        return labels;
    }
    // Steps no frames, so two picks in a row fall in the same frame.
    void Pick(int i, int team) {
        On(i, [&] {
            if (team == PlayerListingsMenu::TEAM_A) {
                menus[static_cast<size_t>(i)]->OnClick_SelectATeam();
            } else {
                menus[static_cast<size_t>(i)]->OnClick_SelectBTeam();
            }
        });
    }
    void ExpectEverywhere(int team, const std::vector<std::string>& rows) {
        for (int i = 0; i < DEVICES; ++i)
            EXPECT_EQ(Rows(i, team), rows) << "device " << i << " team " << team;
    }
    // -1 means the player never wrote a team, while 0 means it wrote one and took it back; the
    // tests rely on the difference.
    int SelectedTeam(int i) {
        const ValueMap& props = Client(i).LocalPlayer()->CustomProperties();
        auto found = props.find(ConstanteMoje::SELECTED_TEAM);
        return found == props.end() ? -1 : found->second.GetOr(-1);
    }
    // Counts 60 frames to the second. Adding 0.5 before the cast rounds to the nearest frame,
    // where a product just below a whole number would otherwise lose one.
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::vector<Ref<PlayerListingsMenu>> menus;
    std::vector<int> loads;  // per device: loads of the match level
    std::vector<Subscription> loadWatches;
};

constexpr int A = PlayerListingsMenu::TEAM_A;
constexpr int B = PlayerListingsMenu::TEAM_B;

TEST_P(WaitingRoomTest, PicksShowOnEveryDeviceAndAFullTeamTakesNoFifth) {
    for (int i = 0; i < 4; ++i) {
        Pick(i, A);
        Settle();
    }
    ExpectEverywhere(A, {"P0", "P1", "P2", "P3"});
    Pick(4, A);  // its screen shows four rows: the click does nothing
    Settle();
    // Still -1 and not 0: the pick was never sent, rather than sent and withdrawn.
    EXPECT_EQ(SelectedTeam(4), -1);
    ExpectEverywhere(A, {"P0", "P1", "P2", "P3"});
    // Moving to B takes the row out of A on every device.
    Pick(1, B);
    Settle();
    ExpectEverywhere(A, {"P0", "P2", "P3"});
    ExpectEverywhere(B, {"P1"});
    Pick(4, A);
    Settle();
    ExpectEverywhere(A, {"P0", "P2", "P3", "P4"});
    // Picking the same team again keeps the row once.
    Pick(2, A);
    Settle();
    ExpectEverywhere(A, {"P0", "P2", "P3", "P4"});
}

TEST_P(WaitingRoomTest, TwoPlayersRacingForTheLastPlaceEndTheSameOnEveryDevice) {
    for (int i = 0; i < 3; ++i) Pick(i, A);
    Settle();
    // Both see three rows and pick in the same frame.
    Pick(4, A);
    // Device 4 clicked first and still loses the place, so the order of clicks does not decide.
    Pick(3, A);
    Settle();
    ExpectEverywhere(A, {"P0", "P1", "P2", "P3"});
    EXPECT_EQ(SelectedTeam(4), 0) << "the later one in the room's order takes its pick back";
    EXPECT_EQ(SelectedTeam(3), A);
    // Having given up its pick, the loser must still be able to join the other team.
    Pick(4, B);
    Settle();
    ExpectEverywhere(B, {"P4"});
}

TEST_P(WaitingRoomTest, APlayerWhoLeavesTakesItsRowAlong) {
    Pick(0, A);
    Pick(3, A);
    Settle();
    On(3, [&] { Client(3).LeaveRoom(); });
    Settle();
    // Device 3 is left out because it is no longer in the room.
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(Rows(i, A), std::vector<std::string>{"P0"}) << "device " << i;
}

TEST_P(WaitingRoomTest, ATeamCallNamingAnotherPlayerIsRefused) {
    Pick(0, A);
    Settle();
    On(2, [&] {
        // Goes straight through the view, past the click handlers, to name player 0 while device 2
        // is the sender.
        menus[2]->GetComponent<RoomView>()->RPC(hx_MPMatchCalls::RPC_UNSELECTED_TEAM, RpcTarget::ALL,
                                                Client(2).GetPlayer(Client(0).LocalActor()));
    });
    Settle();
    ExpectEverywhere(A, {"P0"});
    EXPECT_TRUE(At(0).Log().Contains("was refused: it may only name its own sender"));
}

TEST_P(WaitingRoomTest, AfterTheCountdownTheMasterFillsBothTeamsWithBotsAndLoadsTheLevelOnce) {
    EXPECT_EQ(menus[1]->startTimeText->text, "00:20");
    Pick(3, B);
    Settle();
    RunSeconds(10.0f);
    // Computed from the menu's own start time because the frames spent settling vary. At latency 3
    // two settles take 32 frames, about 0.53 s, leaving roughly 9.47 s or "00:09"; at latency 0 it
    // is still "00:10".
    EXPECT_EQ(
        menus[1]->startTimeText->text,
        PlayerListingsMenu::CountdownText(On(1, [&] { return menus[1]->startTime + 20.0f - Time::time(); })));
    // Until the label shows 00:00 and a frame past the 20 s.
    for (int n = 0; n < 600 && !On(0, [&] { return menus[0]->botsAdded; }); ++n) Run();
    EXPECT_EQ(menus[1]->startTimeText->text, "00:00");
    ASSERT_TRUE(menus[0]->botsAdded);
    Settle();
    // Only device 3 picked (B): bots fill both teams, on the master only.
    const std::vector<std::string> a = Rows(0, A);
    const std::vector<std::string> b = Rows(0, B);
    // Asserted, since the rows are indexed up to 3 below.
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0], "P3");
    for (const std::string& bot : {a[0], a[1], a[2], a[3], b[1], b[2], b[3]}) {
        ASSERT_EQ(bot.size(), 6u) << bot;
        EXPECT_EQ(bot.substr(0, 3), "Bot");
        const int number = std::stoi(bot.substr(3));
        EXPECT_GE(number, 100);
        EXPECT_LE(number, 998);
    }
    EXPECT_EQ(Rows(1, A), std::vector<std::string>{}) << "other devices never show bots";
    EXPECT_EQ(Rows(1, B), std::vector<std::string>{"P3"});
    // The master picked nothing: its own table holds the counts.
    const ValueMap& props = Client(1).GetPlayer(Client(0).LocalActor())->CustomProperties();
    EXPECT_EQ(props.count(ConstanteMoje::SELECTED_TEAM), 0u);
    // Each count is four places less the players who picked: 4 - 0 for A and 4 - 1 for B. Read
    // through device 1, so they have crossed the network.
    EXPECT_EQ(props.at(ConstanteMoje::BOTS_A_TEAM).GetOr(-1), 4);
    EXPECT_EQ(props.at(ConstanteMoje::BOTS_B_TEAM).GetOr(-1), 3);
    EXPECT_FALSE(Client(4).CurrentRoom()->isOpen);
    EXPECT_FALSE(Client(4).CurrentRoom()->isVisible);
    // Runs on well after the bots appear, giving a repeated load time to be counted.
    RunSeconds(2.5f);
    Settle();
    RunSeconds(3.0f);
    for (int i = 0; i < DEVICES; ++i) {
        EXPECT_EQ(loads[static_cast<size_t>(i)], 1) << "device " << i;
        EXPECT_EQ(On(i, [] { return World::Current().Scenes().ActiveScene().name; }), MATCH_LEVEL);
    }
}

TEST_P(WaitingRoomTest, AMasterThatTakesOverDuringTheStartNeitherAddsBotsNorLoadsTwice) {
    // 1300 frames are about 21.7 s, enough to cover the whole 20 s countdown from its start.
    for (int n = 0; n < 1300 && !On(0, [&] { return menus[0]->botsAdded; }); ++n) Run();
    ASSERT_TRUE(menus[0]->botsAdded);
    // Handed over before the old master's level load went out.
    On(0, [&] { Client(0).SetMasterClient(Client(0).GetPlayer(Client(2).LocalActor())); });
    for (int n = 0; n < 200 && !Client(2).IsMasterClient(); ++n) Run();
    ASSERT_TRUE(Client(2).IsMasterClient());
    // Gives the new master's menu two frames in which bots of its own would show.
    Run(2);
    // Nobody picked, so the old master took A for itself; the new master adds no bots of its own.
    EXPECT_EQ(Rows(2, A), std::vector<std::string>{"P0"});
    EXPECT_EQ(Rows(2, B), std::vector<std::string>{});
    RunSeconds(6.0f);
    Settle();
    // Exactly one load rules out both a start lost in the handover and a second one by the new
    // master.
    for (int i = 0; i < DEVICES; ++i) EXPECT_EQ(loads[static_cast<size_t>(i)], 1) << "device " << i;
}

TEST(PlayerListingsMenuLabels, TheCountdownReadsMinutesAndRoundedSeconds) {
    struct Case {
        float remaining;
        const char* shown;
    };
    // Rounds to the nearest second, so 19.6 shows as 20 and the last 0.4 s already as zero; time
    // past the end stays at zero.
    for (const Case& c : {Case{20.0f, "00:20"}, Case{19.6f, "00:20"}, Case{10.4f, "00:10"},
                          Case{0.4f, "00:00"}, Case{-1.0f, "00:00"}}) {
        EXPECT_EQ(PlayerListingsMenu::CountdownText(c.remaining), c.shown) << c.remaining;
    }
}

// Runs each parameterised test twice, without delay and with three frames each way.
INSTANTIATE_TEST_SUITE_P(Latency, WaitingRoomTest, ::testing::Values(0, 3));

}  // namespace
