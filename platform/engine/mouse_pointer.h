#pragma once
// The pointer over the 3D world, one per device: the engine's mouse callbacks on colliders. A driver or a
// test presses, moves and releases it in screen pixels; its next Update applies that in order. A press
// casts a ray from the main camera through the point, and the collider it hits takes the press: from then
// until the release, every frame calls OnMouseDrag on the handlers of that collider's object (enabled
// behaviours on an active object), wherever the pointer is, then OnMouseUp at the release. The axes
// "Mouse X" and "Mouse Y" read the pointer's movement in the frame, times `axisPerPixel`.
//   MousePointer& pointer = *MousePointer::current;
//   pointer.PointerDown({400, 300});   // over the model's collider
//   pointer.PointerMove({410, 300});   // "Mouse X" = 1 in that frame at the default 0.1 a pixel
//   device.Step();

#include <string_view>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/pointer_queue.h"

class Collider;

// A behaviour on a collider's object that hears the pointer held on that collider.
class MouseDragHandler {
public:
    virtual ~MouseDragHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() = 0;
    virtual void OnMouseUp() {}
};

class MousePointer : public Behaviour {
public:
    static constexpr const char* AXIS_X = "Mouse X";
    static constexpr const char* AXIS_Y = "Mouse Y";
    static DeviceInstance<MousePointer> current;  // the first live pointer of the device

    float axisPerPixel = 0.1f;
    float maxDistance = 1000.0f;  // how far the press's ray reaches

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The driver's side: queued, applied in order by the next Update.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);

    // "Mouse X" or "Mouse Y" of the current device's pointer this frame; 0 for any other name or without
    // a pointer.
    static float GetAxis(std::string_view axisName);

    bool IsPressed() const { return pressed; }
    Collider* PressedCollider() const;

private:
    void Press(Vector2 at);
    void Release();
    std::vector<MouseDragHandler*> Handlers() const;

    PointerQueue queued;
    Vector2 position{0.0f};
    Vector2 frameMove{0.0f};  // pixels moved in the current frame
    bool pressed = false;
    Ref<Collider> target;  // the collider the press hit, while pressed
};
