/*
 * Computes a rectangle from anchors, pivot and size delta on demand, asking each parent for its
 * own rectangle up the chain instead of caching a result. The one stored placement is the
 * Transform's local x and y, and an anchored position is that point minus the reference point in
 * the parent. Setters of layout values therefore go through Relayout, which measures the old
 * state, applies the change, rewrites the local point and lets KeepChildrenPlaced carry the effect
 * down the tree.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

Vector2 RectTransform::AnchoredPosition() const {
    return LocalXY() - ReferenceIn(ParentRect());
}

template <typename Change>
void RectTransform::Relayout(Change change) {
    // All three values are measured before change() runs, because RectIn and ReferenceIn read the
    // very fields it overwrites. The parent's rectangle does not depend on them, so one copy
    // serves before and after.
    const Rect parent = ParentRect();
    const Rect before = RectIn(parent);
    const Vector2 anchored = LocalXY() - ReferenceIn(parent);
    change();
    SetLocalXY(ReferenceIn(parent) + anchored);
    KeepChildrenPlaced(before);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Relayout([&] { anchorMin = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Relayout([&] { anchorMax = value; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Relayout([&] {
        anchorMin = min;
        anchorMax = max;
    });
}

void RectTransform::SetPivot(Vector2 value) {
    Relayout([&] { pivot = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Relayout([&] { sizeDelta = value; });
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // The own rectangle (relative to the pivot) stays as it is, so the children stay too.
    SetLocalXY(ReferenceIn(ParentRect()) + value);
}

// With pivot 0.5, size delta 100 and anchored position 0, the offsets are -50 and 50. Setting -30
// gives a shift of 20, a size delta of 80 and an anchored position of 10, so the offsets become
// -30 and 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 shift = value - OffsetMin();
    const Vector2 anchored = AnchoredPosition() + shift * (Vector2(1.0f) - pivot);
    SetSizeDelta(sizeDelta - shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - OffsetMax();
    const Vector2 anchored = AnchoredPosition() + shift * pivot;
    SetSizeDelta(sizeDelta + shift);
    SetAnchoredPosition(anchored);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint(Vector3(r.x, r.y, 0.0f)), t.TransformPoint(Vector3(r.x, r.y + r.height, 0.0f)),
            t.TransformPoint(Vector3(r.x + r.width, r.y + r.height, 0.0f)),
            t.TransformPoint(Vector3(r.x + r.width, r.y, 0.0f))};
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent != nullptr ? parent->GetRect() : Rect{};
}

// A parent 400 wide with anchors 0.25 and 0.75 and a size delta of -20 gives 400 * 0.5 - 20 = 180;
// with pivot 0.5 the rectangle then runs from -90 to 90.
Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    const Vector2 min = -size * pivot;
    return Rect{min.x, min.y, size.x, size.y};
}

Vector2 RectTransform::ReferenceIn(const Rect& parent) const {
    return parent.Min() + parent.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Vector2 RectTransform::LocalXY() const {
    const Vector3& local = GetTransform().localPosition;
    return {local.x, local.y};
}

void RectTransform::SetLocalXY(Vector2 value) {
    Vector3& local = GetTransform().localPosition;
    local.x = value.x;
    local.y = value.y;
}

void RectTransform::KeepChildrenPlaced(const Rect& before) {
    const Rect after = GetRect();
    // Rectangles are relative to their pivot, so a move that keeps size and pivot compares equal
    // and the recursion ends here.
    if (after == before) return;
    for (Transform* child : GetTransform().Children()) {
        auto* rect = child->GetGameObject().GetComponent<RectTransform>();
        // Such a child counts as a zero rectangle for its own children, so nothing below it
        // depends on this one.
        if (rect == nullptr) continue;
        // Both values use the old rectangle: the child's local point still belongs to the old
        // reference point, and a stretched child needs its own former rectangle to re-place its
        // children in turn.
        const Rect childBefore = rect->RectIn(before);
        const Vector2 anchored = rect->LocalXY() - rect->ReferenceIn(before);
        rect->SetLocalXY(rect->ReferenceIn(after) + anchored);
        rect->KeepChildrenPlaced(childBefore);
    }
}
