#pragma once
// A body that walks the device's navigation mesh. Given a destination it asks Detour for the path there and,
// at each step of its mesh (see NavMesh), steers towards the path's next corner at up to `speed`, changing
// its velocity by at most `acceleration` a second, and moves along the mesh's surface, so it never leaves the
// floor nor passes through what the mesh was cut around. It stops `stoppingDistance` short of the
// destination, turns to face where it moves when `updateRotation` is set, and places its transform
// `baseOffset` above the mesh.
//
// It takes its place on the mesh at the point nearest its transform when it first needs one (after it is
// enabled, after a new mesh is built, after something else moved its transform). A destination or a point
// that is not finite, a destination with no mesh point near it and an agent with no mesh near it are refused
// with a log line, once per cause and agent.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"

class NavMesh;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid, Count };
constexpr const char* NAV_MESH_PATH_STATUS_NAMES[] = {"PathComplete", "PathPartial", "PathInvalid"};
static_assert(std::size(NAV_MESH_PATH_STATUS_NAMES) == static_cast<size_t>(NavMeshPathStatus::Count));

class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;             // metres per second at most
    float angularSpeed = 120.0f;    // degrees per second it turns towards its motion
    float acceleration = 8.0f;      // metres per second squared
    float stoppingDistance = 0.0f;  // it stops this far from its destination
    float baseOffset = 0.0f;        // its transform stands this far above the mesh
    bool updateRotation = true;     // it turns its transform towards its motion
    bool isStopped = false;         // it stands still (its path kept) until this is cleared
    Vector3 velocity{0.0f};         // set to move it so from its next step on (a root-motion pass does)

    // Plans the way to the mesh point nearest `target`; false (and a log line, once) when the target is not
    // finite, no mesh point is near it or the agent is not on a mesh. A target it cannot wholly reach gives
    // the path to the reachable point nearest it (PathPartial).
    bool SetDestination(const Vector3& target);
    // Where the path leads (the mesh point chosen for the destination); the agent's position without one.
    Vector3 Destination() const;
    bool HasPath() const { return hasPath; }
    NavMeshPathStatus PathStatus() const { return status; }
    // Along the path's corners from the agent to its end; 0 without a path.
    float RemainingDistance() const { return remaining; }
    // The next corner it heads for; its position without a path.
    Vector3 SteeringTarget() const;
    // Puts the agent at the mesh point nearest `position` at once, dropping its path; false (and a log line,
    // once) when the point is not finite or no mesh point is near it.
    bool Warp(const Vector3& position);
    void ResetPath();
    bool IsOnNavMesh() const;

    void OnEnable() override;

    // Engine-internal: one step of `seconds` on its mesh.
    void Step(NavMesh& mesh, float seconds);

private:
    enum Fault : uint8_t {
        NON_FINITE_DESTINATION = 1,
        DESTINATION_OFF_MESH = 2,
        NOT_ON_MESH = 4,
        NON_FINITE_VELOCITY = 8,
        NON_FINITE_WARP = 16,
        WARP_OFF_MESH = 32,
    };
    struct Path;  // Detour's corridor and the agent's place in it

    NavMesh* Mesh() const;
    // Takes the mesh point nearest `position` as its place; false when none is near.
    bool Place(NavMesh& mesh, const Vector3& position);
    // Places the agent if it has no place on the current mesh, or if its transform was moved by others.
    bool EnsurePlaced(NavMesh& mesh);
    bool Plan(NavMesh& mesh, const Vector3& target);
    // Reads the path's corners: the next one and the distance left; false without a path.
    void UpdateCorners(NavMesh& mesh);
    void Turn(float seconds);
    void WriteTransform();
    void Report(Fault fault, const std::string& message);
    // True (and a log line, once) when `point`, given to `call`, is not finite.
    bool RefusedNonFinite(const Vector3& point, Fault fault, const char* call, const char* outcome);

    std::unique_ptr<Path> path;
    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    float remaining = 0.0f;
    Vector3 steeringTarget{0.0f};
    uint8_t reported = 0;  // faults already logged, a bit each
};
