/*
 * Runs the player spawner on three devices of one test and checks the players, banners and log
 * lines that result. Templates and component types go into each device's world first, in the
 * fixture's constructor, since player types and additions refer to them by name. The room tests
 * then build one spawner per device, usually let device 0, the master, announce a spawn through
 * view 1, and run frames past the five second wait before looking. Device state is reached through
 * On, which makes that device's world current. The spawners list is indexed by device, so its
 * entries have to be added in device order.
 */
#include "match/hx_mp_player_spawner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/hx_mp_master.h"
#include "match/hx_mp_match_calls.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_player_stats.h"
#include "match/hx_mp_team_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/component_type_registry.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_footstep_manager.h"
#include "platform/fps/hx_fp_camera.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_fp_input_mobile.h"
#include "platform/fps/hx_fp_player_damage_handler.h"
#include "platform/fps/hx_fp_weapon_handler.h"
#include "platform/fps/hx_simple_crosshair.h"
#include "platform/fps/hx_simple_hud.h"
#include "platform/fps/hx_spawn_point.h"
#include "platform/room/room_view.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"

namespace {

using namespace hx_MPMatchCalls;

// These names are the keys in the template registry and also become the names of the player
// objects, which is how the arrival test tells which template a device used.
constexpr const char* LOCAL_SOLDIER = "LocalSoldier";
constexpr const char* REMOTE_SOLDIER = "RemoteSoldier";
constexpr const char* REMOTE_WITH_CAMERA = "RemoteWithCamera";
constexpr const char* REMOTE_WITH_LOCAL_PLAYER = "RemoteWithLocalPlayer";
constexpr const char* EXTRA = "Extra";

// A network player with nothing to stream, that records the respawn calls it hears through its view.
class TestPlayer : public WithMessages<TestPlayer, hx_MPNetworkPlayer> {
public:
    // One entry per respawn call heard, so a test can check the number of calls as well as the
    // place.
    std::vector<Vector3> respawns;
    void ForceSyncWeapon(RoomStream& /*stream*/) override {}
    void SyncUniform(RoomStream& /*stream*/) override {}
    void InitShooters() override {}
    void ReceivePlayerRespawn(Vector3 position, Quaternion /*rotation*/,
                              const MessageInfo& /*info*/) override {
        respawns.push_back(position);
    }
};

// The two sides' network players, registered under the names the spawner adds them by.
class TestLocal : public WithMessages<TestLocal, TestPlayer> {};
// TestLocal and TestRemote are siblings under TestPlayer, so a dynamic_cast to one of them fails
// for the other and tells which side a player object was made for.
class TestRemote : public WithMessages<TestRemote, TestPlayer> {};

// A marker the extra template carries.
class ExtraPart : public Behaviour {};
// Parts of the owner's own player that this system has no class for, registered under their names.
class ListenerPart : public Behaviour {};
class InteractPart : public Behaviour {};
class PainPart : public Behaviour {};
class QuakePart : public Behaviour {};

constexpr const char* REMOTE_WITH_OWNER_PARTS = "RemoteWithOwnerParts";

// Builds the templates as functions that fill an empty root object. They differ in which player
// class, camera or marker the root already carries, and that is what the spawner has to accept,
// log or replace.
std::shared_ptr<TemplateRegistry> Templates() {
    auto templates = std::make_shared<TemplateRegistry>();
    templates->Add(LOCAL_SOLDIER, [](GameObject& root) {
        // The local template brings its own player component, whereas the remote soldier brings
        // none, so a TestRemote found later can only have been added while spawning.
        root.AddComponent<TestLocal>();
        Ref<GameObject> eye = GameObject::Create("Eye");
        eye->GetTransform().SetParent(&root.GetTransform(), false);
        eye->AddComponent<Camera>();
        Ref<GameObject> hand = GameObject::Create("Hand");
        hand->GetTransform().SetParent(&eye->GetTransform(), false);
        // The hand is inactive and sits two levels below the root. An addition that names it
        // therefore finds its parent only if the search goes past direct children and includes
        // inactive objects.
        hand->SetActive(false);
    });
    // Left empty on purpose: a valid remote template needs no player component, and it holds
    // nothing that validation could log.
    templates->Add(REMOTE_SOLDIER, [](GameObject& /*root*/) {});
    templates->Add(REMOTE_WITH_LOCAL_PLAYER, [](GameObject& root) { root.AddComponent<TestLocal>(); });
    templates->Add(REMOTE_WITH_CAMERA, [](GameObject& root) { root.AddComponent<Camera>(); });
    templates->Add(EXTRA, [](GameObject& root) { root.AddComponent<ExtraPart>(); });
    // Every part only the owner's player may have, in an order of its own, some on a child.
    templates->Add(REMOTE_WITH_OWNER_PARTS, [](GameObject& root) {
        Ref<GameObject> head = GameObject::Create("Head");
        head->GetTransform().SetParent(&root.GetTransform(), false);
        root.AddComponent<TestLocal>();
        root.AddComponent<hx_FPPlayerDamageHandler>();
        root.AddComponent<hx_FPWeaponHandler>();
        root.AddComponent<CharacterController>();
        root.AddComponent<QuakePart>();
        root.AddComponent<PainPart>();
        root.AddComponent<hx_SimpleHUD>();
        root.AddComponent<InteractPart>();
        root.AddComponent<hx_FootstepManager>();
        root.AddComponent<hx_SimpleCrosshair>();
        root.AddComponent<hx_FPInputMobile>();
        // The listener and both cameras sit on the child, so a check that looked at the root alone
        // would miss three of the fifteen parts.
        head->AddComponent<ListenerPart>();
        head->AddComponent<Camera>();
        root.AddComponent<hx_FPController>();
        head->AddComponent<hx_FPCamera>();
    });
    return templates;
}

// Maps class names to component types for additions by name and for the spawner's own class
// constants. A name left out of this list, such as Jetpack in the additions test, counts as an
// unknown class.
std::shared_ptr<ComponentTypeRegistry> ComponentTypes() {
    auto types = std::make_shared<ComponentTypeRegistry>();
    types->Add<hx_MPPlayerStats>("hx_MPPlayerStats");
    types->Add<ExtraPart>("ExtraPart");
    types->Add<ListenerPart>(hx_MPPlayerSpawner::AUDIO_LISTENER_CLASS);
    types->Add<InteractPart>(hx_MPPlayerSpawner::INTERACT_MANAGER_CLASS);
    types->Add<PainPart>(hx_MPPlayerSpawner::PAIN_HUD_CLASS);
    types->Add<QuakePart>(hx_MPPlayerSpawner::EARTHQUAKE_CLASS);
    // Registering the test classes under the spawner's two player class names makes it create them
    // for the local and remote side. It is also why a TestLocal shows up in the log as
    // hx_MPLocalPlayer.
    types->Add<TestLocal>(hx_MPPlayerSpawner::LOCAL_PLAYER_CLASS);
    types->Add<TestRemote>(hx_MPPlayerSpawner::REMOTE_PLAYER_CLASS);
    return types;
}

// Passing nullptr for a side yields an empty ObjectTemplate, which is how the validation cases
// express a missing template. With no arguments beyond the name the type is valid.
std::shared_ptr<const hx_MPPlayerType> Type(const std::string& name, const char* local = LOCAL_SOLDIER,
                                            const char* remote = REMOTE_SOLDIER) {
    return std::make_shared<hx_MPPlayerType>(name, local ? ObjectTemplate(local) : ObjectTemplate(),
                                             remote ? ObjectTemplate(remote) : ObjectTemplate());
}

class SpawnerTest : public MatchTest {
protected:
    // Handles to the banner objects of one device, kept so that a test can read the windows and
    // texts after the spawner has changed them.
    struct Banners {
        Ref<GameObject> infoWindow;
        Ref<Text> infoTitle;
        Ref<Text> info;
        Ref<GameObject> killerWindow;
        Ref<Text> killerText;
    };

