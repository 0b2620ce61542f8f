#pragma once
// Devices in one room, each with the match object as the connection's object carries it: the networked
// view 1, a stand-in spawner and the deathmatch master; and players made as the spawner would make them.

#include <string>
#include <vector>

#include "match/hx_dm_master.h"
#include "match/hx_dm_player_stats.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_match_calls.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/room/room_view.h"
#include "platform/touch/input_rig.h"
#include "platform/ui/widgets.h"
#include "shell/score_manager.h"
#include "tests/match/match_fixture.h"
#include "tests/match/match_players.h"

class MatchRoomTest : public MatchTest {
protected:
    static constexpr int MATCH_VIEW = 1;

    explicit MatchRoomTest(int deviceCount = 3) : MatchTest(deviceCount) {}

    struct MatchObject {
        Ref<hx_DMMaster> master;
        Ref<FakeSpawner> spawner;
        Ref<PhaseCalls> phaseCalls;
        Ref<RoomView> view;
        Ref<GameObject> killerWindow;
        Ref<Text> killerText;
    };

    MatchObject MakeMatchObject(int i, const std::string& level = "MPMap1") {
        return On(i, [&] {
            World& world = World::Current();
            world.BeginConstruction();
            MatchObject made;
            auto object = GameObject::Create("MPConnection");
            made.view = object->AddComponent<RoomView>();
            made.view->viewId = MATCH_VIEW;
            made.spawner = object->AddComponent<FakeSpawner>();
            made.phaseCalls = object->AddComponent<PhaseCalls>();
            made.master = object->AddComponent<hx_DMMaster>();
            made.master->CurrentLevel = level;
            auto window = world.CreateObject("KillerInfo", &object->GetTransform());
            window->SetActive(false);
            made.killerWindow = window;
            made.killerText = window->AddComponent<Text>();
            made.master->killerInfoWindow = window;
            made.master->killerInfoText = made.killerText;
            world.DontDestroyOnLoad(object.Get());
            world.EndConstruction();
            return made;
        });
    }

    // Everyone in one room, device 0 its creator and master, each with its match object.
    void AllInARoom(const std::string& room = "arena") {
        for (int i = 0; i < DeviceCount(); ++i) ToLobby(i);
        Create(0, room);
        for (int i = 1; i < DeviceCount(); ++i) Join(i, room);
        for (int i = 0; i < DeviceCount(); ++i) match.push_back(MakeMatchObject(i));
        Run(2);
    }

    // The player of `actor` on device i, with its view, its network player and deathmatch stats.
    struct Player {
        Ref<FakePlayer> player;
        Ref<hx_DMPlayerStats> stats;
    };
    Player MakePlayer(int i, int actor) {
        return On(i, [&] {
            auto root = GameObject::Create("Player" + std::to_string(actor));
            RoomView* view = root->AddComponent<RoomView>();
            view->SetViewID(actor * RoomView::ACTOR_VIEW_BLOCK + 1);
            Player made;
            made.player = root->AddComponent<FakePlayer>();
            made.player->id = actor;
            made.stats = root->AddComponent<hx_DMPlayerStats>();
            return made;
        });
    }

    // Device i's own player as far as the master's freeze and unfreeze reach it: a local player with its
    // event handler and its view. Made after the device's spawn request, which a registered player's is not
    // answered.
    Ref<hx_FPPlayerEventHandler> MakeOwnPlayer(int i) {
        return On(i, [&] {
            auto root = GameObject::Create("OwnPlayer");
            root->AddComponent<RoomView>()->SetViewID(Actor(i) * RoomView::ACTOR_VIEW_BLOCK + 1);
            Ref<hx_FPPlayerEventHandler> events(root->AddComponent<hx_FPPlayerEventHandler>());
            root->AddComponent<hx_MPLocalPlayer>()->DontDestroyOnLoad = false;
            return events;
        });
    }
    // Whether the own player of `events` is frozen: gameplay input off.
    bool Frozen(int i, const Ref<hx_FPPlayerEventHandler>& events) {
        return On(i, [&] { return !events->InputAllowGameplay.Get(); });
    }

    // A score manager that keeps progress (it has a touch rig beside it).
    Ref<ScoreManager> MakeScoreManager(int i) {
        return On(i, [&] {
            GameObject::Create("TouchRig")->AddComponent<InputRig>();
            return Ref<ScoreManager>(GameObject::Create("ScoreManager")->AddComponent<ScoreManager>());
        });
    }

    int DeviceCount() const { return static_cast<int>(simulation.Devices().size()); }
    int Actor(int i) { return Client(i).LocalActor(); }

    std::vector<MatchObject> match;
};
