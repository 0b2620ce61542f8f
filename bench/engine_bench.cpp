// Frame cost of the engine stand-in and the cost of delivering a message by name.

#include <benchmark/benchmark.h>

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

}  // namespace
