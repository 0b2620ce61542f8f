// Remote calls through the in-process room service with 10 devices in one room: how many calls a second
// the service and the clients carry (encoding, relaying, checked decoding and delivery to the handler),
// and how long one call takes from the send until every other device has run it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/simulation.h"
#include "platform/engine/game_object.h"
#include "platform/room/room_client.h"

namespace {
constexpr int DEVICES = 10;
constexpr int VIEW_ID = 5;

constexpr Message<int, std::string, Vector3> HIT{"Hit"};

class Counter : public WithMessages<Counter, Behaviour> {
public:
    long long calls = 0;
    void Hit(int, const std::string&, const Vector3&, const MessageInfo&) { ++calls; }
    static MessageHandlers Handlers() { return {Handler(HIT, &Counter::Hit)}; }
};

// Ten devices in room "bench", each with view 5 and a counter of the calls it runs.
struct Room {
    std::shared_ptr<RoomService> service = std::make_shared<RoomService>();
    Simulation simulation;
    std::vector<Ref<RoomView>> views;
    std::vector<Ref<Counter>> counters;

    explicit Room(int latencyFrames) {
        service->AttachTo(simulation.onAfterFrame);
        for (int i = 0; i < DEVICES; ++i) {
            DeviceSettings settings;
            settings.name = "bench" + std::to_string(i);
            RoomClient::AttachTo(simulation.AddDevice(settings), service);
        }
        for (int i = 0; i < DEVICES; ++i) {
            On(i, [&] { Client(i).ConnectUsingSettings(); });
            Until([&] { return Client(i).IsConnectedAndReady(); });
            On(i, [&] { i == 0 ? Client(i).CreateRoom("bench", {}) : Client(i).JoinRoom("bench"); });
            Until([&] { return Client(i).InRoom(); });
            On(i, [&] {
                auto object = GameObject::Create("net");
                counters.emplace_back(object->AddComponent<Counter>());
                RoomView* view = object->AddComponent<RoomView>();
                view->SetViewID(VIEW_ID);
                views.emplace_back(view);
            });
        }
        service->SetLatencyFrames(latencyFrames);
    }
    RoomClient& Client(int i) { return *simulation.At(static_cast<size_t>(i)).Piece<RoomClient>(); }
    template <typename Fn>
    void On(int i, Fn&& body) {
        DeviceScope scope(simulation.At(static_cast<size_t>(i)));
        body();
    }
    template <typename Fn>
    void Until(Fn&& done) {
        for (int n = 0; n < 600 && !done(); ++n) simulation.Step();
    }
    long long Delivered() const {
        long long total = 0;
        for (const Ref<Counter>& c : counters) total += c->calls;
        return total;
    }
    void Send(int from) {
        On(from, [&] {
            views[static_cast<size_t>(from)]->RPC(HIT, RpcTarget::OTHERS, 7, std::string("rifle"),
                                                  Vector3(1, 2, 3));
        });
    }
};

// Every device sends `calls` remote calls to the others each frame; one iteration is one frame.
void BM_RoomRpcThroughput(benchmark::State& state) {
    const int calls = static_cast<int>(state.range(0));
    Room room(0);
    const long long before = room.Delivered();
    for (auto _ : state) {
        for (int i = 0; i < DEVICES; ++i) {
            for (int k = 0; k < calls; ++k) room.Send(i);
        }
        room.simulation.Step();
    }
    room.simulation.RunFrames(2);
    const long long delivered = room.Delivered() - before;
    state.counters["delivered_per_s"] =
        benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kIsRate);
    state.counters["sent_per_frame"] = DEVICES * calls;
    state.SetItemsProcessed(delivered);
}
BENCHMARK(BM_RoomRpcThroughput)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// One call from device 0, stepped until the other nine have run it: wall time per call and, as counters,
// the frames it took at the service's latency setting.
void BM_RoomRpcLatency(benchmark::State& state) {
    const int latency = static_cast<int>(state.range(0));
    Room room(latency);
    long long frames = 0;
    long long sent = 0;
    for (auto _ : state) {
        const long long target = room.Delivered() + (DEVICES - 1);
        room.Send(0);
        ++sent;
        while (room.Delivered() < target) {
            room.simulation.Step();
            ++frames;
        }
    }
    state.counters["frames_to_all"] =
        sent > 0 ? static_cast<double>(frames) / static_cast<double>(sent) : 0.0;
    state.counters["latency_setting"] = latency;
}
BENCHMARK(BM_RoomRpcLatency)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
