#include "platform/engine/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/device_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {
[[gnu::noinline]] const World::KeptCamera& TakeCameras(const World& world);

// The world's enabled cameras and its main camera. They depend only on what the world's lookups see (which
// cameras exist, on active objects, not being destroyed), the cameras' enabled flags and the tags, so they
// are kept until one of those changes; TakeCameras is the one place that takes them again.
const World::KeptCamera& Kept(const World& world) {
    const World::KeptCamera& kept = world.KeptMainCamera();
    if (kept.lookups == world.LookupVersion() && kept.enablingOrTags == world.EnablingOrTagChanges())
        return kept;
    return TakeCameras(world);
}

const World::KeptCamera& TakeCameras(const World& world) {
    World::KeptCamera& kept = world.KeptMainCamera();
    kept.enabled = Camera::FindAll(world);
    const auto main = std::find_if(kept.enabled.begin(), kept.enabled.end(), [](const Camera* camera) {
        return camera->Tag() == Camera::MAIN_CAMERA_TAG;
    });
    kept.camera = main != kept.enabled.end() ? *main : nullptr;
    kept.lookups = world.LookupVersion();
    kept.enablingOrTags = world.EnablingOrTagChanges();
    return kept;
}
}  // namespace

Camera* Camera::Main() {
    // Every name tag asks each frame: the world is read directly, and World::Active only logs a call
    // outside any device (and gives null).
    if (const World* world = DeviceContext::CurrentWorld()) return Kept(*world).camera;
    World::Active("Camera.main");
    return nullptr;
}

Camera* Camera::FindMain(const World& world) {
    return world.FindObjectOfTypeWhere<Camera>(
        false, [](const Camera& camera) { return camera.IsEnabled() && camera.Tag() == MAIN_CAMERA_TAG; });
}

std::vector<Camera*> Camera::AllCameras() {
    World* world = World::Active("Camera.allCameras");
    return world != nullptr ? AllCameras(*world) : std::vector<Camera*>{};
}

std::vector<Camera*> Camera::AllCameras(const World& world) {
    return Kept(world).enabled;
}

std::vector<Camera*> Camera::FindAll(const World& world) {
    std::vector<Camera*> enabled = world.FindObjectsOfType<Camera>();
    std::erase_if(enabled, [](const Camera* camera) { return !camera->IsEnabled(); });
    return enabled;
}

const Camera::View& Camera::CurrentView() const {
    const uint64_t poses = GetGameObject().OwnerWorld().PoseChanges();
    if (hasTaken && taken.poses == poses && taken.fieldOfView == fieldOfView) return taken;
    return TakeView(poses);
}

// Out of line, so that the check above stays small enough to be inlined where screen points are made.
[[gnu::noinline]] const Camera::View& Camera::TakeView(uint64_t poses) const {
    const Transform& t = GetTransform();
    taken = View{poses, fieldOfView, t.Position(), glm::inverse(t.Rotation()),
                 std::tan(glm::radians(fieldOfView) * 0.5f)};
    hasTaken = true;
    return taken;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Screen::Size screen = Screen::Dimensions();
    return Project(world, static_cast<float>(screen.width), static_cast<float>(screen.height));
}

Vector3 Camera::Project(const Vector3& world, float width, float height) const {
    const View& from = CurrentView();
    const Vector3 view = from.inverseRotation * (world - from.position);
    // A point in the camera's own plane has no projection; it is put at the centre rather than at infinity.
    if (view.z == 0.0f) return Vector3(width * 0.5f, height * 0.5f, 0.0f);
    const float halfHeight = from.tanHalfHeight * view.z;
    const float halfWidth = halfHeight * width / height;
    return Vector3((view.x / halfWidth + 1.0f) * 0.5f * width, (view.y / halfHeight + 1.0f) * 0.5f * height,
                   view.z);
}

Vector3 Camera::ScreenPointToDirection(Vector2 screen) const {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * width / height;
    const Vector3 view((screen.x / width * 2.0f - 1.0f) * halfWidth,
                       (screen.y / height * 2.0f - 1.0f) * halfHeight, 1.0f);
    return GetTransform().Rotation() * glm::normalize(view);
}

bool Camera::Sees(const Vector3& world, int layer) const {
    return Sees(world, layer, Screen::Dimensions());
}

bool Camera::AnySees(const World& world, const Vector3& point, int layer) {
    const Screen::Size screen = Screen::Dimensions();
    // Seeing changes nothing in the world, so the kept list stands while it is walked.
    for (const Camera* camera : Kept(world).enabled) {
        if (camera->Sees(point, layer, screen)) return true;
    }
    return false;
}

bool Camera::Sees(const Vector3& world, int layer, Screen::Size size) const {
    if (layer < 0 || layer > 31 || (static_cast<unsigned>(cullingMask) & (1u << layer)) == 0) return false;
    const float width = static_cast<float>(size.width);
    const float height = static_cast<float>(size.height);
    const Vector3 screen = Project(world, width, height);
    return screen.z >= nearClipPlane && screen.z <= farClipPlane && screen.x >= 0.0f && screen.x <= width &&
           screen.y >= 0.0f && screen.y <= height;
}
