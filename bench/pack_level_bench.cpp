// One frame of a device playing the weapon pack's practice level: the rig walking back and forth firing its
// first weapon (shots, casings, marks, reloads), beside its floor, the same level's frame with the rig taken
// out. The difference is what the pack's rig and its firing cost a device each frame. And the level's
// navigation mesh built from its colliders (yard, corridor, rooms, pillars, crates, the shut door) beside its
// floor, the Recast and Detour calls alone on the triangles already gathered.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "combat/weaponpack/weaponselector.h"
#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/touch/input_rig.h"
#include "scenes/game_scenes.h"
#include "scenes/pack_level.h"

namespace {

constexpr int FRAMES_PER_LEG = 90;  // 1.5 s each way: the rig stays clear of the targets and the ladder
constexpr int TOP_UP = 100;         // rounds handed to the weapon each leg, so it never runs dry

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
    auto* selector = GameObject::Find(pack_level::RIG)->GetComponent<weaponselector>();
    // Fire held from here; the frames are counted from the first shot on.
    input->PressButton("Fire1");
    bool fired = false;
    for (int settle = 0; settle < 5 * 60 && !fired; ++settle) {
        const int before = selector->currentammo;
        device.Step();
        fired = selector->currentammo < before;
    }
    if (!fired) state.SkipWithError("the rig never fired");
    int frame = 0;
    int shots = 0;
    int magazine = selector->currentammo;
    for (auto _ : state) {
        if (frame % FRAMES_PER_LEG == 0) {
            input->SetAxis("Vertical", (frame / FRAMES_PER_LEG) % 2 == 0 ? 1.0f : -1.0f);
            selector->PickAmmo(selector->currentWeapon, TOP_UP);
        }
        device.Step();
        if (selector->currentammo < magazine) shots += magazine - selector->currentammo;
        magazine = selector->currentammo;
        ++frame;
    }
    if (!GameObject::Find(pack_level::RIG)) state.SkipWithError("the rig is gone");
    state.counters["shots per frame"] = benchmark::Counter(static_cast<double>(shots) / std::max(frame, 1));
}
BENCHMARK(BM_PackLevelFrameWithTheRigWalkingAndFiring);

void BM_PackLevelNavMeshBuild(benchmark::State& state) {
    Device device(PackSettings());
    DeviceScope scope(device);
    LoadLevel(device);
    NavMesh& mesh = *NavMesh::Current();
    for (auto _ : state) benchmark::DoNotOptimize(mesh.Build());
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_PackLevelNavMeshBuild)->Unit(benchmark::kMillisecond);

// Floor: the same mesh from the level's triangles already gathered.
void BM_PackLevelNavMeshBuildFloorRecastDetour(benchmark::State& state) {
    Device device(PackSettings());
    DeviceScope scope(device);
    LoadLevel(device);
    NavMesh& mesh = *NavMesh::Current();
    const NavMeshTriangles triangles = mesh.CollectStaticTriangles();
    for (auto _ : state) benchmark::DoNotOptimize(mesh.BuildFromTriangles(triangles));
    state.counters["triangles"] = static_cast<double>(triangles.TriangleCount());
}
BENCHMARK(BM_PackLevelNavMeshBuildFloorRecastDetour)->Unit(benchmark::kMillisecond);

}  // namespace