    // All three worlds share the same two registries, so a name means the same template or class
    // on each device. This has to happen before a spawner is made.
    SpawnerTest() : MatchTest(3) {
        const auto templates = Templates();
        const auto types = ComponentTypes();
        for (int i = 0; i < 3; ++i) {
            On(i, [&] {
                World::Current().SetTemplates(templates);
                World::Current().SetComponentTypes(types);
            });
        }
    }

    // The connection's object on device i with its view 1 and the spawner, and a team manager with two
    // teams whose spawn points stand apart.
    Ref<hx_MPPlayerSpawner> MakeSpawner(int i, std::vector<std::shared_ptr<const hx_MPPlayerType>> types = {
                                                   Type("Soldier")}) {
        return On(i, [&] {
            World& world = World::Current();
            // The spawner's fields are filled after AddComponent, yet its types have been
            // validated by the time this method returns. Building inside the construction bracket
            // lets the fields be complete before the components start working.
            world.BeginConstruction();
            auto object = GameObject::Create("MPConnection");
            // The id is the same on each device, which is what joins the separate objects into one
            // view. A call sent through it on one device reaches the spawner on the others.
            object->AddComponent<RoomView>()->viewId = 1;
            auto* spawner = object->AddComponent<hx_MPPlayerSpawner>();
            spawner->AvailablePlayerTypes = std::move(types);
            Banners made;
            auto info = world.CreateObject("InfoWindow", &object->GetTransform());
            // Both windows start hidden, so finding one active later proves that the spawner
            // opened it.
            info->SetActive(false);
            spawner->infoWindow = made.infoWindow = info;
            spawner->infoTitleText = made.infoTitle = info->AddComponent<Text>();
            auto infoText = world.CreateObject("InfoText", &info->GetTransform());
            spawner->infoText = made.info = infoText->AddComponent<Text>();
            auto killer = world.CreateObject("KillerWindow", &object->GetTransform());
            killer->SetActive(false);
            spawner->killerWindow = made.killerWindow = killer;
            spawner->killerTextInfo = made.killerText = killer->AddComponent<Text>();
            world.DontDestroyOnLoad(object.Get());
            world.EndConstruction();
            // Resizing to three keeps entries already stored, so the devices can be set up one
            // after another and banners[i] stays valid for each device done so far.
            banners.resize(3);
            banners[static_cast<size_t>(i)] = made;
            return Ref<hx_MPPlayerSpawner>(spawner);
        });
    }

