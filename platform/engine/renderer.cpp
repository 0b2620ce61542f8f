#include "platform/engine/renderer.h"

#include "platform/engine/camera.h"
#include "platform/engine/world.h"

bool Renderer::IsVisible() const {
    const GameObject& object = GetGameObject();
    if (!enabled || IsDestroying() || !object.ActiveInHierarchy()) return false;
    const Vector3 position = GetTransform().Position();
    return object.OwnerWorld().FindObjectOfTypeWhere<Camera>(false, [&](const Camera& camera) {
        return camera.IsEnabled() && camera.Sees(position, object.Layer());
    }) != nullptr;
}
