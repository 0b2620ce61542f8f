#pragma once
// An enemy soldier's mind, on its navigation agent: it looks for the object tagged "Player" inside its view
// cone and along a clear sight ray, chases it, stops to shoot it through its gun within range, runs to cover
// (a mesh point out of the target's sight) when its health falls below `coverHealth`, and walks to where it
// last saw a target it lost. Its health is the framework damage handler beside it (AgentHealth), whose death
// calls Die: the kill step with the game's hooks, the spawner's agent-died step, the body left for
// `bodyRemoveDelay` and the agent removed at once. Everything runs on the world's simulated time.

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/agents/agent_hooks.h"
#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"

class AgentGun;
class AgentSound;
class AgentSpawner;
class NavMeshAgent;
class Transform;

enum class AgentState { Idle, Chase, Attack, Cover, Search, Dead, Count };
constexpr const char* AGENT_STATE_NAMES[] = {"Idle", "Chase", "Attack", "Cover", "Search", "Dead"};
static_assert(std::size(AGENT_STATE_NAMES) == static_cast<size_t>(AgentState::Count));

class AgentBase : public Behaviour {
public:
    using HooksFactory = std::function<std::unique_ptr<AgentHooks>(AgentBase& agent)>;
    static constexpr const char* TARGET_TAG = "Player";

    float viewDistance = 30.0f;         // metres it sees
    float viewAngle = 120.0f;           // degrees, the whole cone around its forward axis
    float eyeHeight = 1.6f;             // its eyes, and a target's chest less a little, above the feet
    float attackDistance = 15.0f;       // it stops and shoots within this
    float coverHealth = 0.0f;           // health below which it takes cover (0: never)
    float coverSearchRadius = 8.0f;     // how far it looks for cover
    float coverTime = 3.0f;             // seconds it stays in cover before fighting again
    float retargetInterval = 1.0f;      // seconds between looks for a missing target
    float bodyRemoveDelay = 5.0f;       // seconds the body stays
    ObjectTemplate deadBody;            // left where it dies; none: nothing stays
    bool spawned = false;               // a spawner made it
    Ref<AgentSpawner> spawner;          // the spawner that made it
    Ref<Transform> target;              // whom it fights; the object tagged "Player" when empty
    std::unique_ptr<AgentHooks> hooks;  // the game's steps; from the device's factory when none is set

    // The enabled agents of the current device, in the order they were enabled.
    static const std::vector<AgentBase*>& All();
    // Gives every agent that wakes on the current device without hooks its hooks.
    static void SetHooksFactory(HooksFactory factory);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Whether it sees `who`: within reach, inside the cone and with nothing else on the sight ray.
    bool Sees(const Transform& who) const;
    // The nearest of the mesh points around it, `coverSearchRadius` away, that `threat` cannot see; false
    // when there is none.
    bool FindCover(const Transform& threat, Vector3& cover) const;
    // The death step (AgentHealth calls it once the health is gone). Runs once.
    void Die();

    AgentState State() const { return state; }
    bool IsDead() const { return state == AgentState::Dead; }
    // Fighting a target it saw (not idle, searching nor dead): squads leave it to its own devices then.
    bool IsEngaged() const;
    NavMeshAgent* Nav() const { return nav; }
    Ref<GameObject> Body() const { return body; }

private:
    // Whether nothing but `who` (or nothing at all) stands between the two points.
    static bool ClearSight(const Vector3& from, const Vector3& to, const Transform& who);
    void SetState(AgentState next);
    double Now() const;
    Transform* Target();
    Vector3 Eye() const;
    void Face(const Vector3& point);
    void Engage(Transform& who);
    // Turns off the gun, the sound and the squad parts, so a dying agent does nothing more.
    void KillCustomBehaviours();

    AgentState state = AgentState::Idle;
    NavMeshAgent* nav = nullptr;  // on its own object
    Ref<AgentGun> gun;            // on its object or a child; may be none
    Ref<AgentSound> sound;        // may be none
    Vector3 lastSeen{0.0f};
    Vector3 chaseGoal{0.0f};  // where the chase path was last planned to
    double coverUntil = 0.0;  // game time
    double nextTargetLook = 0.0;
    Ref<GameObject> body;
};
