// Frame cost of the engine stand-in, the cost of delivering a message by name and of the per-frame type
// lookups, each beside its floor.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/device/device.h"

namespace {

class Spinner : public Behaviour {
public:
    float angle = 0.0f;
    void Update() override { angle += Time::deltaTime(); }
    void Spin(float amount) { angle += amount; }
    const MessageTable& Messages() const override {
        static const MessageTable table(nullptr, {Handler("Spin", &Spinner::Spin)});
        return table;
    }
};

DeviceSettings BenchDevice() {
    DeviceSettings s;
    s.name = "bench";
    return s;
}

void FrameWithActiveBehaviours(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    device.Step();  // their Starts
    for (auto _ : state) device.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithActiveBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void SendMessageByName(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    auto target = GameObject::Create("target");
    for (int i = 0; i < 4; ++i) target->AddComponent<Spinner>();
    const Value amount(1.0f);
    for (auto _ : state) target->SendMessage("Spin", amount);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SendMessageByName);

// A behaviour with no per-frame callback of its own: it should cost a frame nothing.
class Idle : public Behaviour {};

class Marker : public Behaviour {};

void FrameWithIdleBehaviours(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("idle")->AddComponent<Idle>();
    device.Step();
    device.Step();
    for (auto _ : state) device.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithIdleBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Floor of a frame: the plain loop over as many objects doing nothing.
void FloorPlainLoop(benchmark::State& state) {
    std::vector<int> items(static_cast<size_t>(state.range(0)), 1);
    for (auto _ : state) {
        for (int& item : items) benchmark::DoNotOptimize(item);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FloorPlainLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The lookup a driver makes each frame: one marker among many objects with other components.
void FindObjectOfTypePerFrame(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("idle")->AddComponent<Idle>();
    GameObject::Create("marker")->AddComponent<Marker>();
    device.Step();
    World& world = device.GetWorld();
    for (auto _ : state) benchmark::DoNotOptimize(world.FindObjectOfType<Marker>());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindObjectOfTypePerFrame)->Arg(100)->Arg(1000);

void GetComponentPerFrame(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    auto object = GameObject::Create("player");
    for (int i = 0; i < 6; ++i) object->AddComponent<Idle>();
    object->AddComponent<Marker>();
    for (auto _ : state) benchmark::DoNotOptimize(object->GetComponent<Marker>());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetComponentPerFrame);

// Floor of both lookups: reading a pointer kept from an earlier lookup.
void FloorCachedPointerRead(benchmark::State& state) {
    Device device(BenchDevice());
    DeviceScope scope(device);
    Marker* kept = GameObject::Create("marker")->AddComponent<Marker>();
    Marker* const* slot = &kept;
    for (auto _ : state) {
        benchmark::DoNotOptimize(slot);
        benchmark::DoNotOptimize(*slot);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FloorCachedPointerRead);

}  // namespace
