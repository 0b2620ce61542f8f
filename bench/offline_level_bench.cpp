// One frame of a device playing the first single-player map with its full squads and spawners (soldiers
// walking, seeing, shooting and dying on the navigation mesh), beside its floor, the same map's frame with
// every soldier and spawner taken out. The player stands at its start; a soldier that dies is replaced by
// its spawner, so the count holds. Timed on the bench's frame timer (the thread's CPU clock).

#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/scenes/scene_fixture.h"
#include "platform/agents/agent_base.h"
#include "platform/agents/agent_spawner.h"
#include "platform/device/device.h"
#include "platform/device/simulation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "scenes/offline_level.h"
#include "shell/scene_names.h"
#include "timed_frame.h"

namespace {

constexpr int SETTLE_FRAMES = 120;  // the squads have spotted the player and are on their way

void RunMap(benchmark::State& state, bool withSoldiers) {
    Simulation simulation;
    Device& device = simulation.AddDevice(GameDeviceSettings("offline-bench"));
    {
        DeviceScope scope(device);
        device.GetWorld().Scenes().LoadScene(SceneNames::OFFLINE_MAPS[0]);
        device.RunFrames(2);
        // The player does not die, so the frame is the fight, not the respawn.
        if (auto* health = GameObject::Find(offline_level::PLAYER)->GetComponent<hx_DamageHandler>())
            health->MaxHealth = health->CurrentHealth = 1e9f;
        if (!withSoldiers) {
            World& world = device.GetWorld();
            for (AgentSpawner* spawner : world.FindObjectsOfType<AgentSpawner>())
                world.DestroyImmediate(&spawner->GetGameObject());
            for (AgentBase* agent : std::vector<AgentBase*>(AgentBase::All()))
                world.DestroyImmediate(&agent->GetGameObject());
        }
        device.RunFrames(SETTLE_FRAMES);
    }
    long long tick = 0;
    for (auto _ : state) state.SetIterationTime(TimedFrame(simulation, 0, ++tick));
    DeviceScope scope(device);
    state.counters["soldiers"] = static_cast<double>(AgentBase::All().size());
}

void BM_OfflineMapFrameWithoutSoldiers(benchmark::State& state) {
    RunMap(state, false);
}
BENCHMARK(BM_OfflineMapFrameWithoutSoldiers)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OfflineMapFrameWithFullSquads(benchmark::State& state) {
    RunMap(state, true);
}
BENCHMARK(BM_OfflineMapFrameWithFullSquads)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