    // Teams are numbered from 1 in the order they are added: a spawn with team 2 is announced as
    // BLUE. Swapping these lines would change the expected banners and spawn points.
    void MakeTeams(int i) {
        On(i, [&] {
            auto manager = GameObject::Create("Teams")->AddComponent<hx_MPTeamManager>();
            manager->AddTeam("Red", Color{1, 0, 0, 1});
            manager->AddTeam("Blue", Color{0, 0, 1, 1});
        });
    }

    // The tag ties a point to a team of the same name. Points are made per device, and tests that
    // place players make them on device 0.
    void MakeSpawnPoint(int i, const std::string& tag, const Vector3& at) {
        On(i, [&] {
            auto point = GameObject::Create("Spawn" + tag);
            point->SetTag(tag);
            point->GetTransform().SetPosition(at);
            point->AddComponent<hx_SpawnPoint>();
        });
    }

    // Device 0 creates the room and so becomes the master, which the helpers that send from device
    // 0 rely on. The loop adds spawners in index order, so spawners[i] belongs to device i.
    void AllInARoom(int count = 3) {
        for (int i = 0; i < count; ++i) ToLobby(i);
        Create(0, "arena");
        for (int i = 1; i < count; ++i) Join(i, "arena");
        for (int i = 0; i < count; ++i) {
            spawners.push_back(MakeSpawner(i));
            MakeTeams(i);
        }
        Run(2);
    }

    // Devices 0 and 1 in the room with their spawners and teams; device 2 in the lobby, to join later.
    void TwoOfThreeInARoom() {
        for (int i = 0; i < 3; ++i) ToLobby(i);
        Create(0, "arena");
        Join(1, "arena");
        for (int i = 0; i < 2; ++i) {
            // The list holds two entries until ThirdJoins adds the last one, so spawners[2] must
            // not be used before then.
            spawners.push_back(MakeSpawner(i));
            MakeTeams(i);
        }
        Run(2);
    }
    // Call this after TwoOfThreeInARoom: the new spawner then lands at index 2. Calls sent before
    // the join did not reach this device, so it depends on the master to learn of players still
    // waiting.
    void ThirdJoins() {
        Join(2, "arena");
        spawners.push_back(MakeSpawner(2));
        MakeTeams(2);
        Run(2);
    }

    // Every device made `actor`'s player on `team` at `at`, and device 2's player too.
    void ExpectWaitedPlayerEverywhere(int actor, int team, const Vector3& at) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            hx_MPNetworkPlayer* waited = PlayerOf(i, actor);
            ASSERT_NE(waited, nullptr);
            EXPECT_EQ(waited->TeamNumber, team);
            EXPECT_EQ(waited->Position(), at);
            ASSERT_NE(PlayerOf(i, Actor(2)), nullptr);
            // Exactly two objects means that neither player was made twice, for instance once from
            // the spawn call and once from what a newcomer is told.
            EXPECT_EQ(PlayerObjects(i), 2);
        }
    }

    // The master (device 0) announces `actor`'s spawn to everyone, as its spawn handshake does.
    void AnnounceSpawn(int actor, int team, const std::string& type = "Soldier",
                       const Vector3& at = Vector3(1, 0, 2)) {
        On(0, [&] {
            // The target includes the sender, so the master's own spawner handles the call like
            // the rest. The 0 is the id argument, and the team travels as a number rather than a
            // name.
            spawners[0]->GetComponent<RoomView>()->RPC(RECEIVE_INITIAL_SPAWN_INFO, RpcTarget::ALL, 0,
                                                       Client(0).GetPlayer(actor), at, IdentityRotation(),
                                                       type, team);
        });
    }

    // Turns seconds into frames at 60 per second. Adding one half rounds to the nearest frame, so
    // 3.1 s gives 186 frames even if the float product falls slightly short of 186.
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Device indices start at 0 and are not actor numbers. Calls, view ids and state keys use
    // actor numbers, so convert with this before building any of them.
    int Actor(int i) { return Client(i).LocalActor(); }

    // The player object of `actor` on device i, found by its view id; null when there is none.
    hx_MPNetworkPlayer* PlayerOf(int i, int actor) {
        return On(i, [&]() -> hx_MPNetworkPlayer* {
            // A player's view takes the first id in its actor's block: with a block of 1000, actor
            // 2 has view 2001. A view elsewhere in the block is not found here.
            const Ref<RoomView> view = Client(i).FindView(actor * RoomView::ACTOR_VIEW_BLOCK + 1);
            return view ? view->GetComponent<hx_MPNetworkPlayer>() : nullptr;
        });
    }
    // Counts by component instead of by view id, so a second player object is noticed even if
    // PlayerOf would not find it.
    int PlayerObjects(int i) {
        return On(i, [] {
            return static_cast<int>(World::Current().FindObjectsOfType<hx_MPNetworkPlayer>().size());
        });
    }

    std::vector<Ref<hx_MPPlayerSpawner>> spawners;
    std::vector<Banners> banners;
};

