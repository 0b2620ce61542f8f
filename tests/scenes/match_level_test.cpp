// Devices that join a room with the match objects on their connection's object load the match level and are
// spawned there with a team, the player type and a spawn point of their team.

#include <gtest/gtest.h>
#include <cmath>
#include <set>
#include <string>
#include <vector>
#include "chat/chat.h"
#include "chat/chat_channel.h"
#include "chat/chat_public_channel.h"
#include "chat/chat_window.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_master.h"
#include "match/hx_mp_match_calls.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_player_calls.h"
#include "match/hx_mp_player_collision_manager.h"
#include "match/hx_mp_player_spawner.h"
#include "match/hx_mp_remote_player.h"
#include "match/hx_mp_team_manager.h"
#include "match/hx_name_tag.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/engine/camera.h"
#include "platform/engine/gui_pass.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_simple_hud.h"
#include "platform/fps/hx_spawn_point.h"
#include "platform/fps/hx_weapon_handler.h"
#include "platform/room/room_view.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/widgets.h"
#include "scenes/game_scenes.h"
#include "scenes/match_level_collide.h"
#include "scenes/match_scenes.h"
#include "shell/game_store.h"
#include "shell/player_set_inventory.h"
#include "shell/scene_names.h"
#include "shell/score_manager.h"
#include "tests/platform/room/room_fixture.h"
#include "tests/scenes/match_level_fixture.h"

