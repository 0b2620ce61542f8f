// A body's animator parameters for one frame: the fourteen sets a body animator makes (two damped floats,
// two floats, nine bools, an int), beside their floor, the same fourteen values found by name in a sorted
// map and stored, which any lookup by name must pay. Measured twice: with every value changing, as a
// running body's floats do, and with nothing changing, as a body standing still.

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/device/device.h"
#include "platform/engine/animator.h"

namespace {

constexpr std::array<std::string_view, 9> BOOLS = {"IsGrounded",  "IsMoving",    "IsCrouching",
                                                   "IsRunning",   "IsAttacking", "IsZooming",
                                                   "IsReloading", "IsClimbing",  "IsOutOfControl"};

// The frame's values: the floats follow the frame number when `moving`, else they stay.
float Value(long long frame, bool moving, int k) {
    return moving ? static_cast<float>((frame + k) % 97) * 0.01f : 0.25f * static_cast<float>(k);
}

void BM_AnimatorBodyFrameOfSets(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    DeviceSettings settings;
    settings.name = "bench-animator";
    Device device(settings);
    DeviceScope scope(device);
    Animator* animator = GameObject::Create("Body")->AddComponent<Animator>();
    long long frame = 0;
    for (auto _ : state) {
        animator->SetFloat("Forward", Value(frame, moving, 0), 0.1f, 1.0f / 60.0f);
        animator->SetFloat("Strafe", Value(frame, moving, 1), 0.1f, 1.0f / 60.0f);
        animator->SetFloat("Pitch", Value(frame, moving, 2));
        animator->SetFloat("Yaw", Value(frame, moving, 3));
        for (size_t k = 0; k < BOOLS.size(); ++k) animator->SetBool(BOOLS[k], moving && (frame + k) % 2 == 0);
        animator->SetInteger("WeaponIndex", 1);
        ++frame;
    }
    benchmark::DoNotOptimize(animator->GetFloat("Forward"));
    state.counters["recorded"] = static_cast<double>(animator->Changes().size());
}
BENCHMARK(BM_AnimatorBodyFrameOfSets)->ArgName("moving")->Arg(1)->Arg(0);

// Floor: the fourteen values found by name in a sorted map and stored.
void BM_AnimatorFloorMapFindAndStore(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    std::map<std::string, float, std::less<>> values;
    for (std::string_view name : {"Forward", "Strafe", "Pitch", "Yaw", "WeaponIndex"})
        values.emplace(std::string(name), 0.0f);
    for (std::string_view name : BOOLS) values.emplace(std::string(name), 0.0f);
    const auto store = [&](std::string_view name, float value) { values.find(name)->second = value; };
    long long frame = 0;
    for (auto _ : state) {
        store("Forward", Value(frame, moving, 0));
        store("Strafe", Value(frame, moving, 1));
        store("Pitch", Value(frame, moving, 2));
        store("Yaw", Value(frame, moving, 3));
        for (size_t k = 0; k < BOOLS.size(); ++k)
            store(BOOLS[k], moving && (frame + k) % 2 == 0 ? 1.0f : 0.0f);
        store("WeaponIndex", 1.0f);
        benchmark::ClobberMemory();
        ++frame;
    }
}
BENCHMARK(BM_AnimatorFloorMapFindAndStore)->ArgName("moving")->Arg(1)->Arg(0);

}  // namespace
