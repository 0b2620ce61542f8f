#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// It sits beside the object's Transform and drives only the x and y of its local position: that is the
// pivot's point in the parent's space, while z, rotation and scale stay the Transform's own. So moving or
// reparenting the object as any object (keeping its world position) moves the rectangle with it, and the
// world corners are the Transform's own mapping of the local rectangle.
//
// The layout: the anchors are fractions of the parent's rectangle (equal anchors: a point; apart: a stretch),
// the pivot a fraction of the own rectangle, the size delta the own size minus the anchors' span, and the
// anchored position the pivot's offset from the anchors' reference point. A parent without a RectTransform
// counts as a rectangle of size zero around its origin. A change of a rectangle keeps each child's anchored
// position and size delta, so children anchored to a side or stretched follow a resize of their parent.
//   auto* rect = panel->AddComponent<RectTransform>();
//   rect->SetAnchors({0, 0}, {0, 0});
//   rect->SetSizeDelta({300, 200});
//   rect->SetAnchoredPosition({40, 40});   // lower-left corner at (40, 40) with the pivot at (0, 0)

#include <array>

#include "platform/core/math_types.h"
#include "platform/engine/component.h"
#include "platform/engine/rect.h"

class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 SizeDelta() const { return sizeDelta; }
    Vector2 AnchoredPosition() const;
    // The lower-left corner's offset from the lower-left anchor point; the upper-right one's from its anchor.
    Vector2 OffsetMin() const { return AnchoredPosition() - sizeDelta * pivot; }
    Vector2 OffsetMax() const { return AnchoredPosition() + sizeDelta * (Vector2(1.0f) - pivot); }

    // Anchors, pivot and size delta keep the anchored position (the rectangle moves with the reference
    // point).
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    // Moves one corner, keeping the other where it is.
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rectangle in the object's own space: relative to the pivot, before rotation and scale.
    Rect GetRect() const { return RectIn(ParentRect()); }
    Vector2 Size() const { return GetRect().Size(); }
    // World corners in the order lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    // The RectTransform of the parent object; null without a parent or when the parent has none.
    RectTransform* ParentRectTransform() const;

private:
    Rect ParentRect() const;
    Rect RectIn(const Rect& parent) const;
    Vector2 ReferenceIn(const Rect& parent) const;
    Vector2 LocalXY() const;
    void SetLocalXY(Vector2 value);
    // Runs a change of the layout values that keeps the anchored position, then re-places the children.
    template <typename Change>
    void Relayout(Change change);
    // Puts each child back at its anchored position after this rectangle changed from `before`.
    void KeepChildrenPlaced(const Rect& before);

    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 sizeDelta{100.0f};
};
