#pragma once
// The shapes the physics world collides and queries: a box, a sphere, a Y-axis capsule or a triangle mesh on
// a game object, following its transform. Its layer is its object's. A disabled collider, or one on an
// inactive object, is out of the physics world: no contacts, no query hits.

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/component.h"

class Rigidbody;
struct ColliderEntry;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Count };
constexpr const char* COLLIDER_SHAPE_NAMES[] = {"Box", "Sphere", "Capsule", "Mesh"};
static_assert(std::size(COLLIDER_SHAPE_NAMES) == static_cast<size_t>(ColliderShape::Count));

// The world-space box around a collider.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(const Vector3& point) const;
    Vector3 ClosestPoint(const Vector3& point) const;
};

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape Shape() const { return shape; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);
    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and pushes nothing.
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool on);
    // The shape's centre in the object's local space.
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& local);

    // In the physics world: enabled, on an active object, not being destroyed.
    bool Participates() const;
    // The world-space box around the shape as it stands now.
    Bounds GetBounds() const;
    // The point of the shape nearest `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // The shape where it stands now, taken once for many closest points in a row (a search along a line,
    // say): each answer is ClosestPoint's, while the collider and its transforms stay as they were.
    class Placed {
    public:
        explicit Placed(const Collider& collider);
        Vector3 ClosestPoint(const Vector3& point) const;

    private:
        const Collider& collider;
        Vector3 centre;
        Quaternion rotation;
        Quaternion inverse;
        Vector3 halfExtents{0.0f};
        float radius = 0.0f;
        float height = 0.0f;
    };
    Rigidbody* AttachedRigidbody() const;
    // Stable order for contact delivery: creation order within the device.
    uint64_t Order() const { return order; }

    // Scale-applied dimensions, for the physics world.
    Vector3 WorldCenter() const;
    Quaternion WorldRotation() const;
    Vector3 ScaledBoxHalfExtents() const;
    float ScaledRadius() const;
    float ScaledHeight() const;
    Vector3 ScaledMeshScale() const;  // the scale a mesh's vertices take
    // The scaled dimensions its physics shape is built from, from one reading of its scale: a box's half
    // extents, a sphere's radius (x), a capsule's radius and height (x, y), a mesh's scale.
    Vector3 ScaledDimensions() const;

protected:
    explicit Collider(ColliderShape kind);
    // Its Bullet object must be built anew (trigger flag).
    void ShapeChanged();
    // A size, centre or enabled flag changed: the physics world looks at it again at its next sync (and
    // builds it anew if its scaled shape differs).
    void ValueChanged();
    // Keeps a non-finite shape value away from Bullet: true (and a log line naming the field) when refused.
    bool Refused(bool finite, const char* field) const;

    Vector3 size{1.0f};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, caps included

private:
    friend class PhysicsWorld;
    // The scaled dimensions at an object scale already read.
    Vector3 BoxHalfExtentsAt(const Vector3& scale) const;
    float RadiusAt(const Vector3& scale) const;
    float HeightAt(const Vector3& scale) const;
    ColliderShape shape;
    bool enabled = true;
    bool trigger = false;
    Vector3 center{0.0f};
    uint64_t order = 0;
    ColliderEntry* entry = nullptr;  // its place in the physics world, kept by the world
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    explicit BoxCollider(const Vector3& boxSize) : Collider(ColliderShape::Box) { size = boxSize; }
    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& local);
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    explicit SphereCollider(float r) : Collider(ColliderShape::Sphere) { radius = r; }
    float Radius() const { return radius; }
    void SetRadius(float r);
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    CapsuleCollider(float r, float h) : Collider(ColliderShape::Capsule) {
        radius = r;
        height = h;
    }
    float Radius() const { return radius; }
    float Height() const { return height; }
    void SetRadius(float r);
    void SetHeight(float h);
};

// Triangles in an object's local space: vertex positions, and three vertex indices a triangle.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

// A mesh as a collider. As it stands, a triangle mesh for level geometry: it stays where its transform puts
// it and meets what moves. Convex, the hull around its vertices, which can also be a moving body's shape.
// Its vertices are placed from the object's origin (shifted by the centre) and scaled by the object's scale.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderShape::Mesh) {}

    // Takes the mesh, or refuses it with a log line and keeps the one it had: a mesh with no vertices or no
    // triangles, a non-finite vertex, or triangles that are not whole or name a vertex it lacks. Until it
    // has a mesh the collider is in nobody's way.
    bool SetMesh(std::shared_ptr<const Mesh> shared);
    const Mesh* GetMesh() const { return mesh.get(); }
    bool IsConvex() const { return convex; }
    void SetConvex(bool on);
    // The mesh's vertices where they stand in the world now.
    std::vector<Vector3> WorldVertices() const;
    Vector3 ClosestPointOnMesh(const Vector3& point) const;  // see Collider::ClosestPoint

private:
    std::shared_ptr<const Mesh> mesh;
    bool convex = false;
};
