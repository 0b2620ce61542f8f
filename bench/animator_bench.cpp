// A body's animator parameters for one frame: the fourteen sets a body animator makes (two damped floats,
// two floats, nine bools, an int), by name and by the ids a body animator takes when it wakes, beside their
// floor, the same fourteen values found by name in a sorted map and stored, which any lookup by name must
// pay. Measured with every value changing, as a running body's floats do, and with nothing changing, as a
// body standing still. Also the animation step of a body's animator with its fourteen parameters set and no
// trigger waiting, beside its floor, the step of an animator without parameters: a step that consumes no
// trigger costs the same however many parameters the animator has.

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/device/device.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace {

constexpr std::array<std::string_view, 14> NAMES = {
    "Forward",   "Strafe",      "Pitch",     "Yaw",         "IsGrounded", "IsMoving",       "IsCrouching",
    "IsRunning", "IsAttacking", "IsZooming", "IsReloading", "IsClimbing", "IsOutOfControl", "WeaponIndex"};
constexpr size_t FIRST_BOOL = 4;
constexpr size_t BOOLS = 9;

// The frame's values: the floats follow the frame number when `moving`, else they stay.
float Value(long long frame, bool moving, int k) {
    return moving ? static_cast<float>((frame + k) % 97) * 0.01f : 0.25f * static_cast<float>(k);
}
bool Flag(long long frame, bool moving, size_t k) {
    return moving && (frame + static_cast<long long>(k)) % 2 == 0;
}

// A body animator's sets for one frame, by name or by id.
template <typename Key>
void BodyFrame(Animator& animator, const std::array<Key, 14>& keys, long long frame, bool moving) {
    animator.SetFloat(keys[0], Value(frame, moving, 0), 0.1f, 1.0f / 60.0f);
    animator.SetFloat(keys[1], Value(frame, moving, 1), 0.1f, 1.0f / 60.0f);
    animator.SetFloat(keys[2], Value(frame, moving, 2));
    animator.SetFloat(keys[3], Value(frame, moving, 3));
    for (size_t k = 0; k < BOOLS; ++k) animator.SetBool(keys[FIRST_BOOL + k], Flag(frame, moving, k));
    animator.SetInteger(keys[13], 1);
}

// range(0): every value changing (1) or none (0); range(1): by id (1) or by name (0).
void BM_AnimatorBodyFrameOfSets(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    DeviceSettings settings;
    settings.name = "bench-animator";
    Device device(settings);
    DeviceScope scope(device);
    Animator* animator = GameObject::Create("Body")->AddComponent<Animator>();
    std::array<Animator::ParameterId, 14> ids;
    for (size_t k = 0; k < NAMES.size(); ++k) ids[k] = animator->IdOf(NAMES[k]);
    long long frame = 0;
    for (auto _ : state) {
        state.range(1) != 0 ? BodyFrame(*animator, ids, frame, moving)
                            : BodyFrame(*animator, NAMES, frame, moving);
        ++frame;
    }
    benchmark::DoNotOptimize(animator->GetFloat("Forward"));
    state.counters["recorded"] = static_cast<double>(animator->Changes().size());
}
BENCHMARK(BM_AnimatorBodyFrameOfSets)->ArgNames({"moving", "by_id"})->ArgsProduct({{1, 0}, {0, 1}});

// Floor: the fourteen values found by name in a sorted map and stored.
void BM_AnimatorFloorMapFindAndStore(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    std::map<std::string, float, std::less<>> values;
    for (std::string_view name : NAMES) values.emplace(std::string(name), 0.0f);
    const auto store = [&](std::string_view name, float value) { values.find(name)->second = value; };
    long long frame = 0;
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) store(NAMES[static_cast<size_t>(k)], Value(frame, moving, k));
        for (size_t k = 0; k < BOOLS; ++k) store(NAMES[FIRST_BOOL + k], Flag(frame, moving, k) ? 1.0f : 0.0f);
        store(NAMES[13], 1.0f);
        benchmark::ClobberMemory();
        ++frame;
    }
}
BENCHMARK(BM_AnimatorFloorMapFindAndStore)->ArgName("moving")->Arg(1)->Arg(0);

// The world's animation step over one animator (no states): with the body's fourteen parameters set (1) or
// none (0, the floor).
void BM_AnimatorStepWithoutTriggers(benchmark::State& state) {
    DeviceSettings settings;
    settings.name = "bench-animator-step";
    Device device(settings);
    DeviceScope scope(device);
    const Ref<GameObject> body = GameObject::Create("Body");
    Animator* animator = body->AddComponent<Animator>();
    World& world = body->OwnerWorld();
    if (state.range(0) != 0) BodyFrame(*animator, NAMES, 0, true);
    for (auto _ : state) world.onAnimate.Invoke(1.0 / 60.0);
    state.counters["fired"] = static_cast<double>(animator->FiredTriggers().size());
}
BENCHMARK(BM_AnimatorStepWithoutTriggers)->ArgName("parameters")->Arg(1)->Arg(0);

}  // namespace
