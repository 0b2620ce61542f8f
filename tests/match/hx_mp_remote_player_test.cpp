// The remote puppet on three devices in one room: it follows its owner's stream within the snap rules,
// replays announced shots one per frame with the owner's seeds, replays activities from the view's owner
// only, refuses stream values it must not take while keeping its last good state, and shows its name tag
// in its team's colour, hiding it a second after the master's kill and fading it in again on the respawn.

#include "match/hx_mp_remote_player.h"
#include "match/hx_dm_team_manager.h"
#include "match/hx_name_tag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "match/hx_mp_local_player.h"
#include "match/hx_mp_player_calls.h"
#include "match/hx_mp_puppet_motion.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/animator.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_body_animator.h"
#include "platform/fps/hx_fp_weapon.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/fps/hx_ragdoll_handler.h"
#include "platform/fps/hx_shooter.h"
#include "platform/fps/hx_weapon_handler.h"
#include "platform/room/room_stream.h"
#include "platform/room/room_stream_observer.h"
#include "platform/room/room_view.h"
#include "tests/match/match_room.h"

namespace {

using namespace hx_MPPlayerCalls;

constexpr int PISTOL = 1;
constexpr int RIFLE = 2;
constexpr int REMOTE_PLAYER_LAYER = 23;

// The owner's side of the player stream: the seven items, from what the test sets; `raw`, when not empty,
// goes out instead, so a test can send what a faulty or hostile peer would.
class OwnerStream : public Behaviour, public RoomStreamObserver {
public:
    int platform = 0;        // the view id of what the owner stands on; its position is then local to it
    Vector3 velocity{0.0f};  // the owner walks by it every frame
    Vector2 look{0.0f};
    int weapon = PISTOL;
    std::string outfit = "010101010101";
    ValueArray raw;

    void Update() override { GetTransform().Translate(velocity * Time::deltaTime()); }
    void OnSerializeView(RoomStream& stream, const MessageInfo& /*info*/) override {
        if (!stream.IsWriting()) return;
        if (!raw.empty()) {
            for (const Value& v : raw) stream.SendNext(v);
            return;
        }
        stream.SendNext(Value(platform));
        stream.SendNext(Value(GetTransform().Position()));
        stream.SendNext(Value(look));
        stream.SendNext(Value(velocity));
        stream.SendNext(Value(Vector2(0.0f)));
        stream.SendNext(Value(weapon));
        stream.SendNext(Value(outfit));
    }
};

// A shooter that records the seed and origin of every shot it fires.
class SeedShooter : public hx_Shooter {
public:
    std::vector<int> seeds;
    mutable std::vector<Vector3> origins;
    Vector3 FirePosition() const override {
        const Vector3 origin = hx_Shooter::FirePosition();
        origins.push_back(origin);
        return origin;
    }
    int FireSeed() override {
        const int seed = hx_Shooter::FireSeed();
        seeds.push_back(seed);
        return seed;
    }
};

class RemotePlayerTest : public MatchRoomTest {
protected:
    struct Side {
        Ref<RoomView> view;
        Ref<FakePlayer> owner;          // the owner's device only
        Ref<OwnerStream> stream;        // the owner's device only
        Ref<hx_MPRemotePlayer> puppet;  // every other device
        Ref<hx_MPLocalPlayer> local;    // the owner's device, when the real local player streams
        Ref<hx_PlayerEventHandler> events;
        Ref<SeedShooter> shooter[3];  // by weapon index
    };

    // The player of device `owner`'s actor on every device: the owner's streaming object there, a puppet
    // with two weapons elsewhere; the master's placement is `spawn`.
    void MakePlayers(int owner, const Vector3& spawn, bool localPlayer = false) {
        const int actor = Actor(owner);
        for (int i = 0; i < DeviceCount(); ++i) {
            side.push_back(On(i, [&] {
                World& world = World::Current();
                world.BeginConstruction();
                Side made;
                auto root = GameObject::Create("Player" + std::to_string(actor));
                root->GetTransform().SetPosition(spawn);
                made.view = root->AddComponent<RoomView>();
                made.view->SetViewID(actor * RoomView::ACTOR_VIEW_BLOCK + 1);
                if (i == owner && !localPlayer) {
                    made.owner = root->AddComponent<FakePlayer>();
                    made.owner->id = actor;
                    made.stream = root->AddComponent<OwnerStream>();
                    made.view->observedComponents.emplace_back(made.stream.Get());
                } else {
                    made.events = root->AddComponent<hx_PlayerEventHandler>();
                    root->SetLayer(REMOTE_PLAYER_LAYER);  // its ground probe looks past it
                    root->AddComponent<CapsuleCollider>(0.5f, 2.0f);
                    auto weapons = world.CreateObject("Weapons", &root->GetTransform());
                    for (int k : {PISTOL, RIFLE}) {
                        auto weapon =
                            world.CreateObject(k == PISTOL ? "Pistol" : "Rifle", &weapons->GetTransform());
                        weapon->AddComponent<hx_FPWeapon>();
                        made.shooter[k] = weapon->AddComponent<SeedShooter>();
                        made.shooter[k]->FireRate = 0.0f;  // ready every frame
                    }
                    weapons->AddComponent<hx_WeaponHandler>()->StartWeapon = PISTOL;
                    if (i == owner) {
                        made.local = root->AddComponent<hx_MPLocalPlayer>();
                        made.view->observedComponents.emplace_back(made.local.Get());
                    } else {
                        made.puppet = root->AddComponent<hx_MPRemotePlayer>();
                        made.puppet->LastMasterPosition = spawn;
                        made.view->observedComponents.emplace_back(made.puppet.Get());
                    }
                }
                world.EndConstruction();
                return made;
            }));
        }
    }
    std::vector<int> Others(int owner) const {
        std::vector<int> others;
        for (int i = 0; i < static_cast<int>(side.size()); ++i)
            if (i != owner) others.push_back(i);
        return others;
    }
    Vector3 PuppetAt(int i) {
        return On(i, [&] { return side[i].puppet->GetTransform().Position(); });
    }
    Vector3 OwnerAt(int owner) {
        return On(owner, [&] { return side[owner].stream->GetTransform().Position(); });
    }

