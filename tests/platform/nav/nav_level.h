#pragma once
// Small fixed levels for the navigation tests: a floor of boxes, walls of boxes, agents on the floor.

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "tests/platform/engine/engine_fixture.h"

// A wall's footprint on the floor, to check that nothing walks through it.
struct Footprint {
    float minX, maxX, minZ, maxZ;
    // Inside it, or nearer to it than `margin`.
    bool Holds(const Vector3& p, float margin = 0.0f) const {
        return p.x > minX - margin && p.x < maxX + margin && p.z > minZ - margin && p.z < maxZ + margin;
    }
};

class NavTest : public EngineTest {
protected:
    NavMesh& mesh() { return *NavMesh::Current(); }

    // A box whose top face is at `top`, `size` across (x, z) and `height` tall.
    GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size) {
        Ref<GameObject> object = GameObject::Create(name);
        object->GetTransform().SetPosition(center);
        object->AddComponent<BoxCollider>(size);
        return object.Get();
    }
    // A floor whose top is y = 0, spanning [-half, half] in x and z.
    void Floor(float half) {
        Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(half * 2.0f, 1.0f, half * 2.0f));
    }
    // A wall 3 m tall standing on the floor over the footprint, which it returns.
    Footprint Wall(float minX, float maxX, float minZ, float maxZ) {
        Box("Wall", Vector3((minX + maxX) * 0.5f, 1.5f, (minZ + maxZ) * 0.5f),
            Vector3(maxX - minX, 3.0f, maxZ - minZ));
        walls.push_back({minX, maxX, minZ, maxZ});
        return walls.back();
    }
    // How far apart two points are across the floor (the mesh lies a little above it).
    static float Across(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    NavMeshAgent* Agent(const std::string& name, const Vector3& at) {
        Ref<GameObject> object = GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        return object->AddComponent<NavMeshAgent>();
    }
    // Steps until every agent has stopped at its goal (or `frames` ran out), failing if one stands in a wall.
    void WalkAll(const std::vector<NavMeshAgent*>& agents, int frames) {
        for (int f = 0; f < frames; ++f) {
            device.Step();
            bool allStill = true;
            for (NavMeshAgent* a : agents) {
                const Vector3 p = a->GetTransform().Position();
                // The mesh keeps an agent's radius off the walls, give or take a voxel.
                for (const Footprint& w : walls)
                    ASSERT_FALSE(w.Holds(p, 0.3f)) << a->GetGameObject().GetName();
                allStill = allStill && a->velocity == Vector3(0.0f) &&
                           a->RemainingDistance() <= a->stoppingDistance + 1e-3f;
            }
            if (allStill && f > 0) return;
        }
    }

    std::vector<Footprint> walls;
};