namespace {

TEST_F(MatchLevelTest, TheFirstMatchLevelIsAtTheMatchIndexAndTheOthersAreBuilt) {
    const auto scenes = MakeGameScenes();
    EXPECT_EQ(scenes->NameAt(SceneNames::MATCH_BUILD_INDEX).value_or(""), SceneNames::DEFAULT_ONLINE_MAP);
    for (int k = 1; k <= SceneNames::ONLINE_MAP_COUNT; ++k) {
        EXPECT_NE(scenes->Find(SceneNames::ONLINE_MAP_PREFIX + std::to_string(k)), nullptr) << k;
    }
}

TEST_F(MatchLevelTest, DevicesInARoomLoadTheLevelAndAreSpawnedWithATeamATypeAndASpawnPoint) {
    // Each arrives once the one before is made.
    EnterOneAfterAnother(6.0f);
    std::vector<int> actors;
    for (int i = 0; i < 3; ++i) actors.push_back(Client(i).LocalActor());
    std::vector<std::vector<int>> teamsSeen(3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("device " + std::to_string(i));
        On(i, [&] {
            EXPECT_EQ(SceneManager::GetActiveScene().name, SceneNames::DEFAULT_ONLINE_MAP);
            EXPECT_EQ(hx_MPMaster::Phase(), hx_MPMaster::GamePhase::Playing);
            EXPECT_EQ(World::Current().FindObjectsOfType<hx_MPNetworkPlayer>().size(), 3u);
            // The level's chat window logged in as the room's player and joined the room's channel.
            Parlay::Chat* chat = Parlay::Chat::Instance();
            ASSERT_NE(chat, nullptr);
            EXPECT_TRUE(chat->CanChat());
            EXPECT_EQ(chat->UserId(), Client(i).LocalPlayer()->UserId());
            EXPECT_TRUE(chat->IsChannelSubscribed(chat->FindPublicChannel("arena")));
            for (int actor : actors) {
                SCOPED_TRACE("actor " + std::to_string(actor));
                const Ref<RoomView> view = Client(i).FindView(actor * RoomView::ACTOR_VIEW_BLOCK + 1);
                ASSERT_TRUE(view);
                const hx_MPNetworkPlayer* player = view->GetComponent<hx_MPNetworkPlayer>();
                ASSERT_NE(player, nullptr);
                EXPECT_EQ(player->PlayerTypeName, match_scenes::PLAYER_TYPE);
                ASSERT_TRUE(player->TeamNumber == 1 || player->TeamNumber == 2) << player->TeamNumber;
                teamsSeen[static_cast<size_t>(i)].push_back(player->TeamNumber);
                // Placed at one of its team's spawn points (within the point's radius).
                const std::string team = hx_MPTeamManager::GetTeamName(player->TeamNumber);
                bool atTeamPoint = false;
                for (const hx_SpawnPoint* point : World::Current().FindObjectsOfType<hx_SpawnPoint>()) {
                    const Vector3 d = point->GetTransform().Position() - player->Position();
                    if (point->Tag() == team && std::sqrt(d.x * d.x + d.z * d.z) <= point->Radius + 0.01f)
                        atTeamPoint = true;
                }
                EXPECT_TRUE(atTeamPoint) << team << " at " << player->Position().x << ","
                                         << player->Position().y << "," << player->Position().z;
                // The own player is the first-person one; the others are puppets without a camera.
                const bool own = actor == Client(i).LocalActor();
                EXPECT_EQ(player->GetGameObject().GetComponentInChildren<hx_FPController>(true) != nullptr,
                          own);
                EXPECT_EQ(player->GetGameObject().GetComponentInChildren<Camera>(true) != nullptr, own);
                EXPECT_EQ(dynamic_cast<const hx_MPLocalPlayer*>(player) != nullptr, own);
                EXPECT_EQ(dynamic_cast<const hx_MPRemotePlayer*>(player) != nullptr, !own);
                EXPECT_NE(player->GetGameObject().GetComponentInChildren<hx_WeaponHandler>(true), nullptr);
                EXPECT_NE(player->Stats(), nullptr);
            }
        });
        for (const LogEntry& line : At(i).Log().Entries()) {
            EXPECT_NE(line.type, LogType::Error) << line.message;
        }
    }
    // Every device agrees on the teams, and the newcomers were spread over both.
    EXPECT_EQ(teamsSeen[0], teamsSeen[1]);
    EXPECT_EQ(teamsSeen[0], teamsSeen[2]);
    EXPECT_EQ(std::set<int>(teamsSeen[0].begin(), teamsSeen[0].end()).size(), 2u);
}

// Each soldier is dressed from its owner's stored outfit choices and streams its code; every other device's
// puppet of it wears that code. A code the puppets cannot apply is refused once, not on every update.
TEST_F(MatchLevelTest, PuppetsWearTheOutfitTheirOwnerChoseAndRefuseABadCodeOnce) {
    // Device 1's stored choices: uniform 3, goggles off, head 4, helmet top 11, mask 2, hood off.
    On(1, [] {
        GameStore::Init();
        for (const auto& [key, row] : {std::pair{"UniformKey", 3},
                                       {"GooglKey", 99},
                                       {"HeadKey", 4},
                                       {"HelmetKey", 11},
                                       {"MaskKey", 2},
                                       {"HoodKey", 99}})
            SecurePrefs::SetInt(key, row);
        SecurePrefs::Save();
    });
    EnterOneAfterAnother(6.0f);
    RunSeconds(1.0f);
    ASSERT_NO_FATAL_FAILURE(AssertEveryPlayerEverywhere());
    const int dressed = Client(1).LocalActor();
    On(1, [&] {
        const hx_MPLocalPlayer* own = hx_MPLocalPlayer::Instance();
        ASSERT_NE(own, nullptr);
        ASSERT_NE(own->PlayerInventory(), nullptr);
        EXPECT_EQ(own->PlayerInventory()->uniformStream, "039904110299");
    });
    auto puppetOutfit = [&](int i) -> PlayerSetInventory* {
        hx_MPNetworkPlayer* puppet = PlayerOf(i, 1);
        return puppet != nullptr ? puppet->PlayerInventory() : nullptr;
    };
    // The body's first material on device i's puppet of the dressed player; empty when there is none.
    auto bodyLook = [&](int i) {
        const PlayerSetInventory* outfit = puppetOutfit(i);
        const Renderer* body =
            outfit != nullptr && outfit->body ? outfit->body->GetComponent<Renderer>() : nullptr;
        return body == nullptr || body->materials.empty() ? std::string()
                                                          : body->materials.front()->GetName();
    };
    // The dressed player's own outfit code, as its owner chose it.
    auto dress = [&](const char* code) {
        On(1, [&] {
            PlayerSetInventory* outfit = hx_MPLocalPlayer::Instance()->PlayerInventory();
            ASSERT_NE(outfit, nullptr);
            outfit->uniformStream = code;
        });
    };
    for (int i : {0, 2}) {
        SCOPED_TRACE("device " + std::to_string(i));
        On(i, [&] {
            const Ref<RoomView> view = Client(i).FindView(dressed * RoomView::ACTOR_VIEW_BLOCK + 1);
            ASSERT_TRUE(view);
            const auto* puppet = view->GetComponent<hx_MPRemotePlayer>();
            ASSERT_NE(puppet, nullptr);
            EXPECT_EQ(puppet->RemoteUniform(), "039904110299");
            const PlayerSetInventory* outfit = puppetOutfit(i);
            ASSERT_NE(outfit, nullptr);
            EXPECT_EQ(bodyLook(i), "OutfitBody3");
            const Renderer* head = outfit->head ? outfit->head->GetComponent<Renderer>() : nullptr;
            ASSERT_NE(head, nullptr);
            ASSERT_FALSE(head->materials.empty());
            EXPECT_EQ(head->materials.front()->GetName(), "OutfitHead4");
            EXPECT_FALSE(outfit->googles->ActiveSelf());
            EXPECT_FALSE(outfit->hood->ActiveSelf());
            EXPECT_TRUE(outfit->helmetTop->ActiveSelf());
        });
        // No puppet on any device refused a code of the match's own soldiers.
        for (int d = 0; d < 3; ++d) EXPECT_EQ(At(d).Log().Count("refused"), 0) << "device " << d;
    }
    // A code with a row beyond the shared lists: each puppet keeps its look and says so once.
    dress("129904110299");
    RunWalking(1, 2.0f);
    for (int i : {0, 2}) {
        SCOPED_TRACE("device " + std::to_string(i));
        EXPECT_EQ(At(i).Log().Count("refused"), 1);
        On(i, [&] { EXPECT_EQ(bodyLook(i), "OutfitBody3"); });
    }
    // A good code after it is worn, and the bad one sent again is a new change, said again.
    dress("059904110299");
    RunWalking(1, 1.0f);
    for (int i : {0, 2}) On(i, [&] { EXPECT_EQ(bodyLook(i), "OutfitBody5") << i; });
    dress("129904110299");
    RunWalking(1, 1.0f);
    for (int i : {0, 2}) EXPECT_EQ(At(i).Log().Count("refused"), 2) << "device " << i;
}

class FourDeviceMatchLevelTest : public MatchLevelTest {
protected:
    FourDeviceMatchLevelTest() : MatchLevelTest(4) {}