    // A scene object with view id `id` at `at` on every device, with a collider or without.
    std::vector<Ref<GameObject>> MakePlatform(int id, const Vector3& at, bool collider) {
        std::vector<Ref<GameObject>> made;
        for (int i = 0; i < DeviceCount(); ++i) {
            made.push_back(On(i, [&] {
                World& world = World::Current();
                world.BeginConstruction();
                auto object = GameObject::Create("Platform" + std::to_string(id));
                object->GetTransform().SetPosition(at);
                object->AddComponent<RoomView>()->viewId = id;
                if (collider) object->AddComponent<BoxCollider>(Vector3(4.0f, 0.2f, 4.0f));
                world.EndConstruction();
                return object;
            }));
        }
        return made;
    }

    std::vector<Side> side;
};

class RemotePlayerLatencyTest : public RemotePlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(RemotePlayerLatencyTest, APuppetIsHeldAtTheSpawnThenFollowsAWalkingPlayerWithinTheSnapRules) {
    service->SetLatencyFrames(GetParam());
    AllInARoom();
    const Vector3 spawn(2.0f, 0.0f, 3.0f);
    MakePlayers(0, spawn);
    On(0, [&] { side[0].stream->velocity = Vector3(3.0f, 0.0f, 0.0f); });
    // Growing in: held at the master's placement while the owner already walks.
    Run(10);
    for (int i : Others(0)) {
        const Vector3 at = PuppetAt(i);
        EXPECT_FLOAT_EQ(at.x, spawn.x) << "device " << i;
        EXPECT_FLOAT_EQ(at.z, spawn.z) << "device " << i;
    }
    // Following: every frame the puppet stays within the deviation limit of what it was last told, and
    // ends up close behind the walking owner.
    for (int frame = 0; frame < 180; ++frame) {
        Run(1);
        for (int i : Others(0)) {
            On(i, [&] {
                const hx_MPRemotePlayer& puppet = *side[i].puppet;
                ASSERT_LE(glm::distance(puppet.GetTransform().Position(), puppet.LastPosition()),
                          puppet.Motion.MaxDeviation.x + 1e-3f)
                    << "device " << i << ", frame " << frame;
            });
        }
    }
    const Vector3 owner = OwnerAt(0);
    for (int i : Others(0)) {
        const Vector3 at = PuppetAt(i);
        EXPECT_GT(at.x, spawn.x + 5.0f) << "device " << i << " follows";
        EXPECT_LT(glm::distance(at, owner), 1.0f) << "device " << i << " keeps up";
        EXPECT_NEAR(at.z, spawn.z, 1e-3f) << "device " << i;
    }
    // A jump farther than the deviation limit: the puppet is put onto the new report, not eased there.
    On(0, [&] {
        side[0].stream->velocity = Vector3(0.0f);
        side[0].stream->GetTransform().Translate(Vector3(0.0f, 0.0f, 20.0f));
    });
    Run(GetParam() + 12);
    for (int i : Others(0)) {
        const Vector3 at = PuppetAt(i);
        EXPECT_LT(glm::distance(at, OwnerAt(0)), 0.5f) << "device " << i << " is snapped onto the report";
    }
}

INSTANTIATE_TEST_SUITE_P(Latency, RemotePlayerLatencyTest, ::testing::Values(0, 4));

TEST_F(RemotePlayerTest, APuppetIsHeldAtTheMastersPlacementForHalfASecondToTheFrame) {
    AllInARoom();
    const Vector3 spawn(2.0f, 0.0f, 3.0f);
    MakePlayers(0, spawn);
    On(0, [&] { side[0].stream->velocity = Vector3(3.0f, 0.0f, 0.0f); });
    const float held = SecondsUntil(1, [&] { return glm::distance(PuppetAt(1), spawn) > 1e-3f; });
    EXPECT_GT(held, 0.5f - 1e-4f);
    EXPECT_LE(held, 0.5f + 1.5f / 60.0f);
}

// The puppet eases toward the owner's reported heading and stands turned to its eased heading every frame,
// through a turn and after it, holding still.
TEST_F(RemotePlayerTest, APuppetTurnsToItsEasedHeadingEveryFrame) {
    AllInARoom();
    MakePlayers(0, Vector3(0.0f));
    Run(40);
    int turning = 0;
    for (const float heading : {90.0f, -45.0f}) {
        On(0, [&] { side[0].stream->look = Vector2(0.0f, heading); });
        for (int frame = 0; frame < 90; ++frame) {
            Run(1);
            On(1, [&] {
                const hx_MPRemotePlayer& puppet = *side[1].puppet;
                const Quaternion expected = Euler(Vector3(0.0f, puppet.SmoothRotation().y, 0.0f));
                ASSERT_GT(std::fabs(glm::dot(puppet.GetTransform().Rotation(), expected)), 1.0f - 1e-6f)
                    << "heading " << heading << ", frame " << frame;
                turning += std::fabs(puppet.SmoothRotation().y - heading) > 1.0f ? 1 : 0;
            });
        }
        On(1, [&] { EXPECT_NEAR(side[1].puppet->SmoothRotation().y, heading, 1.0f); });
    }
    EXPECT_GT(turning, 4) << "the turns take some frames";
}

TEST_F(RemotePlayerTest, AFallingPuppetIsSnappedOntoTheGroundItsProbeFinds) {
    AllInARoom();
    // The owner reports a spot 0.2 above the floor, falling slowly.
    const Vector3 reported(0.0f, 0.2f, 0.0f);
    MakePlayers(0, reported);
    On(0, [&] { side[0].stream->velocity = Vector3(0.0f, -0.01f, 0.0f); });
    struct Case {
        const char* name;
        int floorLayer;
        float lowest, highest;
    };
    for (const Case& c : {
             // Eased down to the floor plus the skin width, against the pull of the report.
             Case{"a floor the probe sees", 0, 0.08f, 0.09f},
             Case{"a floor on a layer the probe looks past", 21, 0.17f, 0.21f},
         }) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> floor = On(1, [&] {
            auto made = GameObject::Create("Floor");
            made->SetLayer(c.floorLayer);
            made->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
            made->AddComponent<BoxCollider>(Vector3(10.0f, 1.0f, 10.0f));
            side[1].puppet->GetTransform().SetPosition(reported);
            return made;
        });
        On(0, [&] { side[0].stream->GetTransform().SetPosition(reported); });
        Run(120);
        const float height = PuppetAt(1).y;
        EXPECT_GE(height, c.lowest);
        EXPECT_LE(height, c.highest);
        On(1, [&] { World::Current().DestroyImmediate(floor.Get()); });
    }
}