// Which types a spawner registers, and what it says about the others.
TEST_F(SpawnerTest, ValidationStopsAtTheFirstBadTypeAndOnlyLogsForbiddenComponents) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<const hx_MPPlayerType>> types;
        std::vector<std::string> registered;
        const char* logged;  // "" for no error
    };
    // The rows fall into two groups. A null entry, a repeated name or a bad template pair ends the
    // walk, so a later B stays unregistered. A forbidden component is logged and the walk goes on
    // to B.
    const std::vector<Case> cases = {
        {"valid types", {Type("A"), Type("B")}, {"A", "B"}, ""},
        {"a missing type stops the walk",
         {Type("A"), nullptr, Type("B")},
         {"A"},
         "Error (MPConnection (hx_MPPlayerSpawner)) Atleast one player type is null. Please make sure all "
         "player "
         "types are set or remove the ones that are empty."},
        {"a second type of one name",
         {Type("A"), Type("A"), Type("B")},
         {"A"},
         "Error (MPConnection (hx_MPPlayerSpawner)) Found two or more 'PlayerTypes' with identical names. "
         "This is "
         "not supported."},
        {"no local template",
         {Type("A", nullptr), Type("B")},
         {},
         "local template of player type 'A (hx_MPPlayerType)'"},
        {"no remote template",
         {Type("A"), Type("B", LOCAL_SOLDIER, nullptr)},
         {"A"},
         "remote template of player type 'B (hx_MPPlayerType)'"},
        {"one template for both sides",
         {Type("A", REMOTE_SOLDIER, REMOTE_SOLDIER)},
         {},
         "Identical local and remote templates are not supported."},
        {"a camera on the remote side is logged, the type kept",
         {Type("A", LOCAL_SOLDIER, REMOTE_WITH_CAMERA), Type("B")},
         {"A", "B"},
         "The remote template of player type 'A (hx_MPPlayerType)' contains a component of type Camera. This "
         "is "
         "not supported."},
        {"a local player in the remote template is logged, the type kept",
         {Type("A", LOCAL_SOLDIER, REMOTE_WITH_LOCAL_PLAYER)},
         {"A"},
         "The remote template of player type 'A (hx_MPPlayerType)' contains a component of type "
         "hx_MPLocalPlayer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log gathers entries from all the rows, so without clearing it an error from an
        // earlier row would fail a valid one or satisfy the wrong one.
        At(0).Log().Clear();
        const Ref<hx_MPPlayerSpawner> spawner = MakeSpawner(0, c.types);
        std::vector<std::string> registered;
        for (const auto& [name, type] : spawner->ValidatedTypes()) registered.push_back(name);
        EXPECT_EQ(registered, c.registered);
        if (*c.logged == '\0') {
            EXPECT_EQ(At(0).Log().ErrorCount(), 0);
        } else {
            EXPECT_TRUE(At(0).Log().Contains(c.logged));
        }
        // The next row builds another object with view 1 on the same device, so this one has to be
        // gone at once and not at the end of a frame.
        On(0, [&] { World::Current().DestroyImmediate(&spawner->GetGameObject()); });
    }
}

TEST_F(SpawnerTest, EveryPartOnlyTheOwnersPlayerMayHaveIsLoggedInTheListsOrder) {
    MakeSpawner(0, {Type("A", LOCAL_SOLDIER, REMOTE_WITH_OWNER_PARTS)});
    // The text between this marker and the closing sentence is the class name. From "contains a
    // component of type Camera. This is not supported." the loop below takes "Camera".
    const std::string marker = " contains a component of type ";
    std::vector<std::string> named;
    for (const auto& entry : At(0).Log().Entries()) {
        const size_t at = entry.message.find(marker);
        if (at == std::string::npos) continue;
        EXPECT_NE(entry.message.find("The remote template of player type 'A (hx_MPPlayerType)'"),
                  std::string::npos);
        const size_t from = at + marker.size();
        named.push_back(entry.message.substr(from, entry.message.find(". This is not supported.") - from));
    }
    // The order is that of the spawner's list and not of the template: TestLocal was added first
    // but is reported last, and hx_FPCamera was added last but is reported first.
    EXPECT_EQ(named, (std::vector<std::string>{"hx_FPCamera", "hx_FPController", "Camera", "AudioListener",
                                               "hx_FPInputMobile", "hx_SimpleCrosshair", "hx_FootstepManager",
                                               "hx_FPInteractManager", "hx_SimpleHUD", "hx_PainHUD",
                                               "hx_FPEarthquake", "CharacterController", "hx_FPWeaponHandler",
                                               "hx_FPPlayerDamageHandler", "hx_MPLocalPlayer"}));
}

