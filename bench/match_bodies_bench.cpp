// Networked bodies in a 10-player room on the in-process room service: every device holds the same 20
// floating bodies (every fourth one pushable) and 2 moving platforms, each with its scene view, and a player
// of each of the ten actors. The master simulates and streams them; the nine clients ease their kinematic
// copies toward the streamed poses. The bodies drift back and forth, so every pose changes and streams.
// Measured: the master's frame (its fixed steps, the platforms' travel, the 22 streams written) and a
// client's frame (22 streams read, 22 copies eased), beside the floor, a lone device's frame with the same
// players' objects, the same bodies as plain rigidbodies and the same platforms, nothing networked.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "match/hx_mp_moving_platform.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_pushable_rigidbody.h"
#include "match/hx_mp_rigidbody.h"
#include "platform/device/device.h"
#include "platform/device/simulation.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_moving_platform.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"
#include "timed_frame.h"

namespace {

constexpr int PLAYERS = 10;
constexpr int BODIES = 20;
constexpr int PLATFORMS = 2;
constexpr int FIRST_BODY_VIEW = 200;
constexpr int FRAMES_PER_LEG = 120;  // the bodies turn back every 2 s
constexpr int MASTER = 0;
constexpr int CLIENT = 1;

// A player of the room as a device sees it: found by actor number, standing on nothing.
class BenchPlayer : public WithMessages<BenchPlayer, hx_MPNetworkPlayer> {
public:
    int actor = 0;
    BenchPlayer() { DontDestroyOnLoad = false; }
    int ID() const override { return actor; }
    void ForceSyncWeapon(RoomStream& /*stream*/) override {}
    void SyncUniform(RoomStream& /*stream*/) override {}
    void InitShooters() override {}
};

Vector3 BodyAt(int k) {
    return Vector3(static_cast<float>(k % 5) * 3.0f, 2.0f, static_cast<float>(k / 5) * 3.0f);
}

// Player k's object on the current device: its event handler and its capsule, away from the bodies.
Ref<GameObject> BuildPlayer(int k) {
    Ref<GameObject> root = GameObject::Create("Player" + std::to_string(k));
    root->GetTransform().SetPosition(Vector3(static_cast<float>(k) * 2.0f, 0.0f, 20.0f));
    root->AddComponent<hx_PlayerEventHandler>();
    root->AddComponent<CapsuleCollider>(0.4f, 2.0f)->SetTrigger(true);
    return root;
}

// The level's bodies on the current device: networked (with views and the body components) or plain.
std::vector<Ref<Rigidbody>> BuildBodies(bool networked) {
    World& world = World::Current();
    world.BeginConstruction();
    Ref<GameObject> floor = GameObject::Create("Floor");
    floor->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    floor->AddComponent<BoxCollider>(Vector3(60.0f, 1.0f, 60.0f));
    std::vector<Ref<Rigidbody>> bodies;
    for (int k = 0; k < BODIES; ++k) {
        Ref<GameObject> body = GameObject::Create("Body" + std::to_string(k));
        body->GetTransform().SetPosition(BodyAt(k));
        body->AddComponent<BoxCollider>(Vector3(1.0f));
        Rigidbody* rigid = body->AddComponent<Rigidbody>();
        rigid->SetUseGravity(false);
        bodies.emplace_back(rigid);
        if (!networked) continue;
        body->AddComponent<RoomView>()->viewId = FIRST_BODY_VIEW + k;
        if (k % 4 == 0) {
            body->AddComponent<hx_MPPushableRigidbody>();
        } else {
            body->AddComponent<hx_MPRigidbody>();
        }
    }
    for (int p = 0; p < PLATFORMS; ++p) {
        const Vector3 from(-10.0f - 6.0f * static_cast<float>(p), 0.25f, -8.0f);
        Ref<GameObject> lift = GameObject::Create("Lift" + std::to_string(p));
        lift->GetTransform().SetPosition(from);
        lift->AddComponent<BoxCollider>(Vector3(4.0f, 0.5f, 4.0f));
        lift->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* mover = lift->AddComponent<hx_MovingPlatform>();
        mover->waypoints = {from, from + Vector3(0.0f, 0.0f, 16.0f)};
        mover->turnSpeed = 10.0f;
        if (!networked) continue;
        lift->AddComponent<RoomView>()->viewId = FIRST_BODY_VIEW + BODIES + p;
        lift->AddComponent<hx_MPMovingPlatform>();
    }
    world.EndConstruction();
    return bodies;
}

// Every body drifts one way for a leg, then back.
void Drift(const std::vector<Ref<Rigidbody>>& bodies, long long frame) {
    if (frame % FRAMES_PER_LEG != 0) return;
    const float sign = (frame / FRAMES_PER_LEG) % 2 == 0 ? 1.0f : -1.0f;
    for (const Ref<Rigidbody>& body : bodies) {
        if (body) body->SetVelocity(Vector3(sign, 0.0f, 0.5f * sign));
    }
}

// Ten devices in room "bodies", each with the networked bodies and the ten players.
class BodiesRoom {
public:
    template <typename Fn>
    auto On(int i, Fn&& body) {
        DeviceScope scope(simulation.At(static_cast<size_t>(i)));
        return body();
    }