// What the ground probe finds under a puppet and where the snap and the clamp then put it, on the shapes a
// level has: a slope (the sphere meets it uphill of the puppet), a step's edge within the probe's radius, a
// report below the ground, and ground that rises or goes away under a puppet that stands still.
TEST_F(RemotePlayerTest, TheGroundProbeSnapsAndClampsThePuppetOnSlopesStepsAndMovingGround) {
    AllInARoom();
    MakePlayers(0, Vector3(0.0f, 0.2f, 0.0f));
    On(0, [&] { side[0].stream->velocity = Vector3(0.0f, -0.01f, 0.0f); });
    struct Box {
        Vector3 at;
        Vector3 size;
        float tiltDegrees;  // about the z axis
    };
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        Vector3 reported;
        float ground, height;  // the probe's altitude and the puppet's height after two seconds
    };
    const Box floor{Vector3(0.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 10.0f), 0.0f};
    for (const Case& c : {
             Case{"flat floor", {floor}, Vector3(0.0f, 0.2f, 0.0f), 0.0f, 0.0829344f},
             Case{"slope",
                  {{Vector3(0.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 10.0f), 20.0f}},
                  Vector3(0.5f, 0.5f, 0.0f),
                  0.2621839f,
                  0.3462839f},
             Case{"step edge within the radius",
                  {{Vector3(-2.5f, -0.5f, 0.0f), Vector3(5.0f, 1.0f, 10.0f), 0.0f},
                   {Vector3(2.5f, -0.2f, 0.0f), Vector3(5.0f, 1.0f, 10.0f), 0.0f}},
                  Vector3(-0.2f, 0.2f, 0.0f),
                  0.293908f,
                  0.3673734f},
             Case{"report below the ground", {floor}, Vector3(1.0f, -0.3f, 1.0f), 0.0f, 0.06680543f},
             Case{"no ground", {}, Vector3(0.0f, 0.2f, 0.0f), hx_MPPuppetMotion::NO_GROUND, 0.1756907f},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<GameObject>> made = On(1, [&] {
            std::vector<Ref<GameObject>> objects;
            for (const Box& b : c.boxes) {
                auto object = GameObject::Create("Ground");
                object->GetTransform().SetPosition(b.at);
                object->GetTransform().SetRotation(Euler(Vector3(0.0f, 0.0f, b.tiltDegrees)));
                object->AddComponent<BoxCollider>(b.size);
                objects.emplace_back(object);
            }
            side[1].puppet->GetTransform().SetPosition(c.reported);
            return objects;
        });
        On(0, [&] { side[0].stream->GetTransform().SetPosition(c.reported); });
        Run(120);
        On(1, [&] {
            EXPECT_NEAR(side[1].puppet->GroundAltitude(), c.ground, 1e-5f);
            EXPECT_NEAR(side[1].puppet->GetTransform().Position().y, c.height, 1e-5f);
            for (const Ref<GameObject>& object : made) World::Current().DestroyImmediate(object.Get());
        });
    }
    // Ground that rises under a puppet that stands still is found the frame after each move, and ground
    // that goes away is missed at once.
    On(0, [&] {
        side[0].stream->velocity = Vector3(0.0f);
        side[0].stream->GetTransform().SetPosition(Vector3(0.0f, 0.2f, 0.0f));
    });
    Ref<GameObject> lift = On(1, [&] {
        auto object = GameObject::Create("Lift");
        object->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        object->AddComponent<BoxCollider>(Vector3(4.0f, 1.0f, 4.0f));
        return Ref<GameObject>(object);
    });
    Run(30);
    for (int frame = 0; frame < 10; ++frame) {
        const float top = On(1, [&] {
            lift->GetTransform().localPosition += Vector3(0.0f, 0.05f, 0.0f);
            return lift->GetTransform().Position().y + 0.5f;
        });
        Run(1);
        On(1, [&] { EXPECT_NEAR(side[1].puppet->GroundAltitude(), top, 1e-5f) << "frame " << frame; });
    }
    On(1, [&] { lift->GetComponent<BoxCollider>()->SetEnabled(false); });
    Run(1);
    On(1, [&] { EXPECT_EQ(side[1].puppet->GroundAltitude(), hx_MPPuppetMotion::NO_GROUND); });
}

