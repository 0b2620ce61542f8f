/*
 * Runs one agent as a state machine stepped from Update. A frame finds the target, lets a running
 * spell in cover finish, tests sight, and then takes cover, engages, walks to the last seen place
 * or goes idle. Sight and the search for cover share ClearSight. Attacking sets the navigation
 * agent's isStopped flag, so each branch that sends the agent somewhere clears it again. Dead is
 * final: Update returns at once in that state and a second Die does nothing. The enabled agents
 * and the hooks factory sit in a registry kept per device.
 */
#include "platform/agents/agent_base.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/agents/agent_gun.h"
#include "platform/agents/agent_sound.h"
#include "platform/agents/agent_spawner.h"
#include "platform/agents/formation_follower.h"
#include "platform/agents/squad_captain.h"
#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"

namespace {

struct Registry {
    std::vector<AgentBase*> agents;
    AgentBase::HooksFactory factory;
};

Registry& DeviceAgents() {
    static DeviceLocal<Registry> registry;
    return registry.Get();
}

// The sight ray starts this far along it, past the agent's own body.
constexpr float SIGHT_START = 0.6f;
// A chased target moves this far before the path to it is planned again.
constexpr float REPATH_DISTANCE = 0.5f;
// Cover is sought in these many directions around the agent.
constexpr int COVER_DIRECTIONS = 8;

Vector3 Flat(const Vector3& v) {
    return Vector3(v.x, 0.0f, v.z);
}

}  // namespace

const std::vector<AgentBase*>& AgentBase::All() {
    return DeviceAgents().agents;
}

void AgentBase::SetHooksFactory(HooksFactory factory) {
    DeviceAgents().factory = std::move(factory);
}

void AgentBase::Awake() {
    nav = GetComponent<NavMeshAgent>();
    gun = Ref<AgentGun>(GetComponentInChildren<AgentGun>(true));
    sound = Ref<AgentSound>(GetComponentInChildren<AgentSound>(true));
    if (nav == nullptr)
        Debug::LogError("AgentBase on '" + GetGameObject().GetName() +
                        "': no NavMeshAgent on its object; it stands still.");
    // Hooks set before the agent wakes win over the factory's. OnWake comes last, so it finds the
    // navigation agent, gun and sound already looked up.
    if (!hooks && DeviceAgents().factory) hooks = DeviceAgents().factory(*this);
    if (hooks) hooks->OnWake(*this);
}

void AgentBase::OnEnable() {
    DeviceAgents().agents.push_back(this);
}

void AgentBase::OnDisable() {
    std::vector<AgentBase*>& agents = DeviceAgents().agents;
    // Closes the gap without reordering, which keeps All() in the order of enabling.
    agents.erase(std::remove(agents.begin(), agents.end(), this), agents.end());
}

double AgentBase::Now() const {
    return GetGameObject().OwnerWorld().Clock().time;
}

bool AgentBase::IsEngaged() const {
    // Cover counts as engaged, so a formation follower does not call the agent out of it.
    return state == AgentState::Chase || state == AgentState::Attack || state == AgentState::Cover;
}

void AgentBase::SetState(AgentState next) {
    if (next == state) return;
    Debug::Log("AgentBase on '" + GetGameObject().GetName() +
               "': " + AGENT_STATE_NAMES[static_cast<size_t>(state)] + " -> " +
               AGENT_STATE_NAMES[static_cast<size_t>(next)]);
    state = next;
}

Transform* AgentBase::Target() {
    // The search by tag runs at most once per retargetInterval, and only while there is no target.
    // nextTargetLook starts at 0, so the first call looks at once.
    if (!target && Now() >= nextTargetLook) {
        nextTargetLook = Now() + retargetInterval;
        if (Ref<GameObject> tagged = GameObject::FindWithTag(TARGET_TAG))
            target = Ref<Transform>(&tagged->GetTransform());
    }
    return target.Get();
}

Vector3 AgentBase::Eye() const {
    return GetTransform().Position() + Vector3(0.0f, eyeHeight, 0.0f);
}

// The ray starts SIGHT_START along the way so that it does not hit the looker itself: over 3 m it
// skips the first fifth. Points closer than that count as clear.
bool AgentBase::ClearSight(const Vector3& from, const Vector3& to, const Transform& who) {
    const Vector3 ray = to - from;
    const float length = glm::length(ray);
    if (length <= SIGHT_START) return true;
    RaycastHit hit;
    if (!Physics::Linecast(from + ray * (SIGHT_START / length), to, hit, DEFAULT_RAYCAST_LAYERS,
                           QueryTriggers::Ignore))
        return true;
    const Transform* root = hit.Root();
    // Comparing hierarchy roots lets a hit on any part of the target, such as a limb's collider,
    // count as seeing it.
    return root != nullptr && root == &hx_Hierarchy::Root(const_cast<Transform&>(who));
}

bool AgentBase::Sees(const Transform& who) const {
    const Vector3 eye = Eye();
    // Both ends are raised by the same eyeHeight, so the distance below equals the one between the
    // two positions.
    const Vector3 aim = who.Position() + Vector3(0.0f, eyeHeight, 0.0f);
    const Vector3 toTarget = aim - eye;
    const float distance = glm::length(toTarget);
    if (distance > viewDistance) return false;
    if (distance < 1e-3f) return true;
    const Vector3 flat = Flat(toTarget);
    if (glm::length(flat) > 1e-3f) {
        const float cosine = glm::dot(glm::normalize(flat), glm::normalize(Flat(GetTransform().Forward())));
        // The cone is tested on the ground plane only, so a target higher or lower is not lost for
        // its height. With viewAngle 120 the half angle is 60 degrees, and a cosine below 0.5 is
        // outside.
        if (cosine < std::cos(glm::radians(viewAngle * 0.5f))) return false;
    }
    return ClearSight(eye, aim, who);
}