TEST_F(SpawnerTest, LookupsNameTheMissingTypeAndTheDefaultIsTheFirstConfigured) {
    MakeSpawner(0, {Type("Scout"), Type("Soldier")});
    On(0, [&] {
        EXPECT_EQ(hx_MPPlayerSpawner::GetDefaultPlayerType()->Name, "Scout");
        EXPECT_EQ(hx_MPPlayerSpawner::GetPlayerTypeByName("Soldier")->Name, "Soldier");
        // The two null results have different causes. Here a name is present but matches no type,
        // which logs once in the lookup by name and once in this method. The next call has no Type
        // key, so the name itself cannot be read.
        EXPECT_EQ(hx_MPPlayerSpawner::GetPlayerTypeFromHashtable({{"Type", Value("Tank")}}), nullptr);
        EXPECT_EQ(hx_MPPlayerSpawner::GetPlayerTypeFromHashtable({{"Team", Value(1)}}), nullptr);
    });
    EXPECT_TRUE(
        At(0).Log().Contains("Warning (hx_MPPlayerSpawner) Failed to get player type 'Tank'. Make sure this "
                             "object exists in your MPPlayerSpawner->PlayerTypes list."));
    EXPECT_TRUE(At(0).Log().Contains("Warning (hx_MPPlayerSpawner) Failed to get playerType.'Tank'."));
    EXPECT_TRUE(At(0).Log().Contains("Warning (hx_MPPlayerSpawner) Failed to extract playerTypeName."));
}

TEST_F(SpawnerTest, ALaterArrivalsJoinBannerReplacesTheOneShowingForItsFullTime) {
    AllInARoom();
    AnnounceSpawn(Actor(1), 1);
    RunSeconds(2.0f);
    AnnounceSpawn(Actor(2), 2);
    Run(2);
    EXPECT_EQ(banners[0].killerText->text, "P2 joined team : BLUE");
    // The first banner's time is up, but the second one stays until its own is.
    RunSeconds(1.5f);
    // About 3.5 s after the first call and 1.5 s after the second. If the first banner's timer
    // still ran, it would have closed the window by now.
    EXPECT_TRUE(banners[0].killerWindow->ActiveSelf());
    EXPECT_EQ(banners[0].killerText->text, "P2 joined team : BLUE");
    // Brings the second banner to about 3.1 s, just past its own time, so the window must now be
    // closed and its text cleared.
    RunSeconds(1.6f);
    EXPECT_FALSE(banners[0].killerWindow->ActiveSelf());
    EXPECT_EQ(banners[0].killerText->text, "");
}

TEST_F(SpawnerTest, AnArrivalIsBanneredAndMadeFiveSecondsLaterOnEveryDevice) {
    AllInARoom();
    const int arriving = Actor(2);
    AnnounceSpawn(arriving, 2);
    Run(2);
    // The earlier players read who joined which team; the arriving one the welcome.
    for (int i : {0, 1}) {
        EXPECT_TRUE(banners[static_cast<size_t>(i)].killerWindow->ActiveSelf()) << i;
        EXPECT_EQ(banners[static_cast<size_t>(i)].killerText->text, "P2 joined team : BLUE") << i;
        EXPECT_FALSE(banners[static_cast<size_t>(i)].infoWindow->ActiveSelf()) << i;
    }
    EXPECT_TRUE(banners[2].infoWindow->ActiveSelf());
    EXPECT_EQ(banners[2].infoTitle->text, "WELCOME TO GAME ROOM:");
    EXPECT_EQ(banners[2].info->text, "arena");
    EXPECT_FALSE(banners[2].killerWindow->ActiveSelf());
    // With the two frames before it this is a little over 3 s after the call. The join banner has
    // closed, and the arriving player's window has moved on from the welcome to the team.
    RunSeconds(3.1f);
    EXPECT_FALSE(banners[0].killerWindow->ActiveSelf());
    EXPECT_EQ(banners[0].killerText->text, "");
    EXPECT_EQ(banners[2].infoTitle->text, "YOUR TEAM IS:");
    EXPECT_EQ(banners[2].info->text, "BLUE");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PlayerOf(i, arriving), nullptr) << "made before 5 s on " << i;
    // Brings the total to just over 5.1 s, a few frames past the wait, which leaves room for the
    // call to travel to the other devices.
    RunSeconds(2.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        hx_MPNetworkPlayer* player = PlayerOf(i, arriving);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetComponent<RoomView>()->ViewID(), arriving * 1000 + 1);
        EXPECT_EQ(player->ID(), arriving);
        EXPECT_EQ(player->TeamNumber, 2);
        EXPECT_EQ(player->PlayerTypeName, "Soldier");
        EXPECT_EQ(player->Position(), Vector3(1, 0, 2));
        // Nothing in the test asks for stats, and the template has none, so they show that the
        // spawner's default additions were applied.
        ASSERT_NE(player->Stats(), nullptr);  // the default addition
        // Only the arriving device makes it from the local template (the one with the camera).
        EXPECT_EQ(player->GetGameObject().GetComponentInChildren<Camera>(true) != nullptr, i == 2);
        EXPECT_EQ(player->GetGameObject().GetName(), i == 2 ? LOCAL_SOLDIER : REMOTE_SOLDIER);
        EXPECT_EQ(dynamic_cast<TestLocal*>(player) != nullptr, i == 2);
        EXPECT_EQ(dynamic_cast<TestRemote*>(player) != nullptr, i != 2);
        if (i != 2) {
            // On the other devices the last known master position has to start at the spawn place.
            EXPECT_EQ(player->LastMasterPosition, Vector3(1, 0, 2));
        }
        // The lookup runs inside On because it answers for the current device, and the same actor
        // has a separate player object on each one.
        EXPECT_EQ(On(i, [&] { return hx_MPNetworkPlayer::Get(arriving); }), player);  // registered
    }
    RunSeconds(1.0f);
    EXPECT_FALSE(banners[2].infoWindow->ActiveSelf());
    EXPECT_EQ(banners[2].info->text, "");
}