    // How many of the players made on device i are in "NoTeam", team 1 and team 2.
    std::vector<int> TeamSizesOn(int i) {
        std::vector<int> sizes(3, 0);
        On(i, [&] {
            EXPECT_EQ(hx_MPNetworkPlayer::Players().size(), 4u);
            for (const hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
                if (player->TeamNumber >= 0 && player->TeamNumber < 3) ++sizes[player->TeamNumber];
            }
        });
        return sizes;
    }
};

// Newcomers whose requests reach the master in one frame are spread too: each is told its team at once, so
// the next one's choice already counts it.
TEST_F(FourDeviceMatchLevelTest, NewcomersInOneFrameAreSpreadOverBothTeams) {
    for (int i = 0; i < 4; ++i) ToLobby(i);
    Create(0, "arena");
    EnterMatch(0);
    RunSeconds(6.0f);
    for (int i = 1; i < 4; ++i) Join(i, "arena");
    for (int i = 1; i < 4; ++i) EnterMatch(i);
    RunSeconds(6.0f);
    EXPECT_EQ(TeamSizesOn(0), (std::vector<int>{0, 2, 2}));
}

// Newcomers a second apart are all told their team within one spawn wait, before any of them is made: the
// master counts the players it has told, so they spread 2:2 rather than land on one team.
TEST_F(FourDeviceMatchLevelTest, NewcomersASecondApartAreSpreadOverBothTeams) {
    EnterOneAfterAnother(1.0f);
    RunSeconds(6.0f);
    EXPECT_EQ(TeamSizesOn(0), (std::vector<int>{0, 2, 2}));
}

TEST_F(MatchLevelTest, TheLevelWaitsForTheOwnPlayerThenShowsTheMatchAndFloatsTheOthersNamesInTeamColours) {
    for (int i = 0; i < 3; ++i) ToLobby(i);
    Create(0, "arena");
    EnterMatch(0);
    RunSeconds(2.0f);
    // The level is up, the player not yet: the waiting camera shows it, the match's HUD objects wait.
    On(0, [&] {
        ASSERT_EQ(SceneManager::GetActiveScene().name, SceneNames::DEFAULT_ONLINE_MAP);
        const Ref<GameObject> rig = match_scenes::FindLevelObject(match_scenes::TOUCH_RIG);
        const Ref<GameObject> scores = match_scenes::FindLevelObject(match_scenes::SCORE_MANAGER);
        ASSERT_TRUE(rig && scores);
        EXPECT_FALSE(rig->ActiveSelf());
        EXPECT_FALSE(scores->ActiveSelf());
        EXPECT_TRUE(match_scenes::FindLevelObject("WaitingCamera")->ActiveSelf());
        EXPECT_TRUE(GameObject::Find("MiniMapCircle")->ActiveSelf());
        EXPECT_NE(World::Current().FindObjectOfType<hx_MPPlayerCollisionManager>(), nullptr);
    });
    RunSeconds(5.0f);
    for (int i = 1; i < 3; ++i) {
        Join(i, "arena");
        EnterMatch(i);
        RunSeconds(7.0f);
    }
    RunSeconds(2.0f);  // the last names fade in
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("device " + std::to_string(i));
        On(i, [&] {
            // Spawned: the rig and the score manager are on, the waiting camera is off, the HUD shows.
            EXPECT_TRUE(match_scenes::FindLevelObject(match_scenes::TOUCH_RIG)->ActiveSelf());
            const Ref<GameObject> scores = match_scenes::FindLevelObject(match_scenes::SCORE_MANAGER);
            EXPECT_TRUE(scores->ActiveSelf());
            ASSERT_TRUE(scores);
            ASSERT_NE(scores->GetComponent<ScoreManager>(), nullptr);
            EXPECT_TRUE(scores->GetComponent<ScoreManager>()->IsKeepingProgress());
            EXPECT_FALSE(match_scenes::FindLevelObject("WaitingCamera")->ActiveSelf());
            ASSERT_NE(hx_MPLocalPlayer::Instance(), nullptr);
            ASSERT_NE(hx_MPLocalPlayer::Instance()->GetComponent<hx_SimpleHUD>(), nullptr);
            EXPECT_TRUE(hx_MPLocalPlayer::Instance()->GetComponent<hx_SimpleHUD>()->IsEnabled());
            // Every other player's puppet carries its owner's name in its team's colour.
            std::set<std::string> drawn;
            for (const GuiControl& label : GuiPass::Current("test")->Drawn()) drawn.insert(label.text);
            EXPECT_FALSE(drawn.contains(Client(i).NickName())) << "no tag over the own player";
            for (hx_MPRemotePlayer* puppet : World::Current().FindObjectsOfType<hx_MPRemotePlayer>()) {
                const hx_NameTag* tag = puppet->NameTag();
                ASSERT_NE(tag, nullptr);
                const std::string nick = hx_MPNetworkPlayer::GetName(puppet->ID());
                EXPECT_EQ(tag->Text, nick);
                ASSERT_NE(puppet->Team(), nullptr) << nick;
                const Color team = puppet->Team()->Color;
                EXPECT_EQ(Color(tag->Color.r, tag->Color.g, tag->Color.b, 1.0f), team) << nick;
                // Every player faces the second team's end: the first team sees the second team's names over
                // the cover, the second team has the first behind its camera and draws none of theirs.
                const int own = hx_MPLocalPlayer::Instance()->TeamNumber;
                if (own == 1 && puppet->TeamNumber == 2) {
                    EXPECT_TRUE(drawn.contains(nick)) << nick;
                }
                if (own == 2 && puppet->TeamNumber == 1) {
                    EXPECT_FALSE(drawn.contains(nick)) << nick;
                }
            }
        });
    }
    // These devices entered without the lobby's connection: the exit button says so and leaves nobody.
    On(2, [&] { EXPECT_TRUE(GameObject::Find("ExitButton")->GetComponent<Button>()->Click()); });
    Run(2);
    EXPECT_TRUE(At(2).Log().Contains("ExitButton: there is no connection to leave"));
    EXPECT_TRUE(Client(2).InRoom());
}

}  // namespace
