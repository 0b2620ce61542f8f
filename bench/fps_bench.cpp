// One frame of a device playing the first-person test level: one local player walking back and forth and
// holding the attack button, beside its floor, the bare engine frame of the same level without the player.
// The difference is what one first-person player costs a device each frame.

#include <benchmark/benchmark.h>

#include "fps_test_level.h"
#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_fp_weapon.h"

namespace {

constexpr int FRAMES_PER_LEG = 120;  // 2 s each way: the player never reaches a wall

// Floor: the level's frame with nothing walking in it.
void BM_FpsLevelFrame(benchmark::State& state) {
    Device device(fps_test_level::Settings("fps-bench"));
    DeviceScope scope(device);
    fps_test_level::Build(false, nullptr);
    device.Step();
    for (auto _ : state) device.Step();
}
BENCHMARK(BM_FpsLevelFrame);

void BM_FpsLevelFrameWithOnePlayerWalkingAndFiring(benchmark::State& state) {
    Device device(fps_test_level::Settings("fps-bench"));
    DeviceScope scope(device);
    hx_FPPlayerEventHandler* player = nullptr;
    const fps_test_level::Level level = fps_test_level::Build(true, &player);
    // Clips enough for every iteration, so the pistol keeps firing at its rate (reloading every clip).
    player->GetComponentInChildren<hx_FPWeapon>(true)->Ammunition.Clips = 1 << 30;
    level.rig->PressButton("Attack");
    device.Step();
    int frame = 0;
    for (auto _ : state) {
        if (frame % FRAMES_PER_LEG == 0)
            level.rig->SetAxis("Vertical", (frame / FRAMES_PER_LEG) % 2 == 0 ? 1.0f : -1.0f);
        device.Step();
        ++frame;
    }
    if (!player->Attack.Active() || player->CurrentWeaponIndex.Get() != 1)
        state.SkipWithError("the player was not firing its pistol");
}
BENCHMARK(BM_FpsLevelFrameWithOnePlayerWalkingAndFiring);

}  // namespace
