// A frame of a small level with 20 enemy agents (four squads of five, armed, a target tagged "Player" in
// sight of some), beside a frame of the same level and target without them: the floor.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/agents/agent_base.h"
#include "platform/agents/agent_gun.h"
#include "platform/agents/agent_health.h"
#include "platform/agents/formation_follower.h"
#include "platform/agents/squad_captain.h"
#include "platform/device/device.h"
#include "platform/engine/collider.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_hitscan_bullet.h"
#include "platform/fps/hx_shooter.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"

namespace {

// Builds one small level twice, with and without the agents, and times one device step per
// iteration in each, so the difference between the two results is what twenty agents add to a
// frame. Both benchmarks go through RunFrames, which makes the level and steps it untimed before
// measuring. The boxes, target and nav mesh are made in either case, and the squads come last.
// Objects are created on the current device, so the level holds a device scope for as long as it
// lives.
constexpr int SQUADS = 4;
constexpr int SQUAD_SIZE = 5;
constexpr int WARM_UP_FRAMES = 60;

void Box(const Vector3& center, const Vector3& size) {
    Ref<GameObject> object = GameObject::Create("Box");
    object->GetTransform().SetPosition(center);
    object->AddComponent<BoxCollider>(size);
}

// The gun is a child object, so its local offset puts it 1.6 m up and 0.7 m out from the soldier's
// root and it turns with the heading. AgentBase is added last, when the nav agent, health and gun
// are already in place.
AgentBase* Soldier(const Vector3& at, float heading) {
    Ref<GameObject> root = GameObject::Create("Soldier");
    root->GetTransform().SetPosition(at);
    root->GetTransform().SetRotation(Euler(Vector3(0.0f, heading, 0.0f)));
    root->AddComponent<NavMeshAgent>();
    root->AddComponent<AgentHealth>()->MaxHealth = 100.0f;
    GameObject& gun = *GameObject::Create("Gun");
    gun.GetTransform().SetParent(&root->GetTransform(), false);
    gun.GetTransform().localPosition = Vector3(0.0f, 1.6f, 0.7f);
    hx_Shooter* shooter = gun.AddComponent<hx_Shooter>();
    shooter->ProjectileTemplate = ObjectTemplate("AgentShot");
    shooter->FireRate = 0.25f;
    gun.AddComponent<AgentGun>();
    return root->AddComponent<AgentBase>();
}

// A 40 m floor with four walls, a target that does not die, and `withAgents` squads around it.
struct AgentsLevel {
    explicit AgentsLevel(bool withAgents)
        : device([] {
              DeviceSettings settings;
              settings.name = "bench-agents";
              auto templates = std::make_shared<TemplateRegistry>();
              templates->Add("AgentShot",
                             [](GameObject& root) { root.AddComponent<hx_HitscanBullet>()->Damage = 1.0f; });
              settings.templates = templates;
              return settings;
          }()),
          scope(device) {
        // The floor is 1 m thick and centred at -0.5, so its top lies at height 0, where the
        // soldiers and the target stand.
        Box(Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f));
        for (const float c : {-8.0f, 8.0f}) {
            Box(Vector3(c, 1.5f, 4.0f), Vector3(4.0f, 3.0f, 0.5f));
            Box(Vector3(4.0f, 1.5f, c), Vector3(0.5f, 3.0f, 4.0f));
        }
        Ref<GameObject> target = GameObject::Create("Target");
        target->SetTag(AgentBase::TARGET_TAG);
        GameObject& body = *GameObject::Create("TargetBody");
        body.GetTransform().SetParent(&target->GetTransform(), false);
        body.GetTransform().localPosition = Vector3(0.0f, 1.0f, 0.0f);
        body.AddComponent<BoxCollider>(Vector3(1.0f, 2.0f, 1.0f));
        target->AddComponent<hx_DamageHandler>()->MaxHealth = 1e9f;
        NavMesh::Current()->Build();
        // Leaving only after the nav mesh is built keeps the floor run's level the same but for
        // the squads.
        if (!withAgents) return;
        for (int s = 0; s < SQUADS; ++s) {
            const float x = s % 2 == 0 ? -14.0f : 14.0f, z = s < 2 ? -14.0f : 14.0f;
            AgentBase* captain = Soldier(Vector3(x, 0.0f, z), s % 2 == 0 ? 45.0f : 225.0f);
            SquadCaptain* squad = captain->GetGameObject().AddComponent<SquadCaptain>();
            std::vector<Ref<FormationFollower>> members;
            // Counts from 1 because the captain is the squad's first soldier: m = 1 to 4 gives x
            // offsets of -1.5, -0.5, 0.5 and 1.5, a row centred on the captain and 2 m lower in z.
            for (int m = 1; m < SQUAD_SIZE; ++m) {
                AgentBase* follower =
                    Soldier(Vector3(x + static_cast<float>(m) - 2.5f, 0.0f, z - 2.0f), 0.0f);
                members.emplace_back(follower->GetGameObject().AddComponent<FormationFollower>());
            }
            squad->SetSquad(members);
        }
    }
    // Must stay declared before the scope, which is built from it and has to be destroyed first.
    Device device;
    DeviceScope scope;
};

void RunFrames(benchmark::State& state, bool withAgents) {
    AgentsLevel level(withAgents);
    level.device.RunFrames(WARM_UP_FRAMES);
    for (auto _ : state) level.device.Step();
    // Counted once after the timed loop, so it shows the agents engaged at the last frame, not an
    // average.
    int engaged = 0;
    for (const AgentBase* agent : AgentBase::All()) engaged += agent->IsEngaged() ? 1 : 0;
    state.counters["agents"] = static_cast<double>(AgentBase::All().size());
    state.counters["engaged"] = engaged;
}

void BM_AgentsFrameTwentyAgents(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_AgentsFrameTwentyAgents)->Unit(benchmark::kMicrosecond);

void BM_AgentsFrameLevelWithoutAgents(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_AgentsFrameLevelWithoutAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
