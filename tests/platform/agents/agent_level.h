#pragma once
// A small fixed level for the agent tests: the navigation tests' floor and walls, a target tagged "Player"
// with a framework damage handler and a recorder of the damage messages it is sent, and soldiers built as
// a level would build them (navigation agent, health, mind, and a gun child that fires hit-scan shots).

#include <memory>
#include <string>
#include <vector>

#include "../fps/weapon_fixture.h"
#include "../nav/nav_level.h"
#include "platform/agents/agent_base.h"
#include "platform/agents/agent_gun.h"
#include "platform/agents/agent_health.h"
#include "platform/agents/agent_hooks.h"
#include "platform/agents/agent_sound.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_hitscan_bullet.h"
#include "platform/fps/hx_shooter.h"

namespace agent_test {

constexpr float SHOT_DAMAGE = 10.0f;

// Counts what the game's hooks are given.
struct HookCounts {
    int wakes = 0;
    int kills = 0;
    int spawnedDeaths = 0;
};

class CountingHooks : public AgentHooks {
public:
    explicit CountingHooks(HookCounts* sink) : counts(sink) {}
    void OnWake(AgentBase& /*agent*/) override { ++counts->wakes; }
    void OnKilled(AgentBase& /*agent*/) override { ++counts->kills; }
    void OnSpawnedAgentDied(AgentBase& /*agent*/) override { ++counts->spawnedDeaths; }

private:
    HookCounts* counts;
};

class AgentTest : public NavTest {
protected:
    AgentTest() {
        templates->Add("AgentShot", [](GameObject& root) {
            hx_HitscanBullet* bullet = root.AddComponent<hx_HitscanBullet>();
            bullet->Damage = SHOT_DAMAGE;
        });
        templates->Add("Body", [](GameObject& root) { root.SetTag("Body"); });
        Floor(20.0f);
    }

    struct Target {
        GameObject* object;
        hx_DamageHandler* health;
        weapon_test::DamageTarget* messages;
    };
    // A 1 x 2 x 1 box standing on the floor at `at`, tagged "Player", with 100 health.
    Target PlaceTarget(const Vector3& at) {
        Ref<GameObject> object = GameObject::Create("Target");
        object->SetTag(AgentBase::TARGET_TAG);
        object->GetTransform().SetPosition(at);
        GameObject& box = *GameObject::Create("TargetBox");
        box.GetTransform().SetParent(&object->GetTransform(), false);
        box.GetTransform().localPosition = Vector3(0.0f, 1.0f, 0.0f);
        box.AddComponent<BoxCollider>(Vector3(1.0f, 2.0f, 1.0f));
        hx_DamageHandler* health = object->AddComponent<hx_DamageHandler>();
        health->MaxHealth = 100.0f;
        health->CurrentHealth = 100.0f;
        return {object.Get(), health, object->AddComponent<weapon_test::DamageTarget>()};
    }

    // A soldier at `at` facing `heading` degrees about the up axis, with a gun when `armed`.
    AgentBase* Soldier(const std::string& name, const Vector3& at, float heading = 0.0f, bool armed = true,
                       std::unique_ptr<AgentHooks> hooks = nullptr, bool voiced = false) {
        Ref<GameObject> object = GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        object->GetTransform().SetRotation(Euler(Vector3(0.0f, heading, 0.0f)));
        BuildSoldier(*object, armed, voiced);
        AgentBase* agent = object->GetComponent<AgentBase>();
        if (hooks) agent->hooks = std::move(hooks);
        return agent;
    }

    // With `voiced`, an audio source on the soldier and on its gun, and a voice that says "spotted".
    static void BuildSoldier(GameObject& root, bool armed, bool voiced = false) {
        root.AddComponent<NavMeshAgent>();
        AgentHealth* health = root.AddComponent<AgentHealth>();
        health->MaxHealth = 100.0f;
        health->CurrentHealth = 100.0f;
        if (armed) {
            GameObject& gun = *GameObject::Create("Gun");
            gun.GetTransform().SetParent(&root.GetTransform(), false);
            gun.GetTransform().localPosition = Vector3(0.0f, 1.6f, 0.7f);
            hx_Shooter* shooter = gun.AddComponent<hx_Shooter>();
            shooter->ProjectileTemplate = ObjectTemplate("AgentShot");
            shooter->FireRate = 0.25f;
            AgentGun* agentGun = gun.AddComponent<AgentGun>();
            if (voiced) {
                gun.AddComponent<AudioSource>();
                agentGun->shotSound = root.OwnerWorld().Assets().Create<AudioClip>("shot");
            }
        }
        if (voiced) {
            root.AddComponent<AudioSource>();
            root.AddComponent<AgentSound>()->spottedClips = {
                root.OwnerWorld().Assets().Create<AudioClip>("spotted")};
        }
        root.AddComponent<AgentBase>();
    }

    // Runs the level, its mesh built from what stands on it first (a loaded level builds it as it loads).
    void Run(double seconds) {
        if (!mesh().HasMesh()) {
            ASSERT_TRUE(mesh().Build());
        }
        device.RunFor(seconds);
    }
};

}  // namespace agent_test
