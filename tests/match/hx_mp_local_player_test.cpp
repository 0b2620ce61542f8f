// The local player on three devices in one room: device 0 owns the player (its view actor × 1000 + 1),
// devices 1 and 2 hold a recording copy of it. Shots carry equal seeds everywhere, activities reach the
// others, the stream carries its seven items, calls through the view from anyone but its owner (or the
// master, for the master's calls) are dropped, and freezing holds the player between games.

#include "match/hx_mp_local_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/hx_mp_player_calls.h"
#include "platform/engine/audio_source.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_fp_weapon.h"
#include "platform/fps/hx_shooter.h"
#include "platform/fps/hx_weapon_handler.h"
#include "tests/match/match_room.h"

namespace {

using namespace hx_MPPlayerCalls;
using Phase = hx_MPMaster::GamePhase;

// A shooter that remembers the seed of each shot it fires.
class SeedShooter : public hx_Shooter {
public:
    std::vector<int> seeds;
    // The base class's seed is recorded and returned unchanged, so watching the shots does not
    // alter them.
    int FireSeed() override {
        const int seed = hx_Shooter::FireSeed();
        seeds.push_back(seed);
        return seed;
    }
};

// The other peers' copy of the player: it records the calls and stream updates that reach it.
class Copy : public WithMessages<Copy, hx_MPNetworkPlayer>, public RoomStreamObserver {
public:
    std::vector<std::string> calls;  // "Start_Crouch", "Start_SetWeapon 2", "drop Medkit", ...
    std::vector<int> seeds;          // the shot counter after each counted shot
    ValueArray lastStream;

    Copy() { DontDestroyOnLoad = false; }
    // The copies have no weapon objects below them in this fixture, so these three overrides do
    // nothing.
    void ForceSyncWeapon(RoomStream& /*stream*/) override {}
    void SyncUniform(RoomStream& /*stream*/) override {}
    void InitShooters() override {}
    void FireWeapon(int weaponIndex, Vector3 position, Quaternion rotation,
                    const MessageInfo& info) override {
        // The base runs first, so the value stored is the counter as this call left it. The copy's
        // numbers therefore come from its own counting and not from a seed in the message.
        hx_MPNetworkPlayer::FireWeapon(weaponIndex, position, rotation, info);
        seeds.push_back(Shots);
    }
    // The drop is noted by type name and no item is placed, so a test can look for it in the same
    // list as the activities.
    void ClientDropItem(const std::string& itemTypeName, const Vector3& /*position*/, float /*yaw*/,
                        int /*itemID*/, int /*unitAmount*/) override {
        calls.push_back("drop " + itemTypeName);
    }
    void OnSerializeView(RoomStream& stream, const MessageInfo& /*info*/) override {
        // Each update replaces the one before, so a test that changes the player must run long
        // enough for a newer stream to arrive before it reads this.
        if (stream.IsReading()) lastStream = stream.Values();
    }

    // One body serves the calls without arguments. The call is a template parameter, so its label
    // is known at compile time and each instance can be registered as an ordinary member handler.
    template <const RemoteCall<>* CALL>
    void Heard() {
        calls.emplace_back(CALL->Label());
    }
    void HeardSetWeapon(int weapon) { calls.push_back("Start_SetWeapon " + std::to_string(weapon)); }