TEST_F(RemotePlayerTest, ShotsAnnouncedInOneFrameReplayOnSuccessiveFramesWithTheOwnersSeedsOnEveryPeer) {
    AllInARoom();
    MakePlayers(1, Vector3(0.0f));
    Run(40);
    On(1, [&] {
        side[1].view->RPC(FIRE_WEAPON, RpcTarget::ALL, PISTOL, Vector3(0, 1, 0), IdentityRotation());
        side[1].view->RPC(FIRE_WEAPON, RpcTarget::ALL, PISTOL, Vector3(0, 1, 0), IdentityRotation());
    });
    EXPECT_EQ(On(1, [&] { return side[1].owner->Shots; }), 2);
    Run(2);  // delivered, and the first shot replayed
    for (int i : Others(1)) {
        On(i, [&] {
            EXPECT_EQ(side[i].puppet->Shots, 2) << "device " << i;
            EXPECT_EQ(side[i].shooter[PISTOL]->seeds, std::vector<int>{1})
                << "device " << i << ": one per frame";
        });
    }
    Run(1);
    for (int i : Others(1)) {
        On(i, [&] {
            EXPECT_EQ(side[i].shooter[PISTOL]->seeds, (std::vector<int>{1, 2})) << "device " << i;
            EXPECT_TRUE(side[i].puppet->FireEvents().Empty()) << "device " << i;
        });
    }
    // A shot for a weapon the puppet does not hold is counted (the seeds stay in step) but not fired.
    On(1,
       [&] { side[1].view->RPC(FIRE_WEAPON, RpcTarget::ALL, RIFLE, Vector3(0, 1, 0), IdentityRotation()); });
    Run(4);
    for (int i : Others(1)) {
        On(i, [&] {
            EXPECT_EQ(side[i].puppet->Shots, 3) << "device " << i;
            EXPECT_TRUE(side[i].shooter[RIFLE]->seeds.empty()) << "device " << i;
            EXPECT_TRUE(side[i].puppet->FireEvents().Empty()) << "device " << i;
        });
    }
}

TEST_F(RemotePlayerTest, ALocalPlayersShotsReplayWithEqualSeedsOnThreePeers) {
    AllInARoom();
    MakePlayers(2, Vector3(0.0f), true);
    Run(40);
    On(2, [&] { ASSERT_TRUE(side[2].events->Attack.TryStart()); });
    Run(5);
    On(2, [&] { side[2].events->Attack.Stop(); });
    Run(10);
    const std::vector<int> owner = On(2, [&] { return side[2].shooter[PISTOL]->seeds; });
    ASSERT_FALSE(owner.empty());
    for (int i : Others(2)) {
        On(i, [&] {
            EXPECT_EQ(side[i].shooter[PISTOL]->seeds, owner) << "device " << i;
            EXPECT_EQ(side[i].puppet->Shots, side[2].local->Shots) << "device " << i;
        });
    }
}

