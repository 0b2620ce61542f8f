/*
 * Finds where a screen point falls on the plane of a UI rectangle and whether it lies inside. The
 * three functions form a chain: the world point comes from a line and plane intersection, the
 * local point from the inverse transform of that, and containment from comparing the local point
 * with GetRect(). A miss in the first step comes back as false through the others.
 */
#include "platform/ui/rect_transform_utility.h"

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
    const Transform& t = rect.GetTransform();
    const Vector3 origin = camera != nullptr ? camera->GetTransform().Position() : Vector3(screen, 0.0f);
    const Vector3 direction = camera != nullptr ? camera->ScreenPointToDirection(screen) : Vector3(0, 0, 1);
    const Vector3 normal = t.Rotation() * Vector3(0, 0, 1);
    const float along = glm::dot(direction, normal);
    // A line almost parallel to the plane would divide by nearly zero below.
    if (std::abs(along) < 1e-6f) return false;
    // Seen from behind, both dot products change sign and the quotient stays the same. An
    // unrotated overlay rectangle at z = -5 gives -5, which is accepted without a camera.
    const float distance = glm::dot(t.Position() - origin, normal) / along;
    // A camera sees only what lies in front of it; the overlay's line has no front.
    if (!std::isfinite(distance) || (camera != nullptr && distance < 0.0f)) return false;
    world = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const Vector3 inside = rect.GetTransform().InverseTransformPoint(world);
    local = Vector2(inside.x, inside.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}