    // Every entry gets the PLAYER_VIEW_SENDER filter, so a call from another peer does not reach
    // the lists; the wrong-sender test depends on this. Shots and drops are absent because they
    // are recorded in the overridden methods above. The stop of a weapon switch has no entry.
    static MessageHandlers Handlers() {
        MessageHandlers handlers;
        const auto add = [&](RemoteHandler entry) {
            handlers.push_back(std::move(entry).From(PLAYER_VIEW_SENDER));
        };
        add(Handler(START_CROUCH, &Copy::Heard<&START_CROUCH>));
        add(Handler(STOP_CROUCH, &Copy::Heard<&STOP_CROUCH>));
        add(Handler(START_RUN, &Copy::Heard<&START_RUN>));
        add(Handler(STOP_RUN, &Copy::Heard<&STOP_RUN>));
        add(Handler(START_ATTACK, &Copy::Heard<&START_ATTACK>));
        add(Handler(STOP_ATTACK, &Copy::Heard<&STOP_ATTACK>));
        add(Handler(START_ZOOM, &Copy::Heard<&START_ZOOM>));
        add(Handler(STOP_ZOOM, &Copy::Heard<&STOP_ZOOM>));
        add(Handler(START_RELOAD, &Copy::Heard<&START_RELOAD>));
        add(Handler(STOP_RELOAD, &Copy::Heard<&STOP_RELOAD>));
        add(Handler(START_CLIMB, &Copy::Heard<&START_CLIMB>));
        add(Handler(STOP_CLIMB, &Copy::Heard<&STOP_CLIMB>));
        add(Handler(START_OUT_OF_CONTROL, &Copy::Heard<&START_OUT_OF_CONTROL>));
        add(Handler(STOP_OUT_OF_CONTROL, &Copy::Heard<&STOP_OUT_OF_CONTROL>));
        add(Handler(START_SET_WEAPON, &Copy::HeardSetWeapon));
        return handlers;
    }
};

// Device 0 gets the real player with its event handler, weapon and shooter, and the other devices
// get a Copy under the same view ID. Tests act on device 0 and read the copies after a few frames.
class LocalPlayerTest : public MatchRoomTest {
protected:
    // Weapon indices start at 1 here; index 0 means that no weapon is in hand, as the freeze test
    // shows.
    static constexpr int START_WEAPON = 1;

    void SetUp() override {
        AllInARoom();
        // The room has to be entered first, because the view ID and the object name are built from
        // this actor number.
        owner = Actor(0);
        for (int i = 0; i < DeviceCount(); ++i) MakePlayerObject(i);
        Run(70);  // started and unfrozen: the start weapon is drawn a second later
        // Drawing the start weapon is itself relayed to the copies. Without this, the first
        // comparison in a test would find an extra "Start_SetWeapon 1".
        ClearCalls();
    }

    // Must run for devices 0, 1, 2 in that order: views[i] belongs to device i, and copies[k] to
    // device k + 1.
    void MakePlayerObject(int i) {
        On(i, [&] {
            World& world = World::Current();
            world.BeginConstruction();
            auto root = GameObject::Create("Player" + std::to_string(owner));
            auto* view = root->AddComponent<RoomView>();
            // The number is the same on every device, so calls and streams sent through one view
            // find its counterparts. With actor 1 and the block of 1000 it is 1001.
            view->viewId = owner * RoomView::ACTOR_VIEW_BLOCK + 1;
            if (i == 0) {
                events = root->AddComponent<hx_FPPlayerEventHandler>();
                auto weapons = world.CreateObject("Weapons", &root->GetTransform());
                handler = weapons->AddComponent<hx_WeaponHandler>();
                handler->StartWeapon = START_WEAPON;
                auto gun = world.CreateObject("Gun", &weapons->GetTransform());
                gun->AddComponent<AudioSource>()->playOnAwake = false;
                gun->AddComponent<hx_FPWeapon>();
                shooter = gun->AddComponent<SeedShooter>();
                shooter->Spread = 3.0f;
                local = root->AddComponent<hx_MPLocalPlayer>();
                local->DontDestroyOnLoad = false;
                // The view streams the components it observes: the local player supplies the
                // values here, and the Copy observed on the other devices receives them.
                view->observedComponents.emplace_back(local.Get());
            } else {
                Ref<Copy> copy(root->AddComponent<Copy>());
                view->observedComponents.emplace_back(copy.Get());
                copies.push_back(copy);
            }
            root->AddComponent<hx_DMPlayerStats>();
            views.emplace_back(view);
            world.EndConstruction();
        });
    }

