// The navigation mesh on a level of nine rooms (3 x 3, 8 m each, joined by doorways, a crate in each):
// building its mesh from the level's colliders beside building it from triangles already gathered (the Recast
// and Detour calls alone); and a frame of 20 agents walking between rooms beside its floor, the same Detour
// calls made directly: each agent's corners, its move along the surface, and a new path as it arrives.

#include <DetourPathCorridor.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/collider.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_native.h"

namespace {

constexpr int AGENTS = 20;
constexpr float ROOM = 8.0f;
constexpr float HALF = ROOM * 1.5f;  // the level spans [-12, 12] in x and z
constexpr float FRAME = 1.0f / 60.0f;

void Box(const Vector3& center, const Vector3& size) {
    Ref<GameObject> object = GameObject::Create("Box");
    object->GetTransform().SetPosition(center);
    object->AddComponent<BoxCollider>(size);
}

// Walls 3 m tall along x = c (or z = c), with a 2 m doorway in the middle of each room's side.
void WallLine(float c, bool alongZ) {
    for (int room = 0; room < 3; ++room) {
        const float mid = -HALF + ROOM * (static_cast<float>(room) + 0.5f);
        for (const float side : {-1.0f, 1.0f}) {
            const float from = mid + side * 1.0f, to = mid + side * ROOM * 0.5f;
            const float centre = (from + to) * 0.5f, length = std::abs(to - from);
            if (alongZ)
                Box(Vector3(c, 1.5f, centre), Vector3(0.3f, 3.0f, length));
            else
                Box(Vector3(centre, 1.5f, c), Vector3(length, 3.0f, 0.3f));
        }
    }
}

void BuildRooms() {
    Box(Vector3(0.0f, -0.5f, 0.0f), Vector3(HALF * 2.0f, 1.0f, HALF * 2.0f));
    for (const float c : {-HALF, -ROOM * 0.5f, ROOM * 0.5f, HALF}) {
        WallLine(c, true);
        WallLine(c, false);
    }
    for (int i = 0; i < 9; ++i) {
        const float x = -ROOM + ROOM * static_cast<float>(i % 3),
                    z = -ROOM + ROOM * static_cast<float>(i / 3);
        Box(Vector3(x + 1.5f, 0.5f, z + 1.5f), Vector3(1.0f));
    }
}

// Agent i walks between a point in one room and a point in the room across the level.
Vector3 Goal(int agent, bool back) {
    const int room = back ? 8 - agent % 9 : agent % 9;
    const float spread = static_cast<float>(agent / 9) - 1.0f;
    return Vector3(-ROOM + ROOM * static_cast<float>(room % 3) - 1.5f, 0.0f,
                   -ROOM + ROOM * static_cast<float>(room / 3) + spread);
}

// A device holding the level, current while it lives, with its mesh built.
struct RoomsLevel {
    RoomsLevel()
        : device([] {
              DeviceSettings settings;
              settings.name = "bench-nav";
              return settings;
          }()),
          scope(device),
          mesh(*NavMesh::Current()) {
        BuildRooms();
        mesh.Build();
    }
    Device device;
    DeviceScope scope;
    NavMesh& mesh;
};

void BM_NavMeshBuildRoomsFromColliders(benchmark::State& state) {
    RoomsLevel level;
    NavMesh& mesh = level.mesh;
    for (auto _ : state) benchmark::DoNotOptimize(mesh.Build());
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_NavMeshBuildRoomsFromColliders)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuildRoomsFloorRecastDetour(benchmark::State& state) {
    RoomsLevel level;
    NavMesh& mesh = level.mesh;
    const NavMeshTriangles triangles = mesh.CollectStaticTriangles();
    for (auto _ : state) benchmark::DoNotOptimize(mesh.BuildFromTriangles(triangles));
    state.counters["triangles"] = static_cast<double>(triangles.TriangleCount());
}
BENCHMARK(BM_NavMeshBuildRoomsFloorRecastDetour)->Unit(benchmark::kMillisecond);

void BM_NavFrameTwentyAgents(benchmark::State& state) {
    RoomsLevel level;
    std::vector<NavMeshAgent*> agents;
    std::array<bool, AGENTS> back{};
    for (int i = 0; i < AGENTS; ++i) {
        Ref<GameObject> body = GameObject::Create("Agent");
        body->GetTransform().SetPosition(Goal(i, false));
        agents.push_back(body->AddComponent<NavMeshAgent>());
    }
    level.device.Step();
    for (int i = 0; i < AGENTS; ++i) agents[i]->SetDestination(Goal(i, true));
    for (auto _ : state) {
        level.device.Step();
        for (int i = 0; i < AGENTS; ++i) {
            if (agents[i]->RemainingDistance() > 0.01f) continue;
            back[i] = !back[i];
            agents[i]->SetDestination(Goal(i, !back[i]));
        }
    }
}
BENCHMARK(BM_NavFrameTwentyAgents)->Unit(benchmark::kMicrosecond);

void BM_NavFrameTwentyAgentsFloorDetour(benchmark::State& state) {
    RoomsLevel level;
    NavMesh::Native& n = *level.mesh.Ready();
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    std::array<dtPathCorridor, AGENTS> corridors;
    std::array<bool, AGENTS> back{};
    dtPolyRef path[256];
    auto plan = [&](int i, const Vector3& goal) {
        const float to[3] = {goal.x, goal.y, goal.z};
        float end[3];
        dtPolyRef endRef = 0;
        n.query->findNearestPoly(to, extents, &n.filter, &endRef, end);
        int count = 0;
        n.query->findPath(corridors[i].getFirstPoly(), endRef, corridors[i].getPos(), end, &n.filter, path,
                          &count, 256);
        corridors[i].setCorridor(end, path, count);
    };
    for (int i = 0; i < AGENTS; ++i) {
        corridors[i].init(256);
        const Vector3 start = Goal(i, false);
        const float at[3] = {start.x, start.y, start.z};
        float onMesh[3];
        dtPolyRef ref = 0;
        n.query->findNearestPoly(at, extents, &n.filter, &ref, onMesh);
        corridors[i].reset(ref, onMesh);
        plan(i, Goal(i, true));
    }
    float corners[16 * 3];
    unsigned char flags[16];
    dtPolyRef polys[16];
    for (auto _ : state) {
        for (int i = 0; i < AGENTS; ++i) {
            dtPathCorridor& c = corridors[i];
            const int count = c.findCorners(corners, flags, polys, 16, n.query.get(), &n.filter);
            if (count == 0) {
                back[i] = !back[i];
                plan(i, Goal(i, !back[i]));
                continue;
            }
            const float* pos = c.getPos();
            float dir[3] = {corners[0] - pos[0], corners[1] - pos[1], corners[2] - pos[2]};
            const float length = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
            const float step = std::min(3.5f * FRAME, length) / length;
            const float to[3] = {pos[0] + dir[0] * step, pos[1] + dir[1] * step, pos[2] + dir[2] * step};
            c.movePosition(to, n.query.get(), &n.filter);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NavFrameTwentyAgentsFloorDetour)->Unit(benchmark::kMicrosecond);

}  // namespace
