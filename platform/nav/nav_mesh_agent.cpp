#include "platform/nav/nav_mesh_agent.h"

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/game_object.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_native.h"

namespace {
constexpr int MAX_PATH = 256;    // polygons a path may cross
constexpr int MAX_CORNERS = 16;  // corners read ahead for the distance left
// How far from the mesh an agent's transform or a destination may be and still find its point on it.
const Vector3 PLACE_EXTENTS(2.0f, 4.0f, 2.0f);
const Vector3 DESTINATION_EXTENTS(1.0f, 2.0f, 1.0f);
constexpr float MOVED_EPSILON =
    1e-3f;  // a transform this far from where the agent left it was moved by others
constexpr float TURN_SPEED_EPSILON = 0.01f;

Vector3 FromDetour(const float* v) {
    return Vector3(v[0], v[1], v[2]);
}
}  // namespace

struct NavMeshAgent::Path {
    dtPathCorridor corridor;
    uint64_t generation = 0;  // of the mesh it is placed on; 0: not placed
    Vector3 written{0.0f};    // the mesh point it last put its transform on
    Vector3 destination{0.0f};
};

NavMeshAgent::NavMeshAgent() : path(std::make_unique<Path>()) {
    path->corridor.init(MAX_PATH);
}

NavMeshAgent::~NavMeshAgent() = default;

NavMesh* NavMeshAgent::Mesh() const {
    return GetGameObject().OwnerDevice().RequiredPiece<NavMesh>();
}

void NavMeshAgent::Report(Fault fault, const std::string& message) {
    if ((reported & fault) != 0) return;
    reported |= fault;
    Debug::LogWarning("NavMeshAgent on '" + GetGameObject().GetName() + "': " + message);
}

void NavMeshAgent::OnEnable() {
    // Enabled again, it takes its place anew and has no path, as a fresh agent.
    path->generation = 0;
    hasPath = false;
    status = NavMeshPathStatus::PathInvalid;
    remaining = 0.0f;
}

bool NavMeshAgent::IsOnNavMesh() const {
    const NavMesh* mesh = GetGameObject().OwnerDevice().Piece<NavMesh>();
    return mesh != nullptr && mesh->HasMesh() && path->generation == mesh->Generation();
}

Vector3 NavMeshAgent::Destination() const {
    return hasPath ? path->destination : GetTransform().Position();
}

Vector3 NavMeshAgent::SteeringTarget() const {
    return hasPath ? steeringTarget : GetTransform().Position();
}

void NavMeshAgent::WriteTransform() {
    GetTransform().SetPosition(path->written + Vector3(0.0f, baseOffset, 0.0f));
}

bool NavMeshAgent::Place(NavMesh& mesh, const Vector3& position) {
    NavMesh::Native* n = mesh.Ready();
    Vector3 onMesh;
    const dtPolyRef ref = n != nullptr ? n->Nearest(position, PLACE_EXTENTS, onMesh) : 0;
    if (ref == 0) return false;
    const float at[3] = {onMesh.x, onMesh.y, onMesh.z};
    path->corridor.reset(ref, at);
    path->generation = mesh.Generation();
    path->written = onMesh;
    WriteTransform();
    return true;
}

bool NavMeshAgent::EnsurePlaced(NavMesh& mesh) {
    if (mesh.Ready() == nullptr) return false;  // the mesh says why, once
    const Vector3 at = GetTransform().Position() - Vector3(0.0f, baseOffset, 0.0f);
    const bool current = path->generation == mesh.Generation();
    if (current && glm::distance(at, path->written) <= MOVED_EPSILON) return true;
    // Not yet placed on this mesh, or moved by others: it stands where it was put and plans again from there.
    const bool replan = current && hasPath;
    if (!Place(mesh, at)) {
        path->generation = 0;
        hasPath = false;
        Report(NOT_ON_MESH, "it is not close enough to the navigation mesh at " + DescribePoint(at) +
                                " to walk it; it stays where it is.");
        return false;
    }
    if (replan && !Plan(mesh, path->destination)) hasPath = false;
    if (!current) hasPath = false;
    return true;
}

bool NavMeshAgent::Plan(NavMesh& mesh, const Vector3& target) {
    NavMesh::Native& n = *mesh.Ready();
    Vector3 end;
    const dtPolyRef endRef = n.Nearest(target, DESTINATION_EXTENTS, end);
    if (endRef == 0) {
        Report(DESTINATION_OFF_MESH, "the destination " + DescribePoint(target) +
                                         " is not on the navigation mesh; it keeps its path.");
        return false;
    }
    const Vector3 start = FromDetour(path->corridor.getPos());
    const float from[3] = {start.x, start.y, start.z};
    float to[3] = {end.x, end.y, end.z};
    dtPolyRef polys[MAX_PATH];
    int count = 0;
    if (dtStatusFailed(n.query->findPath(path->corridor.getFirstPoly(), endRef, from, to, &n.filter, polys,
                                         &count, MAX_PATH)) ||
        count == 0) {
        Report(DESTINATION_OFF_MESH,
               "no path leads to the destination " + DescribePoint(target) + "; it keeps its path.");
        return false;
    }
    status = NavMeshPathStatus::PathComplete;
    if (polys[count - 1] != endRef) {
        // Out of reach: the path ends at the reachable point nearest it.
        status = NavMeshPathStatus::PathPartial;
        n.query->closestPointOnPoly(polys[count - 1], to, to, nullptr);
    }
    path->corridor.setCorridor(to, polys, count);
    path->destination = FromDetour(to);
    hasPath = true;
    UpdateCorners(mesh);
    return true;
}