TEST_F(SpawnerTest, ThePlayerIsMadeFiveSecondsAfterTheSpawnCallToTheFrame) {
    AllInARoom();
    const int arriving = Actor(2);
    // The master hears its own call to all at once: the wait starts now there.
    AnnounceSpawn(arriving, 1);
    const float waited = SecondsUntil(0, [&] { return PlayerOf(0, arriving) != nullptr; });
    // The lower bound allows a millisecond for float sums of frame times. The upper bound allows
    // one and a half frames, 0.025 s, since the player can appear only on a frame.
    EXPECT_GT(waited, 5.0f - 1e-3f);
    EXPECT_LE(waited, 5.0f + 1.5f / 60.0f);
}

TEST_F(SpawnerTest, AnOtherSidesPlayerInATemplateIsReplacedByTheSidesOwn) {
    for (int i = 0; i < 3; ++i) ToLobby(i);
    Create(0, "arena");
    Join(1, "arena");
    for (int i = 0; i < 2; ++i)
        spawners.push_back(MakeSpawner(i, {Type("Soldier", LOCAL_SOLDIER, REMOTE_WITH_LOCAL_PLAYER)}));
    Run(2);
    AnnounceSpawn(Actor(1), 0);
    RunSeconds(5.1f);
    // Device 0 sees actor 1 from the remote side, so it uses the remote template, which here
    // carries a TestLocal that does not belong there.
    hx_MPNetworkPlayer* remote = PlayerOf(0, Actor(1));
    ASSERT_NE(remote, nullptr);
    EXPECT_NE(dynamic_cast<TestRemote*>(remote), nullptr);
    // The replaced component is checked one frame later, because a removal may take effect only at
    // the end of the frame.
    Run(1);
    EXPECT_EQ(remote->GetGameObject().GetComponent<TestLocal>(), nullptr);
    EXPECT_NE(dynamic_cast<TestLocal*>(PlayerOf(1, Actor(1))), nullptr);
}

TEST_F(SpawnerTest, SpawnCallsFromOthersThanTheMasterAreIgnored) {
    AllInARoom();
    On(1, [&] {
        // The call is well formed and names a player who is in the room, so its sender is the one
        // reason for the other devices to refuse it.
        spawners[1]->GetComponent<RoomView>()->RPC(RECEIVE_INITIAL_SPAWN_INFO, RpcTarget::ALL, 0,
                                                   Client(1).GetPlayer(Actor(2)), Vector3(0),
                                                   IdentityRotation(), std::string("Soldier"), 1);
    });
    // Six seconds is past the five second wait. Checking earlier would pass even if the call had
    // been accepted and its player was still waiting.
    RunSeconds(6.0f);
    for (int i : {0, 2}) EXPECT_EQ(PlayerOf(i, Actor(2)), nullptr) << i;
}

TEST_F(SpawnerTest, AnUnknownTypeLogsTwiceAndMakesNoPlayer) {
    AllInARoom();
    // Each device looks the type up in its own spawner, so each must log the failure itself and
    // make nothing.
    AnnounceSpawn(Actor(1), 1, "Tank");
    RunSeconds(6.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PlayerObjects(i), 0) << i;
        EXPECT_TRUE(At(i).Log().Contains("Failed to get player type 'Tank'")) << i;
        EXPECT_TRUE(At(i).Log().Contains("Failed to get playerType.'Tank'.")) << i;
    }
}

// A newcomer who joins while another player's spawn is still pending gets that player too.
TEST_F(SpawnerTest, ANewcomerUnderFiveSecondsAfterAnotherStillGetsThatPlayer) {
    TwoOfThreeInARoom();
    AnnounceSpawn(Actor(1), 1);
    RunSeconds(2.0f);
    // Joins at about 2 s, after the call for actor 1 went out and about 3 s before that player is
    // due.
    ThirdJoins();
    AnnounceSpawn(Actor(2), 2, "Soldier", Vector3(5, 0, 5));
    // The second player is due 5 s after its own call, so six seconds covers both waits on each
    // device.
    RunSeconds(6.0f);
    ExpectWaitedPlayerEverywhere(Actor(1), 1, Vector3(1, 0, 2));
}

// A spawn call repeated while its player waits does not move it to another team, on any device.
TEST_F(SpawnerTest, ARepeatedSpawnCallWhileThePlayerWaitsKeepsItsFirstTeamEverywhere) {
    TwoOfThreeInARoom();
    AnnounceSpawn(Actor(1), 1);
    RunSeconds(1.0f);
    // Both team and position differ from the first call, so a repeat that was applied even in part
    // would show in the final check.
    AnnounceSpawn(Actor(1), 2, "Soldier", Vector3(7, 0, 7));
    RunSeconds(1.0f);
    // A newcomer is told of the waiting player as the master holds it.
    ThirdJoins();
    AnnounceSpawn(Actor(2), 2, "Soldier", Vector3(5, 0, 5));
    RunSeconds(6.0f);
    ExpectWaitedPlayerEverywhere(Actor(1), 1, Vector3(1, 0, 2));
    EXPECT_TRUE(At(1).Log().Contains("its repeated spawn information is ignored"));
}