    // Just the call lists are emptied. Recorded seeds and the last stream stay, so a test has to
    // allow for older entries there.
    void ClearCalls() {
        for (const Ref<Copy>& copy : copies) copy->calls.clear();
    }
    // What each copy heard, one list per device 1, 2.
    std::vector<std::vector<std::string>> Heard() {
        std::vector<std::vector<std::string>> heard;
        for (const Ref<Copy>& copy : copies) heard.push_back(copy->calls);
        return heard;
    }
    // Repeats one expected list per copy, so a single comparison with Heard() covers both devices.
    // With an empty list it means that each copy heard nothing, not that there are no copies.
    std::vector<std::vector<std::string>> BothHeard(std::vector<std::string> calls) {
        return std::vector<std::vector<std::string>>(copies.size(), calls);
    }

    int owner = 0;
    Ref<hx_FPPlayerEventHandler> events;
    Ref<hx_WeaponHandler> handler;
    Ref<SeedShooter> shooter;
    Ref<hx_MPLocalPlayer> local;
    std::vector<Ref<Copy>> copies;     // on devices 1 and 2
    std::vector<Ref<RoomView>> views;  // the player's view on each device
};

// A device's local player is looked up on inactive objects too (a player held inactive still answers), and
// once found it stays the one while it lives.
TEST_F(LocalPlayerTest, TheLocalPlayerIsFoundOnAnInactiveObjectToo) {
    On(1, [] {
        // This empty answer must not be remembered, because the same call has to find the
        // component added next.
        EXPECT_EQ(hx_MPLocalPlayer::Instance(), nullptr) << "device 1 holds copies only";
        Ref<GameObject> held = GameObject::Create("HeldPlayer");
        held->SetActive(false);
        hx_MPLocalPlayer* inactive = held->AddComponent<hx_MPLocalPlayer>();
        EXPECT_EQ(hx_MPLocalPlayer::Instance(), inactive);
        // This later player is active and the first is not, yet the first keeps its place: being
        // active gives no priority once one has been found.
        GameObject::Create("Later")->AddComponent<hx_MPLocalPlayer>();
        EXPECT_EQ(hx_MPLocalPlayer::Instance(), inactive) << "the one found stays while it lives";
    });
}

TEST_F(LocalPlayerTest, ShotsCarryTheSameSeedOnEveryPeerAndStartAgainAfterTheReset) {
    for (int shot = 0; shot < 3; ++shot) {
        On(0, [&] { shooter->Fire(); });
        Run(2);
    }
    Run(3);
    // The owner's list holds the seeds its shooter used and the copies' lists hold their own shot
    // counters. They match while each device counts every shot exactly once.
    EXPECT_EQ(shooter->seeds, (std::vector<int>{1, 2, 3}));
    for (const Ref<Copy>& copy : copies) EXPECT_EQ(copy->seeds, (std::vector<int>{1, 2, 3}));

    // The shot count is kept per device, so the reset is run on each. A counter that missed it
    // would read 4 after the next shot instead of 1.
    for (int i = 0; i < DeviceCount(); ++i) On(i, [] { hx_MPPlayerStats::FullResetAll(); });
    On(0, [&] { shooter->Fire(); });
    Run(3);
    // Calling back() on an empty vector is undefined, so the test stops here if no shot was
    // recorded.
    ASSERT_FALSE(shooter->seeds.empty());
    EXPECT_EQ(shooter->seeds.back(), 1);
    for (const Ref<Copy>& copy : copies) {
        ASSERT_FALSE(copy->seeds.empty());
        EXPECT_EQ(copy->seeds.back(), 1);
    }
}

TEST_F(LocalPlayerTest, EachActivityStartAndStopReachesTheOthers) {
    struct Case {
        hx_ActivityId activity;
        const char* start;
        const char* stop;
    };
    const Case cases[] = {
        {hx_ActivityId::CROUCH, "Start_Crouch", "Stop_Crouch"},
        {hx_ActivityId::RUN, "Start_Run", "Stop_Run"},
        {hx_ActivityId::ATTACK, "Start_Attack", "Stop_Attack"},
        {hx_ActivityId::ZOOM, "Start_Zoom", "Stop_Zoom"},
        {hx_ActivityId::RELOAD, "Start_Reload", "Stop_Reload"},
        {hx_ActivityId::CLIMB, "Start_Climb", "Stop_Climb"},
        {hx_ActivityId::OUT_OF_CONTROL, "Start_OutOfControl", "Stop_OutOfControl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ClearCalls();
        On(0, [&] { events->Activity(c.activity).Start(); });
        Run(3);
        On(0, [&] { events->Activity(c.activity).Stop(); });
        Run(3);
        // Whole lists are compared, so a call that arrives twice, out of order or under another
        // activity's name fails as surely as one that never arrives.
        EXPECT_EQ(Heard(), BothHeard({c.start, c.stop}));
    }
}

TEST_F(LocalPlayerTest, AWeaponSwitchCarriesItsIndexAndNoneCanStartBetweenGames) {
    On(0, [&] { events->SetWeapon.Start(2); });
    Run(3);
    On(0, [&] { events->SetWeapon.Stop(); });
    Run(3);
    // The switch was both started and stopped, yet one entry is expected: the index travels with
    // the start.
    EXPECT_EQ(Heard(), BothHeard({"Start_SetWeapon 2"})) << "the stop of a switch is not relayed";

    ClearCalls();
    On(0, [&] {
        // The phase is changed on device 0 alone, since that is where the switch is refused. A
        // refused start must also send nothing, which the empty lists below confirm.
        hx_MPMaster::SetPhase(Phase::BetweenGames);
        EXPECT_FALSE(events->SetWeapon.TryStart(1));
    });
    Run(3);
    EXPECT_EQ(Heard(), BothHeard({}));
    On(0, [&] {
        // The same request succeeds once the phase is back, so the phase was what blocked it.
        hx_MPMaster::SetPhase(Phase::Playing);
        EXPECT_TRUE(events->SetWeapon.TryStart(1));
    });
    Run(3);
    EXPECT_EQ(Heard(), BothHeard({"Start_SetWeapon 1"}));
}

TEST_F(LocalPlayerTest, TheStreamCarriesSevenItemsWithThePositionOnAPlatformOnlyWhenItHasAView) {
    struct Case {
        const char* name;
        bool platform;
        int platformView;  // 0: a platform without a view
        int sentPlatform;
        Vector3 sentPosition;
    };
    // A platform is named to the other peers by its view ID. Without one, 0 and the world position
    // are sent. With view 7 the position is relative to the deck: (3, 1, 4) minus (2, 1, 0) gives
    // (1, 0, 4).
    const Case cases[] = {
        {"on the ground", false, 0, 0, Vector3(3, 1, 4)},
        {"on a platform without a view", true, 0, 0, Vector3(3, 1, 4)},
        {"on a platform with view 7", true, 7, 7, Vector3(1, 0, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        On(0, [&] {
            local->GetTransform().SetPosition(Vector3(3, 1, 4));
            local->GetTransform().SetRotation(Euler(Vector3(0.0f, 90.0f, 0.0f)));
            Ref<Transform> platform;
            if (c.platform) {
                auto deck = GameObject::Create(std::string("Deck ") + c.name);
                deck->GetTransform().SetPosition(Vector3(2, 1, 0));
                if (c.platformView != 0) deck->AddComponent<RoomView>()->SetViewID(c.platformView);
                platform = Ref<Transform>(&deck->GetTransform());
            }
            // Set in every case, also to an empty reference, so the platform of the case before
            // does not linger.
            events->Platform.Set(platform);
            events->Rotation.Set(Vector2(12.0f, 0.0f));
            events->Velocity.Set(Vector3(0, 0, 2.5f));
            events->InputMoveVector.Set(Vector2(0, 1));
        });
        Run(12);  // streams go out 10 times a second
        for (const Ref<Copy>& copy : copies) {
            const ValueArray& got = copy->lastStream;

            // Stops the test when the size is wrong, because the items below are read by fixed
            // index.
            ASSERT_EQ(got.size(), 7u);
            EXPECT_EQ(got[0], Value(c.sentPlatform));
            // TryGet gives null when the item holds another type, so this checks the type before
            // the value is used.
            const Vector3* position = got[1].TryGet<Vector3>();
            ASSERT_NE(position, nullptr);
            EXPECT_NEAR(position->x, c.sentPosition.x, 1e-4f);
            EXPECT_NEAR(position->y, c.sentPosition.y, 1e-4f);
            EXPECT_NEAR(position->z, c.sentPosition.z, 1e-4f);
            const Vector2* look = got[2].TryGet<Vector2>();
            ASSERT_NE(look, nullptr);
            // The two halves have different sources. The 12 is the x of the Rotation event, while
            // the 90 is the yaw of the player's transform, as the event's own y was set to 0.
            EXPECT_FLOAT_EQ(look->x, 12.0f);
            EXPECT_NEAR(look->y, 90.0f, 1e-3f);
            EXPECT_EQ(got[3], Value(Vector3(0, 0, 2.5f)));
            EXPECT_EQ(got[4], Value(Vector2(0, 1)));
            // This is the weapon drawn during SetUp; none of the cases switches it.
            EXPECT_EQ(got[5], Value(START_WEAPON));
            // This player has no outfit: it sends the code of an undressed model, which every peer applies.
            EXPECT_EQ(got[6], Value(std::string("010101010101")));
        }
    }
}

TEST_F(LocalPlayerTest, CallsThroughThePlayersViewFromTheWrongSenderChangeNothing) {
    struct Case {
        const char* name;
        int sender;
        std::function<void(RoomView&)> send;
    };
    // Any actor number other than the owner's would do; it lets the last case name the wrong
    // player while the sender is right.
    const int stranger = Actor(1);
    // Device 0 is both the owner and the master, and device 1 is neither. The first three rows
    // break the owner rule and the next two the master rule. In the last row the sender is the
    // master, but the actor named in the drop is not this player.
    const Case cases[] = {
        {"a shot from another peer", 1,
         [](RoomView& v) { v.RPC(FIRE_WEAPON, RpcTarget::ALL, 1, Vector3(0), IdentityRotation()); }},
        {"an activity from another peer", 1, [](RoomView& v) { v.RPC(START_CROUCH, RpcTarget::OTHERS); }},
        {"a weapon switch from another peer", 1,
         [](RoomView& v) { v.RPC(START_SET_WEAPON, RpcTarget::OTHERS, 2); }},
        {"a respawn from a peer that is not the master", 1,
         [](RoomView& v) {
             v.RPC(RECEIVE_PLAYER_RESPAWN, RpcTarget::ALL, Vector3(50, 0, 50), IdentityRotation());
         }},
        {"a drop from a peer that is not the master", 1,
         [&](RoomView& v) {
             v.RPC(hx_MPMatchCalls::RECEIVE_DROP_ITEM, RpcTarget::OTHERS, std::string("Medkit"), Vector3(0),
                   0.0f, owner, 5, 1);
         }},
        {"a drop from the master for another player", 0,
         [&](RoomView& v) {
             v.RPC(hx_MPMatchCalls::RECEIVE_DROP_ITEM, RpcTarget::OTHERS, std::string("Medkit"), Vector3(0),
                   0.0f, stranger, 5, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearCalls();
        // Positions are taken per device before the call. An accepted respawn would move the
        // player to (50, 0, 50) and show up in the comparison below.
        std::vector<Vector3> before;
        for (int i = 0; i < DeviceCount(); ++i)
            before.push_back(On(i, [&] { return views[i]->GetTransform().Position(); }));
        // The call goes through the sender's own view of the player, which has the shared ID, so
        // it does reach the others and has to be refused there.
        On(c.sender, [&] { c.send(*views[static_cast<size_t>(c.sender)]); });
        Run(4);
        EXPECT_EQ(local->Shots, 0);
        for (const Ref<Copy>& copy : copies) {
            EXPECT_EQ(copy->Shots, 0);
            EXPECT_TRUE(copy->calls.empty());
        }
        for (int i = 0; i < DeviceCount(); ++i)
            EXPECT_EQ(On(i, [&] { return views[i]->GetTransform().Position(); }),
                      before[static_cast<size_t>(i)]);
    }
    // The same drop from the master for this player is placed on the others.
    On(0, [&] {
        // With the right sender and the right actor the drop arrives, so the silence in the cases
        // above came from the checks and not from a call that could never get through. The target
        // leaves out device 0, whose player records no drops.
        views[0]->RPC(hx_MPMatchCalls::RECEIVE_DROP_ITEM, RpcTarget::OTHERS, std::string("Medkit"),
                      Vector3(0), 0.0f, owner, 5, 1);
    });
    Run(4);
    EXPECT_EQ(Heard(), BothHeard({"drop Medkit"}));
}

TEST_F(LocalPlayerTest, TheMastersRespawnPutsThePlayerAtThePlacementOnEveryDevice) {
    On(0, [&] {
        // Sent to all, the sender included, because the owner's own player has to move along with
        // the copies.
        views[0]->RPC(RECEIVE_PLAYER_RESPAWN, RpcTarget::ALL, Vector3(8, 1, -3),
                      Euler(Vector3(0.0f, 45.0f, 0.0f)));
    });
    Run(4);
    for (int i = 0; i < DeviceCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(On(i, [&] { return views[static_cast<size_t>(i)]->GetTransform().Position(); }),
                  Vector3(8, 1, -3));
    }
}

TEST_F(LocalPlayerTest, FreezingPutsTheWeaponAwayAndHoldsThePlayerUntilTheUnfreezeDrawsTheStartWeapon) {
    On(0, [] { hx_MPLocalPlayer::Freeze(); });
    // No frame has run since the freeze, so these lines separate what happens at once (input off,
    // weapon switch to 0) from the state that comes later.
    EXPECT_FALSE(events->InputAllowGameplay.Get());
    EXPECT_TRUE(events->SetWeapon.Active());
    EXPECT_EQ(events->SetWeapon.Argument(), 0) << "the weapon is put away";
    EXPECT_FALSE(events->IsState(hx_PlayerEventHandler::FREEZE)) << "the state follows 0.1 s later";
    Run(7);
    EXPECT_TRUE(events->IsState(hx_PlayerEventHandler::FREEZE));

    // The unfreeze needs no frame to take effect: the state, the input and the pending weapon
    // switch are all checked directly after it. Just the drawing of the weapon is delayed.
    On(0, [] { hx_MPLocalPlayer::UnFreeze(); });
    EXPECT_FALSE(events->IsState(hx_PlayerEventHandler::FREEZE));
    EXPECT_TRUE(events->InputAllowGameplay.Get());
    EXPECT_FALSE(events->SetWeapon.Active());
    // Drops what the freeze itself relayed, so the lists below hold just what follows the
    // unfreeze.
    ClearCalls();
    // The 55 frames stop just short of the delay and the 10 after them go past it, which pins the
    // draw between frames 55 and 65.
    Run(55);
    EXPECT_EQ(Heard(), BothHeard({})) << "the start weapon is drawn a second after the unfreeze";
    EXPECT_EQ(handler->CurrentWeaponIndex(), 0);
    Run(10);
    EXPECT_EQ(handler->CurrentWeaponIndex(), START_WEAPON);
    EXPECT_EQ(Heard(), BothHeard({"Start_SetWeapon 1"}));
}

TEST_F(LocalPlayerTest, AnUnfreezeBeforeTheFreezeStateLandsKeepsThePlayerUnfrozen) {
    On(0, [] { hx_MPLocalPlayer::Freeze(); });
    // Two frames are less than the 0.1 s after which the freeze state would be set, so that step
    // is still pending when the unfreeze comes.
    Run(2);
    On(0, [] { hx_MPLocalPlayer::UnFreeze(); });
    // Long enough for the delayed step to have run. If the unfreeze did not cancel it, the state
    // would land now and hold the player with nothing left to release it.
    Run(20);
    EXPECT_FALSE(events->IsState(hx_PlayerEventHandler::FREEZE));
}

}  // namespace