void NavMeshAgent::UpdateCorners(NavMesh& mesh) {
    NavMesh::Native& n = *mesh.Ready();
    float corners[MAX_CORNERS * 3];
    unsigned char flags[MAX_CORNERS];
    dtPolyRef polys[MAX_CORNERS];
    const int count =
        path->corridor.findCorners(corners, flags, polys, MAX_CORNERS, n.query.get(), &n.filter);
    Vector3 last = FromDetour(path->corridor.getPos());
    steeringTarget = count > 0 ? FromDetour(corners) : path->destination;
    remaining = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = FromDetour(corners + 3 * i);
        remaining += glm::distance(last, corner);
        last = corner;
    }
    // More corners than were read: the rest of the way counts as straight.
    if (count == MAX_CORNERS && (flags[count - 1] & DT_STRAIGHTPATH_END) == 0)
        remaining += glm::distance(last, path->destination);
}

bool NavMeshAgent::RefusedNonFinite(const Vector3& point, Fault fault, const char* call,
                                    const char* outcome) {
    if (IsFinite(point)) return false;
    Report(fault, std::string(call) + " was given the point " + DescribePoint(point) +
                      ", which is not finite; " + outcome + ".");
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (RefusedNonFinite(target, NON_FINITE_DESTINATION, "SetDestination", "it keeps its path")) return false;
    NavMesh* mesh = Mesh();
    return mesh != nullptr && EnsurePlaced(*mesh) && Plan(*mesh, target);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (RefusedNonFinite(position, NON_FINITE_WARP, "Warp", "it stays where it is")) return false;
    NavMesh* mesh = Mesh();
    if (mesh == nullptr || mesh->Ready() == nullptr) return false;
    if (!Place(*mesh, position)) {
        Report(WARP_OFF_MESH, "Warp to " + DescribePoint(position) +
                                  " is not close enough to the navigation mesh; it stays where it is.");
        return false;
    }
    ResetPath();
    velocity = Vector3(0.0f);
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath = false;
    status = NavMeshPathStatus::PathInvalid;
    remaining = 0.0f;
    if (path->generation != 0) {
        const float* at = path->corridor.getPos();
        path->corridor.reset(path->corridor.getFirstPoly(), at);
    }
}

void NavMeshAgent::Turn(float seconds) {
    const float planar = std::hypot(velocity.x, velocity.z);
    if (!updateRotation || planar < TURN_SPEED_EPSILON) return;
    Transform& t = GetTransform();
    const float yaw = EulerAngles(t.Rotation()).y;
    const float wanted = glm::degrees(std::atan2(velocity.x, velocity.z));
    const float turn =
        std::clamp(Mathf::DeltaAngle(yaw, wanted), -angularSpeed * seconds, angularSpeed * seconds);
    t.SetRotation(Euler(Vector3(0.0f, yaw + turn, 0.0f)));
}

void NavMeshAgent::Step(NavMesh& mesh, float seconds) {
    if (!EnsurePlaced(mesh)) return;
    NavMesh::Native& n = *mesh.Ready();
    if (!IsFinite(velocity)) {
        Report(NON_FINITE_VELOCITY, "its velocity was set to " + DescribePoint(velocity) +
                                        ", which is not finite; it was taken as zero.");
        velocity = Vector3(0.0f);
    }
    if (isStopped) {
        velocity = Vector3(0.0f);
        return;
    }
    const Vector3 position = FromDetour(path->corridor.getPos());
    Vector3 desired(0.0f);
    float room = INFINITY;  // how far it may go before it is where it should stop
    if (hasPath) {
        // The corners as the last move, plan or placing left them.
        room = remaining - stoppingDistance;
        const Vector3 towards = steeringTarget - position;
        if (room > 0.0f && glm::length(towards) > 0.0f) desired = glm::normalize(towards) * speed;
    }
    velocity = Mathf::MoveTowards(velocity, desired, acceleration * seconds);
    Vector3 step = velocity * seconds;
    if (room <= 0.0f) step = Vector3(0.0f);
    if (const float length = glm::length(step); length > room) step *= room / length;
    if (step == Vector3(0.0f)) {
        if (room <= 0.0f) velocity = Vector3(0.0f);
        return;
    }
    const Vector3 wanted = position + step;
    const float to[3] = {wanted.x, wanted.y, wanted.z};
    path->corridor.movePosition(to, n.query.get(), &n.filter);
    path->written = FromDetour(path->corridor.getPos());
    velocity = (path->written - position) / seconds;
    WriteTransform();
    Turn(seconds);
    if (hasPath) UpdateCorners(mesh);
}
