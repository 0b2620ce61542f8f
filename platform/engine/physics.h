#pragma once
// The queries and settings game code calls on the current device's physics world, and what contacts hand
// to behaviours. Layers are an object's layer (0-31); a mask holds one bit per layer.

#include <iterator>
#include <limits>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/core/object.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

inline constexpr int IGNORE_RAYCAST_LAYER = 2;
inline constexpr int ALL_LAYERS = ~0;
inline constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);
// Rays and sweeps without a distance stop here: far past any level.
inline constexpr float MAX_QUERY_DISTANCE = 100000.0f;

enum class QueryTriggers { Collide, Ignore, Count };
constexpr const char* QUERY_TRIGGERS_NAMES[] = {"Collide", "Ignore"};
static_assert(std::size(QUERY_TRIGGERS_NAMES) == static_cast<size_t>(QueryTriggers::Count));

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Transform* GetTransform() const;  // the hit collider's; null once it is gone
    Transform* Root() const;          // the top of its hierarchy
};

// What OnCollisionEnter hands each side: the other side and where they met.
struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<GameObject> gameObject;  // its object
    Vector3 point{0.0f};         // a contact point in world space
    Vector3 normal{0.0f};        // pointing from the other collider towards this one
    Vector3 relativeVelocity{0.0f};
    float RelativeSpeed() const;
};

class Physics {
public:
    // The nearest hit along the ray within `maxDistance`. A zero-length direction hits nothing; non-finite
    // input hits nothing and is logged.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DEFAULT_RAYCAST_LAYERS);
    // A sphere of `radius` swept along the ray; the nearest collider it would touch.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = std::numeric_limits<float>::infinity(),
                           int layerMask = DEFAULT_RAYCAST_LAYERS,
                           QueryTriggers triggers = QueryTriggers::Collide);
    // Whether anything lies between the two points (the nearest hit in `hit`).
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DEFAULT_RAYCAST_LAYERS,
                         QueryTriggers triggers = QueryTriggers::Collide);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DEFAULT_RAYCAST_LAYERS);
    // Every collider touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int layerMask = ALL_LAYERS,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // Whether the two colliders pass through each other (no contacts, no trigger calls).
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    // Whether IgnoreCollision holds the pair apart now; false for colliders of two devices.
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    static Vector3 Gravity();
    static void SetGravity(const Vector3& g);
};
