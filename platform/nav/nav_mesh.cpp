#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_native.h"

namespace {
enum Cause : uint32_t { NO_MESH = 1, NON_FINITE_SAMPLE = 2 };
}  // namespace

NavMesh::NavMesh(World& owner) : world(owner) {
    enabledHook = world.onBehaviourEnabled.Add([this](Behaviour& b) { Enabled(b); });
    disabledHook = world.onBehaviourDisabled.Add([this](Behaviour& b) { Disabled(b); });
    animateHook = world.onAnimate.Add([this](double seconds) { StepAgents(seconds); });
    loadedHook = world.Scenes().sceneLoaded.Add([this](const Scene&, LoadSceneMode) {
        stale = true;
        if (!agents.empty()) Build();
    });
}

NavMesh::~NavMesh() = default;

NavMesh* NavMesh::Current() {
    return DevicePiece<NavMesh>();
}

NavMesh* NavMesh::AttachTo(DeviceContext& device) {
    World* world = device.EngineWorld();
    if (world == nullptr) {
        Debug::LogError("NavMesh.AttachTo: the device '" + device.Name() +
                        "' has no world to walk; none attached.");
        return nullptr;
    }
    return &device.Attach(std::make_shared<NavMesh>(*world));
}

bool NavMesh::Build() {
    return BuildFromTriangles(CollectStaticTriangles());
}

bool NavMesh::BuildFromTriangles(const NavMeshTriangles& geometry) {
    stale = false;
    ++generation;
    reported = 0;
    refusal.clear();
    native = BuildDetourMesh(geometry, settings, refusal);
    if (!native) {
        refusal = "level '" + world.Scenes().ActiveScene().name + "' has no navigation mesh: " + refusal;
        ReportOnce(NO_MESH, refusal + "; its agents stay still and samples find nothing.");
    }
    return native != nullptr;
}

NavMesh::Native* NavMesh::Ready() {
    if (stale) Build();
    if (!native)
        ReportOnce(NO_MESH, refusal.empty() ? "There is no navigation mesh: none was built yet."
                                            : refusal + "; its agents stay still and samples find nothing.");
    return native.get();
}

int NavMesh::PolygonCount() const {
    return native ? native->polygons : 0;
}

void NavMesh::ReportOnce(uint32_t cause, const std::string& message) {
    if ((reported & cause) != 0) return;
    reported |= cause;
    Debug::LogWarning(message);
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = NavMeshHit{};
    NavMesh* mesh = Current();
    return mesh != nullptr && mesh->Sample(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::Sample(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    if (!IsFinite(sourcePosition) || !std::isfinite(maxDistance) || maxDistance < 0.0f) {
        ReportOnce(NON_FINITE_SAMPLE, "NavMesh.SamplePosition was given the point " +
                                          DescribePoint(sourcePosition) + " and the distance " +
                                          std::to_string(maxDistance) +
                                          "; it needs a finite point and distance, and found nothing.");
        return false;
    }
    Native* n = Ready();
    if (n == nullptr || (areaMask & 1) == 0) return false;  // the mesh has the one walkable area
    Vector3 nearest;
    if (n->Nearest(sourcePosition, Vector3(maxDistance), nearest) == 0) return false;
    const float distance = glm::distance(nearest, sourcePosition);
    if (distance > maxDistance) return false;
    hit = NavMeshHit{nearest, distance, true};
    return true;
}

void NavMesh::Enabled(Behaviour& behaviour) {
    if (NavMeshAgent* agent = ComponentAs<NavMeshAgent>(behaviour)) agents.push_back(agent);
}

void NavMesh::Disabled(Behaviour& behaviour) {
    if (NavMeshAgent* agent = ComponentAs<NavMeshAgent>(behaviour)) std::erase(agents, agent);
}

void NavMesh::StepAgents(double deltaTime) {
    if (deltaTime <= 0.0 || agents.empty()) return;
    const float seconds = static_cast<float>(deltaTime);
    // An agent's step calls no game code, so the list stays as it is while it is walked.
    for (NavMeshAgent* agent : agents) agent->Step(*this, seconds);
}
