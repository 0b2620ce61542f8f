// One frame of a device playing the weapon pack's practice level: the rig walking back and forth with the
// fire button held, beside its floor, the same level's frame with the rig taken out. The difference is what
// the pack's rig (and, once its weapons are in their slots, its firing) costs a device each frame.

#include <benchmark/benchmark.h>

#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"
#include "scenes/game_scenes.h"
#include "scenes/pack_level.h"

namespace {

constexpr int FRAMES_PER_LEG = 90;  // 1.5 s each way: the rig stays clear of the targets and the ladder

DeviceSettings PackSettings() {
    DeviceSettings settings;
    settings.name = "pack-bench";
    settings.scenes = MakeGameScenes();
    settings.templates = MakeGameTemplates();
    settings.componentTypes = MakeGameComponentTypes();
    return settings;
}

// Loads the level and lets the rig settle on the floor.
void LoadLevel(Device& device) {
    device.GetWorld().Scenes().LoadScene(pack_level::SCENE);
    device.RunFrames(30);
}

// Floor: the level's frame without the rig.
void BM_PackLevelFrame(benchmark::State& state) {
    Device device(PackSettings());
    DeviceScope scope(device);
    LoadLevel(device);
    device.GetWorld().DestroyImmediate(GameObject::Find(pack_level::RIG).Get());
    device.Step();
    for (auto _ : state) device.Step();
}
BENCHMARK(BM_PackLevelFrame);

void BM_PackLevelFrameWithTheRigWalkingAndFiring(benchmark::State& state) {
    Device device(PackSettings());
    DeviceScope scope(device);
    LoadLevel(device);
    auto* input = GameObject::Find(pack_level::TOUCH_RIG)->GetComponent<InputRig>();
    input->PressButton("Fire1");
    int frame = 0;
    for (auto _ : state) {
        if (frame % FRAMES_PER_LEG == 0)
            input->SetAxis("Vertical", (frame / FRAMES_PER_LEG) % 2 == 0 ? 1.0f : -1.0f);
        device.Step();
        ++frame;
    }
    if (!GameObject::Find(pack_level::RIG)) state.SkipWithError("the rig is gone");
}
BENCHMARK(BM_PackLevelFrameWithTheRigWalkingAndFiring);

}  // namespace
