/*
 * Visibility is settled from the renderer's and object's own state before any camera is asked.
 */
#include "platform/engine/renderer.h"

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

bool Renderer::IsVisible() const {
    const GameObject& object = GetGameObject();
    if (!enabled || IsDestroying() || !object.ActiveInHierarchy()) return false;
    // One point is tested, so an object's size plays no part.
    return Camera::AnySees(object.OwnerWorld(), GetTransform().Position(), object.Layer());
}
