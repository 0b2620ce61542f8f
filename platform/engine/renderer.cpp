/*
 * Tests visibility by ruling out disabled, dying or inactive renderers first, then asking the
 * world's cameras until one sees the object's position.
 */
#include "platform/engine/renderer.h"

#include "platform/engine/camera.h"
#include "platform/engine/world.h"

bool Renderer::IsVisible() const {
    const GameObject& object = GetGameObject();
    if (!enabled || IsDestroying() || !object.ActiveInHierarchy()) return false;
    const Vector3 position = GetTransform().Position();
    for (const Camera* camera : Camera::AllCameras(object.OwnerWorld())) {
        if (camera->Sees(position, object.Layer())) return true;
    }
    return false;
}
