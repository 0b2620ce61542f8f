#pragma once
// Hover over 3D objects: on a camera's object, it casts a ray each frame from that camera through the event
// system's pointer into the physics world. When the first collider hit belongs to a different handler
// object than last frame, the old one gets OnPointerExit and the new one OnPointerEnter (see
// pointer_hover_handlers.h). Nothing is hovered before the pointer was first placed, nor without a camera.
//   camera->AddComponent<PhysicsRaycaster>();
//   EventSystem::current->PointerMove({400, 300});   // the object under that point is entered next frame

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/physics.h"

class PhysicsRaycaster : public Behaviour {
public:
    int eventMask = DEFAULT_RAYCAST_LAYERS;

    // After the event system applied the frame's pointer input.
    void LateUpdate() override;
    void OnDisable() override;

    GameObject* Hovered() const { return hovered.Get(); }

private:
    GameObject* HitUnderPointer() const;
    void Leave();

    Ref<GameObject> hovered;  // the handler object the pointer is over
};