// Hears the spawn calls that reach its device: "<actor> team <team>".
class SpawnCallLog : public WithMessages<SpawnCallLog, Behaviour> {
public:
    std::vector<std::string> heard;
    void Spawn(int /*id*/, const Ref<RoomPlayer>& player, Vector3 /*position*/, Quaternion /*rotation*/,
               const std::string& /*type*/, int team) {
        // A call whose player is missing is recorded as actor 0 instead of being dropped, so it
        // would still break a comparison of the list.
        heard.push_back(std::to_string(player ? player->ActorNumber() : 0) + " team " + std::to_string(team));
    }
    static MessageHandlers Handlers() {
        // Filters by sender as well as by name, so only calls the master sent are counted. The
        // component must sit on the object that has view 1 to hear them.
        return {Handler(RECEIVE_INITIAL_SPAWN_INFO, &SpawnCallLog::Spawn).From(RemoteSender::MASTER)};
    }
};

TEST_F(SpawnerTest, ARepeatedSpawnRequestWhileThePlayerWaitsIsAnsweredOnce) {
    AllInARoom();
    std::vector<Ref<SpawnCallLog>> logs;
    for (int i = 0; i < 3; ++i) {
        logs.push_back(On(i, [&] {
            GameObject& object = spawners[static_cast<size_t>(i)]->GetGameObject();
            // The flag is set by hand because the test loads no level itself, and the spawn
            // requests below are to be answered as if loading were done.
            object.AddComponent<hx_MPMaster>()->levelLoaded = true;
            return Ref<SpawnCallLog>(object.AddComponent<SpawnCallLog>());
        }));
    }
    auto request = [&] {
        On(1, [&] {
            spawners[1]->GetComponent<RoomView>()->RPC(REQUEST_INITIAL_SPAWN_INFO, RpcTarget::MASTER_CLIENT,
                                                       Client(1).LocalPlayer(), 0, std::string("Unnamed"));
        });
    };
    request();
    Run(3);
    ASSERT_EQ(logs[2]->heard.size(), 1u);
    // The master picks the team in answer to the request, so the test cannot know it beforehand.
    // It keeps the first answer and compares everything later with it.
    const std::string first = logs[2]->heard[0];
    // At 2 s the player is still waiting, so the second request arrives inside the wait. The four
    // seconds after it carry the first spawn past 5 s.
    RunSeconds(2.0f);
    request();
    RunSeconds(4.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(logs[static_cast<size_t>(i)]->heard, std::vector<std::string>{first}) << i;
    hx_MPNetworkPlayer* made = PlayerOf(2, Actor(1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::to_string(Actor(1)) + " team " + std::to_string(made->TeamNumber), first);
}

TEST_F(SpawnerTest, AStateMakesOnlyRoomPlayersWithoutAViewAndTheLaterSpawnCallMakesNoSecond) {
    AllInARoom();
    const int withView = Actor(1);
    const int without = Actor(2);
    On(0, [&] {
        // The id is second in the actor's block, not the player's usual first one. Any view in the
        // block is thus enough to count the actor as present, and it carries no player component
        // to disturb the count.
        World::Current().CreateObject("Existing")->AddComponent<RoomView>()->SetViewID(withView * 1000 + 2);
    });
    const ValueMap stats{{"Type", Value("Soldier")},
                         {"Team", Value(1)},
                         {"Position", Value(Vector3(3, 0, 3))},
                         {"Rotation", Value(IdentityRotation())}};
    // Player entries share this map with other room state, so both key and value need checking. Of
    // the five entries only the one for device 2's actor is a room player with no view, hence one
    // object below.
    const ValueMap state{{withView, Value(stats)},
                         {without, Value(stats)},
                         {9, Value(stats)},          // not in the room
                         {Actor(0), Value(100.0f)},  // an object's health, not a player
                         {"Phase", Value(1)}};
    On(0, [&] { spawners[0]->InstantiateMissingPlayerTemplates(state); });
    // Checked without running a frame: players missing from the state are made at once, with no
    // five second wait.
    EXPECT_EQ(PlayerObjects(0), 1);
    ASSERT_NE(PlayerOf(0, without), nullptr);
    EXPECT_EQ(PlayerOf(0, without)->Position(), Vector3(3, 0, 3));
    EXPECT_TRUE(At(0).Log().Contains("Instantiation of missing player"));
    // The spawn call for the same actor comes after its object exists. The count must still be 1
    // once the wait is over.
    AnnounceSpawn(without, 1);
    RunSeconds(6.0f);
    EXPECT_EQ(PlayerObjects(0), 1);
}

TEST_F(SpawnerTest, AdditionsGoUnderTheirNamedChildOrTheRootAndAnUnknownClassIsLogged) {
    AllInARoom();
    // Assigning these lists replaces the defaults, which is why the stats component is named again
    // below. A template whose parent is unknown or empty is skipped, so of these three only the
    // one for Hand is made.
    spawners[0]->m_AddTemplates.Local = {
        {ObjectTemplate(EXTRA), "Hand"}, {ObjectTemplate(EXTRA), "Nowhere"}, {ObjectTemplate(EXTRA), ""}};
    // Components differ from templates in that an unknown parent sends them to the root. Jetpack
    // is logged and an empty class name adds nothing.
    spawners[0]->m_AddComponents.Local = {{"hx_MPPlayerStats", ""},
                                          {"ExtraPart", "Eye"},
                                          {"ExtraPart", "Nowhere"},
                                          {"Jetpack", ""},
                                          {"", "Eye"}};
    // The player belongs to device 0, so that device builds it from the local lists set above.
    AnnounceSpawn(Actor(0), 1);
    RunSeconds(5.1f);
    hx_MPNetworkPlayer* player = PlayerOf(0, Actor(0));
    ASSERT_NE(player, nullptr);
    Transform& root = player->GetTransform();
    Transform* eye = root.Find("Eye");
    ASSERT_NE(eye, nullptr);
    Transform* hand = eye->Find("Hand");
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->ChildCount(), 1);  // the one template with a parent that exists
    EXPECT_EQ(hand->GetChild(0)->localPosition.Value(), Vector3(0));
    EXPECT_NE(hand->GetChild(0)->GetGameObject().GetComponent<ExtraPart>(), nullptr);
    EXPECT_NE(eye->GetGameObject().GetComponent<ExtraPart>(), nullptr);
    EXPECT_NE(root.GetGameObject().GetComponent<ExtraPart>(), nullptr);
    // The three are the template under Hand, the component on Eye and the one that fell back to
    // the root. Passing true includes the first, which sits beneath an inactive object.
    EXPECT_EQ(
        On(0, [&] { return static_cast<int>(World::Current().FindObjectsOfType<ExtraPart>(true).size()); }),
        3);
    EXPECT_TRUE(
        At(0).Log().Contains("Error (MPConnection (hx_MPPlayerSpawner)) 'Jetpack' does not exist or is not "
                             "of type Component and can not be added to a player."));
}

TEST_F(SpawnerTest, PlacementsFollowTheTeamTagAndFallBack) {
    AllInARoom();
    struct Case {
        const char* tag;
        bool withPoints;
        std::vector<Vector3> allowed;
    };
    const Vector3 red(10, 0, 0);
    const Vector3 blue(-10, 0, 0);
    // Rows without points come first, since points once made stay for the rest of the test. With
    // no points the result is the origin; with points, an unmatched tag such as Green may get any
    // of them.
    const std::vector<Case> cases = {
        {"", false, {Vector3(0)}}, {"NoTeam", false, {Vector3(0)}}, {"Red", true, {red}},
        {"Blue", true, {blue}},    {"NoTeam", true, {red, blue}},   {"Green", true, {red, blue}},
    };
    bool pointsMade = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.withPoints ? " with points" : " without points"));
        if (c.withPoints && !pointsMade) {
            MakeSpawnPoint(0, "Red", red);
            MakeSpawnPoint(0, "Blue", blue);
            pointsMade = true;
        }
        // The choice is random, so a single draw could hit an allowed place by luck. Eight draws
        // make a wrong candidate likely to show.
        for (int draw = 0; draw < 8; ++draw) {
            const hx_Placement at = On(0, [&] { return spawners[0]->GetRandomPlacement(c.tag); });
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), at.position), c.allowed.end());
        }
    }
}