// Tries points 45 degrees apart on a circle, starting at world +z, and snaps each to the mesh
// within half the radius: 4 m for a radius of 8. Snapping makes the distances differ, hence the
// comparison for the nearest. `cover` is left untouched when nothing is found.
bool AgentBase::FindCover(const Transform& threat, Vector3& cover) const {
    const Vector3 from = GetTransform().Position();
    const Vector3 threatEye = threat.Position() + Vector3(0.0f, eyeHeight, 0.0f);
    bool found = false;
    float best = 0.0f;
    for (int k = 0; k < COVER_DIRECTIONS; ++k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / COVER_DIRECTIONS;
        const Vector3 candidate = from + Vector3(std::sin(angle), 0.0f, std::cos(angle)) * coverSearchRadius;
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(candidate, hit, coverSearchRadius * 0.5f)) continue;
        if (ClearSight(hit.position + Vector3(0.0f, eyeHeight, 0.0f), threatEye, threat)) continue;
        const float distance = glm::length(hit.position - from);
        if (!found || distance < best) {
            found = true;
            best = distance;
            cover = hit.position;
        }
    }
    return found;
}

void AgentBase::Face(const Vector3& point) {
    const Vector3 flat = Flat(point - GetTransform().Position());
    // Height is dropped so the agent stays upright; a point straight above or below gives no
    // heading and leaves the rotation alone.
    if (glm::length(flat) > 1e-3f) GetTransform().SetRotation(LookRotation(glm::normalize(flat)));
}

// Needs a non-null nav, which Update has checked. The old state decides both the spotted sound and
// the replanning, so both are worked out before SetState changes it.
void AgentBase::Engage(Transform& who) {
    const Vector3 at = who.Position();
    lastSeen = at;
    if (state != AgentState::Chase && state != AgentState::Attack && sound) sound->PlaySpotted();
    if (gun && glm::length(at - GetTransform().Position()) <= attackDistance) {
        SetState(AgentState::Attack);
        nav->isStopped = true;
        Face(at);
        gun->ShootAt(at + Vector3(0.0f, eyeHeight, 0.0f));
        return;
    }
    // A new path only when the target has moved on: planning one every frame would cost a crowd dearly.
    const bool replan = state != AgentState::Chase || glm::length(at - chaseGoal) > REPATH_DISTANCE;
    SetState(AgentState::Chase);
    nav->isStopped = false;
    if (replan && nav->SetDestination(at)) chaseGoal = at;
}

void AgentBase::Update() {
    if (IsDead() || nav == nullptr) return;
    Transform* who = Target();
    if (state == AgentState::Cover) {
        // Until the time is up the agent neither looks nor shoots. Afterwards it drops to Search
        // and goes on in the same frame, so a visible target is engaged at once.
        if (Now() < coverUntil) return;
        SetState(AgentState::Search);
    }
    const bool seen = who != nullptr && Sees(*who);
    hx_DamageHandler* health = GetComponent<hx_DamageHandler>();
    // coverUntil is 0 only until the first cover is taken and is not reset, so an agent takes
    // cover once in its life. When FindCover fails it stays 0, and the next frame that sees the
    // target tries again.
    if (seen && coverHealth > 0.0f && health != nullptr && health->CurrentHealth < coverHealth &&
        coverUntil == 0.0) {
        Vector3 cover;
        if (FindCover(*who, cover)) {
            SetState(AgentState::Cover);
            coverUntil = Now() + coverTime;
            nav->isStopped = false;
            nav->SetDestination(cover);
            return;
        }
    }
    if (seen) {
        Engage(*who);
        return;
    }
    if (state == AgentState::Chase || state == AgentState::Attack) {
        // Lost it: walk to where it was last seen, then stand.
        SetState(AgentState::Search);
        nav->isStopped = false;
        nav->SetDestination(lastSeen);
    } else if (state == AgentState::Search && nav->RemainingDistance() <= nav->stoppingDistance + 0.1f) {
        SetState(AgentState::Idle);
    }
}

// The sound component is left on, because Die plays the death clip after this.
void AgentBase::KillCustomBehaviours() {
    if (gun) gun->SetEnabled(false);
    for (FormationFollower* follower : GetGameObject().GetComponents<FormationFollower>())
        follower->SetEnabled(false);
    for (SquadCaptain* captain : GetGameObject().GetComponents<SquadCaptain>()) captain->SetEnabled(false);
}

// Dead is set before any hook or spawner step runs, so a Die called from one of them returns at
// once. The kill step is only for an agent that was enabled; the sound, the spawner step and the
// body do not depend on that.
void AgentBase::Die() {
    if (IsDead()) return;
    const bool wasEnabled = IsEnabled();
    SetState(AgentState::Dead);
    if (nav != nullptr) nav->isStopped = true;
    if (wasEnabled) {
        KillCustomBehaviours();
        if (hooks) hooks->OnKilled(*this);
    }
    if (sound) sound->PlayDeath();
    if (spawned && spawner) {
        spawner->AgentDied(*this);
        if (hooks) hooks->OnSpawnedAgentDied(*this);
    }
    World& world = GetGameObject().OwnerWorld();
    if (deadBody) {
        body = deadBody.Instantiate(GetTransform().Position(), GetTransform().Rotation());
        if (body) world.Destroy(body.Get(), bodyRemoveDelay);
    }
    // Comes last, since the steps above still use the agent's transform, hooks and spawner handle.
    world.Destroy(&GetGameObject());
}
