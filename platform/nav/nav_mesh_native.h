#pragma once
// Detour's side of a NavMesh, for this folder's sources only (Recast and Detour are private to the target).

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/nav/nav_mesh.h"

// The polygon flag every floor polygon carries, and the area it is in.
constexpr unsigned short NAV_WALKABLE_FLAG = 1;

struct NavMesh::Native {
    struct FreeMesh {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };
    std::unique_ptr<dtNavMesh, FreeMesh> mesh;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query;  // declared after the mesh: it goes first
    dtQueryFilter filter;
    int polygons = 0;

    // The nearest polygon to `point` within `halfExtents` and the point on it; 0 when none.
    dtPolyRef Nearest(const Vector3& point, const Vector3& halfExtents, Vector3& onMesh) const;
};

// A point as a log line shows it.
inline std::string DescribePoint(const Vector3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
inline bool IsFinite(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Runs Recast over the triangles and makes Detour's mesh of the result; null, with why in `refusal`, when
// the level has no walkable floor or the build fails.
std::unique_ptr<NavMesh::Native> BuildDetourMesh(const NavMeshTriangles& geometry,
                                                 const NavMeshBuildSettings& settings, std::string& refusal);