TEST_F(SpawnerTest, TheMastersRespawnGoesThroughThePlayersViewToItsTeamsPoint) {
    AllInARoom();
    // Points exist on the master alone, so the place the other devices hear can only have come
    // with its message.
    MakeSpawnPoint(0, "Red", Vector3(10, 0, 0));
    MakeSpawnPoint(0, "Blue", Vector3(-10, 0, 0));
    AnnounceSpawn(Actor(1), 2);
    RunSeconds(5.1f);
    for (int i = 0; i < 3; ++i) ASSERT_NE(dynamic_cast<TestPlayer*>(PlayerOf(i, Actor(1))), nullptr) << i;
    // The non-master sends first and the master second. If both calls went out, each list would
    // hold two entries instead of one.
    for (int sender : {1, 0}) {
        On(sender, [&] { hx_MPPlayerSpawner::TransmitRespawn(PlayerOf(sender, Actor(1))->GetTransform()); });
    }
    Run(3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<Vector3> heard = dynamic_cast<TestPlayer*>(PlayerOf(i, Actor(1)))->respawns;
        EXPECT_EQ(heard, std::vector<Vector3>{Vector3(-10, 0, 0)});  // the non-master's call never went out
    }
}

TEST_F(SpawnerTest, APlayerWhoLeavesBeforeItsSpawnIsNotMade) {
    AllInARoom();
    AnnounceSpawn(Actor(2), 1);
    // Two frames let the spawn call reach everyone, so the departure falls inside the wait and not
    // before it began.
    Run(2);
    On(2, [&] { Client(2).LeaveRoom(); });
    RunSeconds(6.0f);
    // Device 2 has left the room, so the check covers the two devices that stay and would
    // otherwise have made the player at 5 s.
    for (int i : {0, 1}) EXPECT_EQ(PlayerObjects(i), 0) << i;
}

}  // namespace