TEST_F(RemotePlayerTest, PlayerViewCallsAreTakenFromTheViewsOwnerOnly) {
    AllInARoom();
    MakePlayers(0, Vector3(0.0f));
    Run(40);
    struct Case {
        const char* name;
        std::function<void(RoomView&)> send;
        std::function<bool(const Side&)> applied;
    };
    const std::vector<Case> cases = {
        {"Start_Crouch", [](RoomView& v) { v.RPC(START_CROUCH, RpcTarget::OTHERS); },
         [](const Side& s) { return s.events->Crouch.Active(); }},
        {"Start_Run", [](RoomView& v) { v.RPC(START_RUN, RpcTarget::OTHERS); },
         [](const Side& s) { return s.events->Run.Active(); }},
        {"Start_Zoom", [](RoomView& v) { v.RPC(START_ZOOM, RpcTarget::OTHERS); },
         [](const Side& s) { return s.events->Zoom.Active(); }},
        {"Start_SetWeapon", [](RoomView& v) { v.RPC(START_SET_WEAPON, RpcTarget::OTHERS, RIFLE); },
         [](const Side& s) { return s.events->SetWeapon.Active() || s.puppet->CurrentWeapon() == RIFLE; }},
        {"FireWeapon",
         [](RoomView& v) {
             v.RPC(FIRE_WEAPON, RpcTarget::OTHERS, PISTOL, Vector3(0.0f), IdentityRotation());
         },
         [](const Side& s) { return s.puppet->Shots > 0; }},
    };
    for (const Case& c : cases) {
        // From device 1, which does not own the player: device 2's puppet takes nothing.
        On(1, [&] { c.send(*side[1].view); });
        Run(3);
        On(2, [&] { EXPECT_FALSE(c.applied(side[2])) << c.name << " from another peer"; });
    }
    EXPECT_TRUE(At(2).Log().Contains("only the view's owner may send it"));
    for (const Case& c : cases) {
        On(0, [&] { c.send(*side[0].view); });
        Run(2);
        for (int i : Others(0))
            On(i, [&] { EXPECT_TRUE(c.applied(side[i])) << c.name << " on device " << i; });
        On(0, [&] { side[0].view->RPC(STOP_CROUCH, RpcTarget::OTHERS); });
    }
}

TEST_F(RemotePlayerTest, BadStreamValuesAreRefusedAndThePuppetKeepsItsLastGoodState) {
    AllInARoom();
    MakePlayers(0, Vector3(1.0f, 0.0f, 1.0f));
    On(0, [&] { side[0].stream->outfit = "020304050607"; });
    Run(40);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        ValueArray raw;
    };
    for (const Case& c : {
             Case{"a position that is not a number",
                  {Value(0), Value(Vector3(nan, 0, 0)), Value(Vector2(0)), Value(Vector3(0)),
                   Value(Vector2(0)), Value(PISTOL), Value(std::string("020304050607"))}},
             Case{"an infinite look",
                  {Value(0), Value(Vector3(1, 0, 1)), Value(Vector2(inf, 0)), Value(Vector3(0)),
                   Value(Vector2(0)), Value(PISTOL), Value(std::string("020304050607"))}},
             Case{"an infinite velocity",
                  {Value(0), Value(Vector3(1, 0, 1)), Value(Vector2(0)), Value(Vector3(0, -inf, 0)),
                   Value(Vector2(0)), Value(PISTOL), Value(std::string("020304050607"))}},
             Case{"a weapon the puppet does not hold",
                  {Value(0), Value(Vector3(1, 0, 1)), Value(Vector2(0)), Value(Vector3(0)), Value(Vector2(0)),
                   Value(7), Value(std::string("020304050607"))}},
             Case{"an outfit code that fails its check",
                  {Value(0), Value(Vector3(1, 0, 1)), Value(Vector2(0)), Value(Vector3(0)), Value(Vector2(0)),
                   Value(PISTOL), Value(std::string("02030405060x"))}},
             Case{"a short outfit code",
                  {Value(0), Value(Vector3(1, 0, 1)), Value(Vector2(0)), Value(Vector3(0)), Value(Vector2(0)),
                   Value(PISTOL), Value(std::string("0203"))}},
             Case{"a weapon of another type, before a good outfit code",
                  {Value(0), Value(Vector3(1, 0, 1)), Value(Vector2(0)), Value(Vector3(0)), Value(Vector2(0)),
                   Value(std::string("rifle")), Value(std::string("050505050505"))}},
             Case{"a position of another type",
                  {Value(0), Value(std::string("here")), Value(Vector2(0)), Value(Vector3(0)),
                   Value(Vector2(0)), Value(PISTOL), Value(std::string("020304050607"))}},
         }) {
        On(0, [&] { side[0].stream->raw = c.raw; });
        Run(12);  // at least one stream update goes out
        for (int i : Others(0)) {
            On(i, [&] {
                const hx_MPRemotePlayer& puppet = *side[i].puppet;
                const Vector3 at = puppet.GetTransform().Position();
                EXPECT_TRUE(hx_IsFinite(at)) << c.name;
                EXPECT_NEAR(glm::distance(at, Vector3(1.0f, 0.0f, 1.0f)), 0.0f, 1e-3f) << c.name;
                EXPECT_TRUE(hx_IsFinite(puppet.SmoothRotation())) << c.name;
                EXPECT_EQ(puppet.RemoteWeaponIndex(), PISTOL) << c.name;
                EXPECT_EQ(puppet.CurrentWeapon(), PISTOL) << c.name;
                EXPECT_EQ(puppet.RemoteUniform(), "020304050607") << c.name;
                EXPECT_TRUE(At(i).Log().Contains("the puppet keeps its last good state")) << c.name;
            });
        }
    }
    // A refused outfit code that comes with every update of a walking owner is said once, not per update.
    On(0, [&] {
        side[0].stream->raw.clear();
        side[0].stream->outfit = "0404";
        side[0].stream->velocity = Vector3(1.0f, 0.0f, 0.0f);
    });
    Run(60);
    for (int i : Others(0)) EXPECT_EQ(At(i).Log().Count("\"0404\""), 1) << "device " << i;
}

