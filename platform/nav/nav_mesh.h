#pragma once
// One device's navigation mesh, a platform piece attached to the device. When a level has loaded it is built
// with Recast from the level's static colliders: the boxes and triangle meshes that take part in physics, are
// not triggers, have no rigidbody and lie on a layer of `settings.layerMask`. Their upward faces within the
// slope limit are floor; everything else is in the way. A scene that moves its geometry after the load calls
// Build again. Queries go to Detour; Recast and Detour stay inside this folder's sources.
//
// The enabled NavMeshAgent components of the device's world are kept as they are enabled and disabled, and
// stepped in that order on the world's animation step (after Update and routines, before the animators), on
// the scaled frame time, so the same inputs give the same positions.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/core/subscription.h"

class DeviceContext;
class NavMeshAgent;
class World;
class Behaviour;

// The nearest mesh point a sample found.
struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = 0.0f;  // from the sampled point
    bool hit = false;
};

// How the mesh is cut: the size of the one kind of agent it is made for, and the voxels it is made of.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  // floor closer than this to a wall is left out
    float agentHeight = 2.0f;  // the headroom a floor needs
    float agentClimb = 0.4f;   // the highest step an agent walks up
    float maxSlope = 45.0f;    // degrees; steeper faces are not floor
    float cellSize = 0.1667f;  // metres, across
    float cellHeight = 0.1f;   // metres, up
    int layerMask = -1;        // bit per layer: the colliders' layers that count
};

// The static triangles a mesh is built from, in world space: three floats a vertex, three indices a triangle.
struct NavMeshTriangles {
    std::vector<float> vertices;
    std::vector<int> triangles;
    size_t TriangleCount() const { return triangles.size() / 3; }
};

class NavMesh {
public:
    static constexpr int ALL_AREAS = -1;

    explicit NavMesh(World& world);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The current device's mesh; null, with a log line the first time, when the device has none.
    static NavMesh* Current();
    // Attaches a mesh piece to the device's world (one device, one mesh: a second replaces the first); null,
    // with a log line, for a device without a world.
    static NavMesh* AttachTo(DeviceContext& device);

    // The nearest mesh point within `maxDistance` of `sourcePosition`, on the current device's mesh. False
    // (hit.hit false) when there is none; a non-finite point or distance, or a level without a mesh, is also
    // logged (once per cause and mesh).
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask = ALL_AREAS);
    bool Sample(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask = ALL_AREAS);

    // Builds the mesh anew from the world's static colliders. A level that finishes loading with agents has
    // it built then; one without, at the first query. A level with no walkable floor keeps no mesh, and says
    // so in a log line (here, or at the first query or agent that needs it); false then.
    bool Build();
    // The same from given triangles (the scene's own geometry, or a benchmark's).
    bool BuildFromTriangles(const NavMeshTriangles& geometry);
    // The triangles Build would use.
    NavMeshTriangles CollectStaticTriangles() const;

    bool HasMesh() const { return native != nullptr; }
    int PolygonCount() const;
    // Rises with every build, so an agent placed on an older mesh knows to place itself again.
    uint64_t Generation() const { return generation; }
    const std::vector<NavMeshAgent*>& Agents() const { return agents; }

    NavMeshBuildSettings settings;

    // Detour's mesh and query, for this folder's sources: built first if a level loaded since; null (with a
    // log line, once per mesh) when the level has none.
    struct Native;
    Native* Ready();
    // Logs `message` the first time `cause` comes up on this mesh (each build starts afresh).
    void ReportOnce(uint32_t cause, const std::string& message);

private:
    void Enabled(Behaviour& behaviour);
    void Disabled(Behaviour& behaviour);
    void StepAgents(double deltaTime);

    World& world;
    std::unique_ptr<Native> native;
    std::string refusal;                // why the last build made no mesh
    bool stale = false;                 // a level loaded since the last build
    std::vector<NavMeshAgent*> agents;  // enabled, in the order they were enabled
    uint64_t generation = 0;
    uint32_t reported = 0;  // causes already logged on this mesh, a bit each
    Subscription enabledHook;
    Subscription disabledHook;
    Subscription animateHook;
    Subscription loadedHook;
};
