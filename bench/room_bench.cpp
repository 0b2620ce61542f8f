// Remote calls through the in-process room service with 10 devices in one room: how many calls a second
// the service and the clients carry (encoding, relaying, checked decoding and delivery to the handler),
// and how long one call takes from the send until every other device has run it. Beside them, the floor:
// plain msgpack packing and unpacking of a message like the one a receiver gets, so each run gives a ratio.
#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/device/simulation.h"
#include "platform/engine/game_object.h"
#include "platform/net/shared_parse.h"
#include "platform/room/room_client.h"
#include "platform/room/room_protocol.h"

namespace {
constexpr int DEVICES = 10;
constexpr int VIEW_ID = 5;

constexpr RemoteCall<int, std::string, Vector3> HIT{"Hit"};

class Counter : public WithMessages<Counter, Behaviour> {
public:
    long long calls = 0;
    void Hit(int, const std::string&, const Vector3&, const MessageInfo&) { ++calls; }
    static MessageHandlers Handlers() { return {Handler(HIT, &Counter::Hit).From(RemoteSender::ANYONE)}; }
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
    state.counters["per_delivery"] = benchmark::Counter(
        static_cast<double>(delivered), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_device_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * DEVICES,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(delivered);
}
BENCHMARK(BM_RoomRpcThroughput)->Arg(0)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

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

// The floors: msgpack-cxx packs a call as a receiver gets it (operation, sender, view, method, sent time and
// the arguments 7, "rifle" and a vector of three floats) and unpacks it again, into msgpack's own object tree
// ("objects", the vector as a 12-byte extension) or on into typed values as a receiver uses them ("typed",
// msgpack's tuple adaptors, the vector as an array of three floats).
void BM_RoomRpcFloorMsgpackObjects(benchmark::State& state) {
    const float vector[3] = {1, 2, 3};
    for (auto _ : state) {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> packer(&buffer);
        packer.pack_array(6);
        packer.pack_int(24);
        packer.pack_int(2);
        packer.pack_int(VIEW_ID);
        packer.pack(std::string_view("Hit"));
        packer.pack_double(12.5);
        packer.pack_array(3);
        packer.pack_int(7);
        packer.pack(std::string_view("rifle"));
        packer.pack_ext(sizeof vector, 2);
        packer.pack_ext_body(reinterpret_cast<const char*>(vector), sizeof vector);
        msgpack::object_handle handle = msgpack::unpack(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(handle.get().via.array.ptr);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoomRpcFloorMsgpackObjects);

void BM_RoomRpcFloorMsgpackTyped(benchmark::State& state) {
    using Args = std::tuple<int, std::string, std::array<float, 3>>;
    using Call = std::tuple<int, int, int, std::string, double, Args>;
    const Call sent{24, 2, VIEW_ID, "Hit", 12.5, Args{7, "rifle", {1, 2, 3}}};
    for (auto _ : state) {
        msgpack::sbuffer buffer;
        msgpack::pack(buffer, sent);
        msgpack::object_handle handle = msgpack::unpack(buffer.data(), buffer.size());
        Call received = handle.get().as<Call>();
        benchmark::DoNotOptimize(received);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoomRpcFloorMsgpackTyped);

// One remote call the service relays to RECEIVERS in-process devices, read by each as far as its fields:
// every receiver parsing the shared bytes itself (range 0, as before) or the receivers sharing one parse
// (range 1). The floor: msgpack-cxx's plain unpack of the same bytes once per receiver.
constexpr int RECEIVERS = 9;

std::shared_ptr<const Bytes> RelayedCall() {
    std::string why;
    const std::optional<Bytes> request = RoomProtocol::Write(
        RpcRequest{VIEW_ID, "Hit", RpcTarget::OTHERS, 0, 12.5,
                   WireValues{{Value(7), Value(std::string("rifle")), Value(Vector3(1, 2, 3))}, nullptr}},
        why);
    return std::make_shared<const Bytes>(RoomProtocol::Relay(RoomOp::RPC_CALL, 2, *request));
}

void BM_RoomBroadcastReadByNineReceivers(benchmark::State& state) {
    const bool shared = state.range(0) == 1;
    std::vector<msgpack::zone> zones(RECEIVERS);
    std::string error;
    for (auto _ : state) {
        const std::shared_ptr<const Bytes> bytes = RelayedCall();
        SharedParse parses;
        for (int r = 0; r < RECEIVERS; ++r) {
            const std::optional<RoomPacket> packet =
                shared ? RoomProtocol::Parse(bytes, parses, error)
                       : RoomProtocol::Parse(*bytes, zones[static_cast<size_t>(r)], error);
            const std::optional<RpcCallEvent> call = RoomProtocol::Read<RpcCallEvent>(*packet);
            benchmark::DoNotOptimize(call->request.view);
        }
    }
    state.SetItemsProcessed(state.iterations() * RECEIVERS);
}
BENCHMARK(BM_RoomBroadcastReadByNineReceivers)->ArgName("shared")->Arg(0)->Arg(1);

void BM_RoomBroadcastFloorMsgpackUnpackPerReceiver(benchmark::State& state) {
    for (auto _ : state) {
        const std::shared_ptr<const Bytes> bytes = RelayedCall();
        for (int r = 0; r < RECEIVERS; ++r) {
            msgpack::object_handle handle =
                msgpack::unpack(reinterpret_cast<const char*>(bytes->data()), bytes->size());
            benchmark::DoNotOptimize(handle.get().via.array.ptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * RECEIVERS);
}
BENCHMARK(BM_RoomBroadcastFloorMsgpackUnpackPerReceiver);

}  // namespace