TEST_F(RemotePlayerTest, OnAPlatformThePuppetFollowsInThePlatformsSpace) {
    AllInARoom();
    MakePlayers(0, Vector3(0.0f));
    std::vector<Ref<GameObject>> lift = MakePlatform(7, Vector3(10.0f, 0.0f, 0.0f), true);
    std::vector<Ref<GameObject>> painted = MakePlatform(8, Vector3(-10.0f, 0.0f, 0.0f), false);
    Run(40);
    On(0, [&] {
        side[0].stream->platform = 7;
        side[0].stream->GetTransform().SetPosition(Vector3(1.0f, 1.0f, 0.0f));  // local to the lift
    });
    // The frame that brings the new platform leaves the puppet where it was.
    Vector3 before = PuppetAt(1);
    for (int frame = 0; frame < 30 && On(1, [&] { return side[1].puppet->PlatformID(); }) != 7; ++frame) {
        before = PuppetAt(1);
        Run(1);
    }
    ASSERT_EQ(On(1, [&] { return side[1].puppet->PlatformID(); }), 7);
    EXPECT_NEAR(glm::distance(PuppetAt(1), before), 0.0f, 1e-4f);
    Run(60);
    for (int i : Others(0)) {
        EXPECT_LT(glm::distance(PuppetAt(i), Vector3(11.0f, 1.0f, 0.0f)), 1e-2f) << "device " << i;
        // The lift moves on this device: the puppet rides along with no new report.
        On(i, [&] { lift[i]->GetTransform().SetPosition(Vector3(10.0f, 5.0f, 0.0f)); });
    }
    Run(1);
    for (int i : Others(0)) EXPECT_LT(glm::distance(PuppetAt(i), Vector3(11.0f, 6.0f, 0.0f)), 1e-2f) << i;
    // A placement while on the platform is the platform's own origin, in its space.
    On(1, [&] {
        side[1].puppet->SetPosition(Vector3(50.0f, 0.0f, 50.0f));
        EXPECT_LT(glm::distance(side[1].puppet->GetTransform().Position(), Vector3(10.0f, 5.0f, 0.0f)),
                  1e-4f);
        EXPECT_EQ(side[1].puppet->LastPosition(), Vector3(0.0f));
    });
    // A platform id that names an object without a collider, or no object, counts as no platform.
    for (int id : {8, 99}) {
        On(0, [&] { side[0].stream->platform = id; });
        Run(12);
        for (int i : Others(0)) {
            On(i, [&] {
                EXPECT_EQ(side[i].puppet->PlatformID(), 0) << "id " << id;
                EXPECT_EQ(side[i].events->Platform.Get().Get(), nullptr) << "id " << id;
            });
        }
    }
}

TEST_F(RemotePlayerTest, ClimbingSnapsThePuppetOntoItsLastReport) {
    AllInARoom();
    MakePlayers(0, Vector3(0.0f));
    Run(40);
    On(1, [&] { side[1].puppet->GetTransform().SetPosition(Vector3(3.0f, 0.0f, 0.0f)); });
    On(0, [&] { side[0].view->RPC(START_CLIMB, RpcTarget::OTHERS); });
    Run(2);
    On(1, [&] {
        EXPECT_TRUE(side[1].events->Climb.Active());
        EXPECT_LT(glm::distance(side[1].puppet->GetTransform().Position(), side[1].puppet->LastPosition()),
                  1e-4f);
    });
}