    BodiesRoom() {
        service->AttachTo(simulation.onAfterFrame);
        for (int i = 0; i < PLAYERS; ++i) {
            DeviceSettings s;
            s.name = "bodies" + std::to_string(i);
            s.seed = static_cast<uint32_t>(i + 1);
            RoomClient::AttachTo(simulation.AddDevice(s), service);
        }
        for (int i = 0; i < PLAYERS; ++i) {
            On(i, [&] { Client(i).ConnectUsingSettings(); });
            Until([&] { return Client(i).IsConnectedAndReady(); });
            On(i, [&] { i == 0 ? Client(i).CreateRoom("bodies", {}) : Client(i).JoinRoom("bodies"); });
            Until([&] { return Client(i).InRoom(); });
        }
        for (int i = 0; i < PLAYERS; ++i) {
            On(i, [&] {
                hx_Gameplay::SetMultiplayer(true);
                hx_Gameplay::SetMaster(Client(i).IsMasterClient());
                for (int k = 0; k < PLAYERS; ++k)
                    BuildPlayer(k)->AddComponent<BenchPlayer>()->actor = Client(k).LocalActor();
                bodies.push_back(BuildBodies(true));
            });
        }
        On(MASTER, [&] {
            for (hx_MovingPlatform* lift : World::Current().FindObjectsOfType<hx_MovingPlatform>())
                (void)lift->TryAutoStart();
        });
        simulation.RunFrames(30);
    }

    // Whether every client's copy of every body is kinematic and the master's are not.
    bool Ready() {
        for (int i = 0; i < PLAYERS; ++i) {
            for (const Ref<Rigidbody>& body : bodies[static_cast<size_t>(i)]) {
                if (!body || body->IsKinematic() != (i != MASTER)) return false;
            }
        }
        return true;
    }

    // One frame of every device; the seconds device `measured` took for its step.
    double Frame(int measured) {
        Drift(bodies[MASTER], frame);
        ++frame;
        return TimedFrame(simulation, static_cast<size_t>(measured), simulation.FrameCount() + frame);
    }

    // How far device i's copy of body k is from the master's.
    float Lag(int i, int k) {
        const Vector3 d = bodies[static_cast<size_t>(i)][static_cast<size_t>(k)]->GetTransform().Position() -
                          bodies[MASTER][static_cast<size_t>(k)]->GetTransform().Position();
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    float Moved(int k) {
        const Vector3 d = bodies[MASTER][static_cast<size_t>(k)]->GetTransform().Position() - BodyAt(k);
        return std::sqrt(d.x * d.x + d.z * d.z);
    }

    Device& At(int i) { return simulation.At(static_cast<size_t>(i)); }

private:
    RoomClient& Client(int i) { return *simulation.At(static_cast<size_t>(i)).Piece<RoomClient>(); }
    template <typename Fn>
    void Until(Fn&& done) {
        for (int n = 0; n < 600 && !done(); ++n) simulation.Step();
    }

    std::shared_ptr<RoomService> service = std::make_shared<RoomService>();
    Simulation simulation;
    std::vector<std::vector<Ref<Rigidbody>>> bodies;  // by device, in view order
    long long frame = 0;
};

BodiesRoom& TheRoom() {
    static BodiesRoom room;
    return room;
}

// Floor: a lone device's frame with the same bodies as plain rigidbodies, drifting the same way.
void BM_BodiesPlainRigidbodiesFrame(benchmark::State& state) {
    DeviceSettings settings;
    settings.name = "bodies-plain";
    Device device(settings);
    DeviceScope scope(device);
    for (int k = 0; k < PLAYERS; ++k) BuildPlayer(k);
    const std::vector<Ref<Rigidbody>> bodies = BuildBodies(false);
    for (hx_MovingPlatform* lift : World::Current().FindObjectsOfType<hx_MovingPlatform>())
        (void)lift->TryAutoStart();
    device.Step();
    long long frame = 0;
    for (auto _ : state) {
        Drift(bodies, frame++);
        device.Step();
    }
}
BENCHMARK(BM_BodiesPlainRigidbodiesFrame);

void MeasureDevice(benchmark::State& state, int measured) {
    BodiesRoom& room = TheRoom();
    if (!room.Ready()) {
        state.SkipWithError("a copy of a body does not know who simulates it");
        return;
    }
    const LogBook& log = room.At(measured).Log();
    const size_t linesBefore = log.Entries().size();
    long long frames = 0;
    std::vector<float> farthest(BODIES, 0.0f);  // each body's farthest drift on the master
    float lag = 0.0f;                           // the client's copies' largest distance from the master's
    for (auto _ : state) {
        state.SetIterationTime(room.Frame(measured));
        if (++frames % 20 != 0) continue;
        for (int k = 0; k < BODIES; ++k) {
            farthest[static_cast<size_t>(k)] = std::max(farthest[static_cast<size_t>(k)], room.Moved(k));
            lag = std::max(lag, room.Lag(CLIENT, k));
        }
    }
    // Over a leg the bodies drifted on the master, and the clients' copies kept up with the stream.
    if (frames >= FRAMES_PER_LEG) {
        for (float drift : farthest) {
            if (drift < 0.5f) return state.SkipWithError("a body did not move on the master");
        }
        if (lag > 1.0f) return state.SkipWithError("a client's copy fell behind");
    }
    state.counters["client_lag"] = lag;
    for (size_t k = linesBefore; k < log.Entries().size(); ++k) {
        if (log.Entries()[k].type != LogType::Error) continue;
        state.SkipWithError(log.Entries()[k].message.c_str());
        break;
    }
}

void BM_BodiesMastersFrameTenPlayersTwentyBodiesTwoPlatforms(benchmark::State& state) {
    MeasureDevice(state, MASTER);
}
BENCHMARK(BM_BodiesMastersFrameTenPlayersTwentyBodiesTwoPlatforms)->UseManualTime();

void BM_BodiesClientsFrameTenPlayersTwentyBodiesTwoPlatforms(benchmark::State& state) {
    MeasureDevice(state, CLIENT);
}
BENCHMARK(BM_BodiesClientsFrameTenPlayersTwentyBodiesTwoPlatforms)->UseManualTime();

}  // namespace
