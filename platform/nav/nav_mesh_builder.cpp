#include <Recast.h>

#include <DetourNavMeshBuilder.h>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_native.h"

namespace {
// More cells than this across a level and the voxel grid would not fit in memory.
constexpr long long MAX_GRID_CELLS = 4096LL * 4096LL;
constexpr int MAX_VERTS_PER_POLY = 6;
constexpr int QUERY_NODES = 2048;

void AddVertex(NavMeshTriangles& out, const Vector3& v) {
    out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
}

// A face's two triangles, wound so that Recast's normal (the cross of the first two edges) points away
// from the box's centre.
void AddBox(NavMeshTriangles& out, const Collider& box) {
    const Vector3 center = box.WorldCenter();
    const Quaternion rotation = box.WorldRotation();
    const Vector3 half = box.ScaledBoxHalfExtents();
    const int base = static_cast<int>(out.vertices.size() / 3);
    std::array<Vector3, 8> corner;
    for (int i = 0; i < 8; ++i) {
        const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corner[i] = center + rotation * (half * sign);
        AddVertex(out, corner[i]);
    }
    // Each face's corners in order around it.
    static constexpr int FACES[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& face : FACES) {
        const Vector3 mid = (corner[face[0]] + corner[face[2]]) * 0.5f;
        const Vector3 normal =
            glm::cross(corner[face[1]] - corner[face[0]], corner[face[2]] - corner[face[0]]);
        const bool outward = glm::dot(normal, mid - center) >= 0.0f;
        const int b = outward ? face[1] : face[3], d = outward ? face[3] : face[1];
        out.triangles.insert(out.triangles.end(), {base + face[0], base + b, base + face[2]});
        out.triangles.insert(out.triangles.end(), {base + face[0], base + face[2], base + d});
    }
}

void AddMesh(NavMeshTriangles& out, const MeshCollider& collider) {
    const Mesh* mesh = collider.GetMesh();
    if (mesh == nullptr) return;
    const int base = static_cast<int>(out.vertices.size() / 3);
    for (const Vector3& v : collider.WorldVertices()) AddVertex(out, v);
    for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        out.triangles.insert(out.triangles.end(), {base + mesh->triangles[t], base + mesh->triangles[t + 1],
                                                   base + mesh->triangles[t + 2]});
    }
}

struct RecastWork {
    rcContext context{false};
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastWork() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

bool Finite(const NavMeshBuildSettings& s) {
    return std::isfinite(s.agentRadius) && std::isfinite(s.agentHeight) && std::isfinite(s.agentClimb) &&
           std::isfinite(s.maxSlope) && std::isfinite(s.cellSize) && std::isfinite(s.cellHeight) &&
           s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentRadius >= 0.0f && s.agentHeight > 0.0f &&
           s.agentClimb >= 0.0f;
}
}  // namespace

NavMeshTriangles NavMesh::CollectStaticTriangles() const {
    NavMeshTriangles out;
    for (const Collider* collider : world.FindObjectsOfType<Collider>()) {
        if (!collider->Participates() || collider->IsTrigger() || collider->AttachedRigidbody() != nullptr)
            continue;
        if ((settings.layerMask & (1 << collider->GetGameObject().Layer())) == 0) continue;
        if (collider->Shape() == ColliderShape::Box) AddBox(out, *collider);
        if (collider->Shape() == ColliderShape::Mesh)
            AddMesh(out, static_cast<const MeshCollider&>(*collider));
    }
    return out;
}

dtPolyRef NavMesh::Native::Nearest(const Vector3& point, const Vector3& halfExtents, Vector3& onMesh) const {
    dtPolyRef ref = 0;
    float nearest[3] = {point.x, point.y, point.z};
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, nearest))) return 0;
    onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
    return ref;
}

