/*
 * Scrolls by moving the content's anchored position and derives the scroll state from the geometry
 * each time, so no normalized position is stored. ContentInView measures the content in the
 * viewport's space, NormalizedPosition turns that into fractions and Place does the reverse with
 * clamping. A drag records its starting pointer and content position in OnBeginDrag, and OnDrag
 * works from those until OnEndDrag. Listeners are told only when the position before and after
 * differs.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace {
// How far the content reaches past the viewport along one axis; 0 or less when it fits.
float Hidden(float contentSize, float viewSize) {
    return contentSize - viewSize;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (viewport) return viewport.Get();
    return GetGameObject().GetComponent<RectTransform>();
}

bool ScrollRect::ContentInView(Rect& view, Rect& inView) const {
    const RectTransform* viewRect = ViewRect();
    if (!content || viewRect == nullptr) return false;
    view = viewRect->GetRect();
    Vector2 min(0.0f);
    Vector2 max(0.0f);
    bool first = true;
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector3 local = viewRect->GetTransform().InverseTransformPoint(corner);
        const Vector2 p(local.x, local.y);
        // The first corner seeds the bounds; starting from zero would wrongly take the viewport's
        // pivot into them.
        min = first ? p : glm::min(min, p);
        max = first ? p : glm::max(max, p);
        first = false;
    }
    inView = Rect{min.x, min.y, max.x - min.x, max.y - min.y};
    return true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Rect view;
    Rect inView;
    if (!ContentInView(view, inView)) return Vector2(0.0f);
    Vector2 normalized(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Hidden(inView.Size()[axis], view.Size()[axis]);
        // With a viewport from 0 to 100 and content 300 wide starting at -50, 200 is hidden and
        // the result is 50 / 200 = 0.25.
        if (hidden > 0.0f) normalized[axis] = (view.Min()[axis] - inView.Min()[axis]) / hidden;
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    const Vector2 before = NormalizedPosition();
    Place(value, true, true);
    if (NormalizedPosition() != before) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::Place(Vector2 normalized, bool xAxis, bool yAxis) {
    Rect view;
    Rect inView;
    if (!ContentInView(view, inView)) return;
    Vector2 shift(0.0f);
    const bool axes[2] = {xAxis, yAxis};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Hidden(inView.Size()[axis], view.Size()[axis]);
        if (!axes[axis] || hidden <= 0.0f) continue;
        // The inverse of NormalizedPosition: 0.25 with 200 hidden wants the content's edge at -50,
        // so content now at -10 is shifted by -40.
        const float wanted = view.Min()[axis] - std::clamp(normalized[axis], 0.0f, 1.0f) * hidden;
        shift[axis] = wanted - inView.Min()[axis];
    }
    // The shift is measured in the viewport's space and added to an anchored position in the
    // parent's space, which agree only while the content is an unrotated, unscaled child of the
    // viewport.
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
}

bool ScrollRect::PointerInView(Vector2 screen, Vector2& local) const {
    const RectTransform* viewRect = ViewRect();
    if (viewRect == nullptr) return false;
    const Canvas* canvas = Canvas::Of(GetGameObject());
    // Without a canvas the camera is null and the point is handled as on a screen overlay.
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *viewRect, screen, canvas != nullptr ? canvas->EventCamera() : nullptr, local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& drag) {
    // From where the pointer went down, so the move that began the drag scrolls too.
    if (!IsActiveAndEnabled() || !content || !PointerInView(drag.pressPosition, dragStartPointer)) return;
    dragStartContent = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& drag) {
    Vector2 pointer;
    if (!dragging || !content || !PointerInView(drag.position, pointer)) return;
    // The move is the total since the start, not the latest step. After overshooting an end, the
    // content therefore stays there until the pointer has come back by the same amount.
    const Vector2 moved = pointer - dragStartPointer;
    const Vector2 start = dragStartContent;
    const Vector2 before = NormalizedPosition();
    content->SetAnchoredPosition(Vector2(horizontal ? start.x + moved.x : content->AnchoredPosition().x,
                                         vertical ? start.y + moved.y : content->AnchoredPosition().y));
    // Back inside the limits; an axis where the content fits goes back to where the drag found it.
    Rect view;
    Rect inView;
    ContentInView(view, inView);
    Vector2 placed = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        // Place skips an axis where the content fits, so the movement applied above has to be
        // undone here.
        if (Hidden(inView.Size()[axis], view.Size()[axis]) <= 0.0f) placed[axis] = start[axis];
    }
    content->SetAnchoredPosition(placed);
    // Content pulled 40 past its left end with 200 hidden reads as -0.2, which Place clamps to 0
    // and so moves back by 40.
    Place(NormalizedPosition(), horizontal, vertical);  // clamps a drag past either end
    if (NormalizedPosition() != before) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnEndDrag(const PointerEventData& /*drag*/) {
    dragging = false;
}
