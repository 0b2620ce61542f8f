#pragma once
// Turns a preview model while the pointer drags over its collider: each frame of the drag by
// -("Mouse X" x rotationSpeed x 0.017453292) degrees about its local up axis. The factor is pi/180 applied
// to an angle already in degrees, so at the default speed one unit of drag turns the model by about 0.87
// degrees; the preview is tuned to that.

#include <optional>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/mouse_pointer.h"

class TouchRotate : public Behaviour, public MouseDragHandler {
public:
    static constexpr float DRAG_FACTOR = 0.017453292f;

    float rotationSpeed = 50.0f;
    Quaternion storedRotation = IdentityRotation();  // the local rotation when the component was created

    bool RotationAllowed() const { return rotationAllowed; }
    void SetRotationAllowed(bool allowed) { rotationAllowed = allowed; }

    void Awake() override;
    void OnMouseDrag() override;
    // One step back toward the stored rotation: a spherical interpolation by (physics step x 50), at most 1.
    void ReturnToStart();

protected:
    // The local axis the drag turns the model about; none: it does not turn.
    virtual std::optional<Vector3> DragAxis() const { return Vector3(0.0f, 1.0f, 0.0f); }

private:
    bool rotationAllowed = true;
};
