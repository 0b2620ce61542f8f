#pragma once
// A view that scrolls its content by drags: the content rectangle moves under the viewport along the
// enabled axes and never so far that it stops covering the viewport (an axis on which the content fits in
// the viewport does not scroll). The content is a child of the viewport, unrotated and unscaled between them.
// Controls inside the content that take drags themselves hand them on with OnBeginDrag/OnDrag/OnEndDrag.
//   scroll->content = Ref<RectTransform>(list);
//   scroll->SetNormalizedPosition({0, 1});   // the top of a vertical list

#include "platform/core/event.h"
#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/rect.h"
#include "platform/ui/drag_handlers.h"

class RectTransform;

class ScrollRect : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll rect's own rectangle
    bool horizontal = true;
    bool vertical = true;
    Event<Vector2> onValueChanged;  // the normalized position, after it changed

    // Per axis 0 with the content's left (bottom) edge at the viewport's, 1 with its right (top) edge at the
    // viewport's; 0 on an axis where the content fits.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);  // clamped to 0..1; axes where the content fits stay
    bool IsDragging() const { return dragging; }

    void OnBeginDrag(const PointerEventData& drag) override;
    void OnDrag(const PointerEventData& drag) override;
    void OnEndDrag(const PointerEventData& drag) override;

private:
    RectTransform* ViewRect() const;
    // The content's bounds in the viewport's own space; false without content or viewport.
    bool ContentInView(Rect& view, Rect& inView) const;
    bool PointerInView(Vector2 screen, Vector2& local) const;
    void Place(Vector2 normalized, bool xAxis, bool yAxis);

    bool dragging = false;
    Vector2 dragStartPointer{0.0f};  // in the viewport's space
    Vector2 dragStartContent{0.0f};  // the content's anchored position
};