std::unique_ptr<NavMesh::Native> BuildDetourMesh(const NavMeshTriangles& geometry,
                                                 const NavMeshBuildSettings& settings, std::string& refusal) {
    if (!Finite(settings)) {
        refusal = "its build settings are not finite and positive";
        return nullptr;
    }
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.TriangleCount());
    if (triangleCount == 0) {
        refusal = "it has no static boxes or meshes";
        return nullptr;
    }
    const bool whole = geometry.vertices.size() % 3 == 0 && geometry.triangles.size() % 3 == 0 &&
                       std::all_of(geometry.vertices.begin(), geometry.vertices.end(),
                                   [](float v) { return std::isfinite(v); }) &&
                       std::all_of(geometry.triangles.begin(), geometry.triangles.end(),
                                   [&](int i) { return i >= 0 && i < vertexCount; });
    if (!whole) {
        refusal = "its triangles are not whole, not finite or name a vertex it lacks";
        return nullptr;
    }
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = MAX_VERTS_PER_POLY;
    config.detailSampleDist = 6.0f * config.cs;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(geometry.vertices.data(), vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    if (static_cast<long long>(config.width) * config.height > MAX_GRID_CELLS) {
        refusal = "it is too large for its cell size (" + std::to_string(config.width) + " x " +
                  std::to_string(config.height) + " cells)";
        return nullptr;
    }

    RecastWork work;
    rcContext* ctx = &work.context;
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    work.solid = rcAllocHeightfield();
    bool built = work.solid != nullptr && rcCreateHeightfield(ctx, *work.solid, config.width, config.height,
                                                              config.bmin, config.bmax, config.cs, config.ch);
    if (built) {
        rcMarkWalkableTriangles(ctx, config.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                                geometry.triangles.data(), triangleCount, areas.data());
        built = rcRasterizeTriangles(ctx, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                                     areas.data(), triangleCount, *work.solid, config.walkableClimb);
    }
    if (built) {
        rcFilterLowHangingWalkableObstacles(ctx, config.walkableClimb, *work.solid);
        rcFilterLedgeSpans(ctx, config.walkableHeight, config.walkableClimb, *work.solid);
        rcFilterWalkableLowHeightSpans(ctx, config.walkableHeight, *work.solid);
        work.compact = rcAllocCompactHeightfield();
        built = work.compact != nullptr &&
                rcBuildCompactHeightfield(ctx, config.walkableHeight, config.walkableClimb, *work.solid,
                                          *work.compact);
    }
    built = built && rcErodeWalkableArea(ctx, config.walkableRadius, *work.compact) &&
            rcBuildDistanceField(ctx, *work.compact) &&
            rcBuildRegions(ctx, *work.compact, 0, config.minRegionArea, config.mergeRegionArea);
    if (built) {
        work.contours = rcAllocContourSet();
        built = work.contours != nullptr && rcBuildContours(ctx, *work.compact, config.maxSimplificationError,
                                                            config.maxEdgeLen, *work.contours);
    }
    if (built) {
        work.polys = rcAllocPolyMesh();
        built = work.polys != nullptr &&
                rcBuildPolyMesh(ctx, *work.contours, config.maxVertsPerPoly, *work.polys);
    }
    if (built) {
        work.detail = rcAllocPolyMeshDetail();
        built = work.detail != nullptr &&
                rcBuildPolyMeshDetail(ctx, *work.polys, *work.compact, config.detailSampleDist,
                                      config.detailSampleMaxError, *work.detail);
    }
    if (!built) {
        refusal = "Recast could not build it";
        return nullptr;
    }
    if (work.polys->npolys == 0) {
        refusal = "it has no walkable floor";
        return nullptr;
    }
    for (int i = 0; i < work.polys->npolys; ++i) {
        work.polys->flags[i] = work.polys->areas[i] == RC_WALKABLE_AREA ? NAV_WALKABLE_FLAG : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = work.polys->verts;
    params.vertCount = work.polys->nverts;
    params.polys = work.polys->polys;
    params.polyAreas = work.polys->areas;
    params.polyFlags = work.polys->flags;
    params.polyCount = work.polys->npolys;
    params.nvp = work.polys->nvp;
    params.detailMeshes = work.detail->meshes;
    params.detailVerts = work.detail->verts;
    params.detailVertsCount = work.detail->nverts;
    params.detailTris = work.detail->tris;
    params.detailTriCount = work.detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, work.polys->bmin);
    rcVcopy(params.bmax, work.polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        refusal = "Detour could not make a mesh of its " + std::to_string(work.polys->npolys) + " polygons";
        return nullptr;
    }
    auto native = std::make_unique<NavMesh::Native>();
    native->mesh.reset(dtAllocNavMesh());
    if (!native->mesh || dtStatusFailed(native->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // a mesh that did not take the data leaves it to us
        refusal = "Detour could not load its mesh";
        return nullptr;
    }
    native->query.reset(dtAllocNavMeshQuery());
    if (!native->query || dtStatusFailed(native->query->init(native->mesh.get(), QUERY_NODES))) {
        refusal = "Detour could not make a query for it";
        return nullptr;
    }
    native->filter.setIncludeFlags(NAV_WALKABLE_FLAG);
    native->filter.setExcludeFlags(0);
    native->polygons = work.polys->npolys;
    return native;
}