TEST_F(RemotePlayerTest, AShotThatWouldHitThePuppetsOwnBodyLeavesFromItsSurface) {
    AllInARoom();
    MakePlayers(0, Vector3(0.0f));
    Run(40);
    // A hit box of the puppet's own in front of the shot's origin; another player's box further on.
    const Vector3 centre = On(1, [&] {
        Transform& body = side[1].puppet->GetTransform();
        auto arm = World::Current().CreateObject("Arm", &body);
        arm->GetTransform().localPosition = Vector3(0.0f, 0.0f, 0.8f);
        arm->AddComponent<BoxCollider>(Vector3(0.2f));
        auto other = GameObject::Create("Other");
        other->GetTransform().SetPosition(body.Position() + Vector3(0.0f, 0.0f, 3.0f));
        other->AddComponent<BoxCollider>(Vector3(0.2f));
        return body.Position();
    });
    struct Case {
        const char* name;
        Vector3 from;
        float expectedZ;
        Quaternion aim = IdentityRotation();
    };
    for (const Case& c : {
             Case{"from inside the body: out past the hit box's face", centre, centre.z + 0.7f + 0.01f},
             Case{"from beyond the body: unchanged", centre + Vector3(0.0f, 0.0f, 1.5f), centre.z + 1.5f},
             Case{"from inside the capsule, away from the arm: just past the capsule's surface", centre,
                  centre.z - 0.5f - 0.01f, LookRotation(Vector3(0.0f, 0.0f, -1.0f))},
         }) {
        On(1, [&] { side[1].shooter[PISTOL]->origins.clear(); });
        On(0, [&] { side[0].view->RPC(FIRE_WEAPON, RpcTarget::OTHERS, PISTOL, c.from, c.aim); });
        Run(2);
        On(1, [&] {
            const std::vector<Vector3>& origins = side[1].shooter[PISTOL]->origins;
            ASSERT_EQ(origins.size(), 1u) << c.name;
            EXPECT_NEAR(origins[0].x, c.from.x, 1e-3f) << c.name;
            EXPECT_NEAR(origins[0].z, c.expectedZ, 2e-3f) << c.name;
        });
    }
}

TEST_F(RemotePlayerTest, AShotOriginStepsOutPastABoundedNumberOfTheBodysOwnParts) {
    AllInARoom();
    MakePlayers(0, Vector3(0.0f));
    Run(40);
    // A row of the puppet's own hit boxes, one a unit, more of them than the origin may step past.
    const Vector3 centre = On(1, [&] {
        Transform& body = side[1].puppet->GetTransform();
        for (int k = 1; k <= hx_MPRemotePlayer::SHOT_ADJUST_STEPS + 4; ++k) {
            auto part = World::Current().CreateObject("Part" + std::to_string(k), &body);
            part->GetTransform().localPosition = Vector3(0.0f, 0.0f, static_cast<float>(k));
            part->AddComponent<BoxCollider>(Vector3(0.2f));
        }
        return body.Position();
    });
    On(1, [&] { side[1].shooter[PISTOL]->origins.clear(); });
    On(0, [&] { side[0].view->RPC(FIRE_WEAPON, RpcTarget::OTHERS, PISTOL, centre, IdentityRotation()); });
    Run(2);
    On(1, [&] {
        const std::vector<Vector3>& origins = side[1].shooter[PISTOL]->origins;
        ASSERT_EQ(origins.size(), 1u);
        // Just past the near face of the last part it may step out of, and no further.
        const float steps = static_cast<float>(hx_MPRemotePlayer::SHOT_ADJUST_STEPS);
        EXPECT_NEAR(origins[0].z, centre.z + steps - 0.1f + 0.01f, 2e-3f);
    });
}

TEST_F(RemotePlayerTest, AFreshPuppetSwitchesItsAnimationOnAtItsFirstFrame) {
    AllInARoom();
    MakePlayers(0, Vector3(0.0f));
    On(1, [&] {
        GameObject& body = side[1].puppet->GetGameObject();
        Animator* animator = body.AddComponent<Animator>();
        hx_BodyAnimator* bodyAnimator = body.AddComponent<hx_BodyAnimator>();
        hx_RagdollHandler* ragdoll = body.AddComponent<hx_RagdollHandler>();
        side[1].puppet->SetAnimated(false);
        EXPECT_FALSE(animator->IsEnabled());
        EXPECT_FALSE(bodyAnimator->IsEnabled());
        EXPECT_FALSE(ragdoll->IsEnabled());
        EXPECT_FALSE(side[1].puppet->IsAnimated());
    });
    Run(1);
    On(1, [&] {
        GameObject& body = side[1].puppet->GetGameObject();
        EXPECT_TRUE(side[1].puppet->IsAnimated());
        EXPECT_TRUE(body.GetComponent<Animator>()->IsEnabled());
        EXPECT_TRUE(body.GetComponent<hx_BodyAnimator>()->IsEnabled());
        EXPECT_TRUE(body.GetComponent<hx_RagdollHandler>()->IsEnabled());
    });
}

TEST_F(RemotePlayerTest, TheNetworkPositionMarkerShowsThePositionTargetWhileItIsOn) {
    AllInARoom();
    MakePlayers(0, Vector3(0.0f));
    Run(40);  // past the growing-in, which holds the puppet at the master's placement
    On(0, [&] { side[0].stream->GetTransform().SetPosition(Vector3(4.0f, 0.0f, 2.0f)); });
    Run(12);
    On(1, [&] { EXPECT_EQ(side[1].puppet->GetTransform().Find("NetworkPositionMarker"), nullptr); });
    On(1, [&] { side[1].puppet->ShowNetworkPosition = true; });
    Run(1);
    On(1, [&] {
        hx_MPRemotePlayer& puppet = *side[1].puppet;
        GameObject& marker = puppet.NetworkPositionMarker();
        EXPECT_EQ(puppet.GetTransform().Find("NetworkPositionMarker"), &marker.GetTransform());
        EXPECT_TRUE(marker.ActiveSelf());
        EXPECT_LT(glm::distance(marker.GetTransform().Position(), Vector3(4.0f, 0.0f, 2.0f)), 1e-4f);
        EXPECT_EQ(marker.GetComponent<Renderer>()->GetMaterial()->color, hx_MPRemotePlayer::MARKER_COLOR);
        puppet.ShowNetworkPosition = false;
    });
    Run(1);
    On(1, [&] { EXPECT_FALSE(side[1].puppet->NetworkPositionMarker().ActiveSelf()); });
}

