#pragma once
// The UI's pointer and selection, one per device. A driver or a test moves one pointer with PointerDown,
// PointerMove and PointerUp; the event system applies them in order in its next Update: it raycasts the UI
// under the pointer, selects what was pressed, and delivers clicks and drags through ExecuteEvents.
//   EventSystem& events = *EventSystem::current;
//   events.PointerDown({100, 50});
//   events.PointerMove({100, 300});     // past the drag threshold: OnBeginDrag, then OnDrag
//   events.PointerUp({100, 300});       // OnEndDrag; a press and release without a drag is a click
//   device.Step();
//
// The raycast hits graphics: an active object with a RectTransform and an enabled Image or Text whose
// raycastTarget is set, under an enabled canvas and no canvas group that lets touches through, whose
// rectangle holds the point. Hits come top first: canvases by sortingOrder (higher first; among equals the
// later one), within a canvas in reverse drawing order (children over their parent, later siblings over
// earlier ones).

#include <vector>

#include "platform/core/device_context.h"
#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/pointer_queue.h"
#include "platform/ui/pointer_event_data.h"

class Canvas;
class GameObject;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector3 worldPosition{0.0f};  // where the pointer meets the hit rectangle
};

class EventSystem : public Behaviour {
public:
    static DeviceInstance<EventSystem> current;  // the first live event system of the device

    float pixelDragThreshold = 10.0f;  // pixels the pressed pointer moves before a drag begins

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The driver's side: queued, applied in order by the next Update.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);

    // Where the pointer is as the events are delivered: the handler of an event reads the event's point.
    Vector2 PointerPosition() const { return pointer.position; }
    // Whether any pointer input was applied yet (before it, the pointer is nowhere).
    bool PointerPlaced() const { return placed; }
    bool IsPointerPressed() const { return pressed; }

    GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;

private:
    void Apply(const PointerQueue::Step& step);
    void Press(Vector2 at);
    void Move(Vector2 at);
    void Release(Vector2 at);
    void RaycastCanvas(const Canvas& canvas, Vector2 screen, std::vector<RaycastResult>& drawOrder) const;

    PointerQueue queued;
    PointerEventData pointer;
    bool pressed = false;
    bool placed = false;
    Ref<GameObject> pressTarget;  // took the press's click, if any
    Ref<GameObject> dragTarget;   // takes the press's drag, if any
    Ref<GameObject> selected;
};
