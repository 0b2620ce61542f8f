#pragma once
// The three steps of a pointer drag. The event system sends all three to the nearest object, from the one
// under the pointer as it went down up through its parents, that has a DragHandler; the begin and end steps
// reach that object's BeginDragHandler and EndDragHandler components. A drag begins once the pressed
// pointer has moved EventSystem::pixelDragThreshold pixels from where it went down.

#include "platform/ui/pointer_event_data.h"

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& drag) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& drag) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& drag) = 0;
};