// The puppets of device OWNER's player, each with its name tag.
class RemoteNameTagTest : public RemotePlayerTest {
protected:
    static constexpr int OWNER = 2;

    void MakeTaggedPlayers() {
        MakePlayers(OWNER, Vector3(0.0f));
        for (int i : Others(OWNER)) {
            tags[i] = On(i, [&] {
                auto object = World::Current().CreateObject("NameTag", &side[i].puppet->GetTransform());
                return Ref<hx_NameTag>(object->AddComponent<hx_NameTag>());
            });
        }
    }

    Ref<hx_NameTag> tags[3];
};

TEST_F(RemoteNameTagTest, TheTagShowsTheOwnersNicknameWithTheDefaultNameMadeUnique) {
    AllInARoom();
    On(OWNER, [&] { Client(OWNER).SetNickName("Player"); });
    Run(4);
    MakeTaggedPlayers();
    Run(2);
    for (int i : {0, 1})
        On(i, [&] { EXPECT_EQ(tags[i]->Text, "Player " + std::to_string(Actor(OWNER))) << i; });
}

TEST_F(RemoteNameTagTest, TheTagTakesTheColourOfThePlayersTeamAndWhiteWithoutOne) {
    AllInARoom();
    MakeTaggedPlayers();
    Run(2);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    On(0, [&] {
        hx_MPRemotePlayer& puppet = *side[0].puppet;
        puppet.TeamNumber = 2;
        puppet.RefreshComponents();
        EXPECT_EQ(tags[0]->Color, white) << "no team manager";
        auto* teams = GameObject::Create("Teams")->AddComponent<hx_DMTeamManager>();
        teams->AddTeam("Red", Color{1.0f, 0.0f, 0.0f, 1.0f});
        teams->AddTeam("Blue", blue);
        struct Case {
            int team;
            Color color;
        };
        for (const Case& c : {Case{2, blue}, Case{0, white}, Case{7, white}}) {
            SCOPED_TRACE(c.team);
            puppet.TeamNumber = c.team;
            puppet.RefreshComponents();
            EXPECT_EQ(tags[0]->Color, c.color);
        }
    });
}

TEST_F(RemoteNameTagTest, TheMastersKillHidesTheTagASecondLaterAndTheRespawnFadesItInFromNothing) {
    AllInARoom();
    MakeTaggedPlayers();
    Run(2);
    // Device 1 is not the master: its kill changes no tag anywhere.
    On(1, [&] { side[1].view->RPC(RECEIVE_PLAYER_KILL, RpcTarget::ALL); });
    Run(90);
    for (int i : {0, 1}) On(i, [&] { EXPECT_TRUE(tags[i]->Visible) << i; });

    On(0, [&] { side[0].view->RPC(RECEIVE_PLAYER_KILL, RpcTarget::ALL); });
    // The master's own puppet too: its kill call runs there first, so its tag goes a second from now.
    const float shown = SecondsUntil(0, [&] { return On(0, [&] { return !tags[0]->Visible; }); });
    EXPECT_GT(shown, 1.0f - 1e-4f);
    EXPECT_LE(shown, 1.0f + 1.5f / 60.0f);
    Run(2);
    for (int i : {0, 1}) On(i, [&] { EXPECT_FALSE(tags[i]->Visible) << "a second after the kill, " << i; });

    On(1, [&] { tags[1]->Alpha = 0.7f; });
    On(0,
       [&] { side[0].view->RPC(RECEIVE_PLAYER_RESPAWN, RpcTarget::ALL, Vector3(0.0f), IdentityRotation()); });
    Run(3);
    On(1, [&] {
        EXPECT_TRUE(tags[1]->Visible);
        EXPECT_LT(tags[1]->Alpha, 0.7f) << "started again from nothing";
    });
}

TEST_F(RemoteNameTagTest, APuppetDestroyedBeforeItsTagHidesLeavesNothingBehind) {
    AllInARoom();
    MakeTaggedPlayers();
    Run(2);
    On(0, [&] { side[0].view->RPC(RECEIVE_PLAYER_KILL, RpcTarget::ALL); });
    Run(2);
    On(1, [&] { World::Current().Destroy(&side[1].puppet->GetGameObject()); });
    Run(90);
    On(1, [&] { EXPECT_FALSE(tags[1]); });
}

}  // namespace
