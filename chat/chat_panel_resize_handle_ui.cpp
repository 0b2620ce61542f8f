/*
 * Turns a drag on one corner into new offsets for the panel. OnBeginDrag notes the corner's offset
 * and the press position, and OnDrag adds the pointer's whole travel since then, so a corner held
 * back by a limit meets the pointer again on its way back. SetResizeOffset moves only the two
 * edges at that corner and then lets the panel fit itself.
 */
#include "chat/chat_panel_resize_handle_ui.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace Parlay {

namespace {
bool IsLeft(int anchor) {
    return anchor == ChatPanelUI::TopLeft || anchor == ChatPanelUI::BottomLeft;
}
bool IsTop(int anchor) {
    return anchor == ChatPanelUI::TopLeft || anchor == ChatPanelUI::TopRight;
}
// Anchor is a plain int and the anchors are bits, so 0 or several corners at once are possible
// values; both fail here.
bool IsCorner(int anchor) {
    return anchor == ChatPanelUI::TopLeft || anchor == ChatPanelUI::TopRight ||
           anchor == ChatPanelUI::BottomLeft || anchor == ChatPanelUI::BottomRight;
}
}  // namespace

Vector2 ChatPanelResizeHandleUI::ResizeOffset() {
    if (!ChatPanelUI || !IsCorner(Anchor)) return Vector2(0.0f);
    const RectTransform& panel = *ChatPanelUI->rectTransform();
    const Vector2 min = panel.OffsetMin();
    const Vector2 max = panel.OffsetMax();
    return Vector2(IsLeft(Anchor) ? min.x : max.x, IsTop(Anchor) ? max.y : min.y);
}

void ChatPanelResizeHandleUI::SetResizeOffset(Vector2 value) {
    if (!ChatPanelUI || !IsCorner(Anchor)) return;
    RectTransform& panel = *ChatPanelUI->rectTransform();
    Vector2 min = panel.OffsetMin();
    Vector2 max = panel.OffsetMax();
    // Growth is positive outwards: to the left for a left corner, down for a bottom one.
    const Vector2 requested(IsLeft(Anchor) ? min.x - value.x : value.x - max.x,
                            IsTop(Anchor) ? value.y - max.y : min.y - value.y);
    // For the top left corner, min.x 100 and value.x 80 request a growth of 20; if granted in
    // full, min.x goes to 80 and the right edge stays.
    const Vector2 growth = ClampSizeDelta(requested);
    (IsLeft(Anchor) ? min.x : max.x) += IsLeft(Anchor) ? -growth.x : growth.x;
    (IsTop(Anchor) ? max.y : min.y) += IsTop(Anchor) ? growth.y : -growth.y;
    panel.SetOffsetMin(min);
    panel.SetOffsetMax(max);
    ChatPanelUI->UpdatePanelRect();
}

Vector2 ChatPanelResizeHandleUI::ClampSizeDelta(Vector2 requested) {
    const Rect current = ChatPanelUI->rectTransform()->GetRect();
    Vector2 growth = requested;
    if (Rect constraint; ChatPanelUI->ConstraintRect(constraint)) {
        growth.x = std::min(growth.x,
                            IsLeft(Anchor) ? current.x - constraint.x : constraint.Max().x - current.Max().x);
        growth.y = std::min(growth.y,
                            IsTop(Anchor) ? constraint.Max().y - current.Max().y : current.y - constraint.y);
    }
    // The limits apply to whole sizes, so the growth is added and taken off again: 200 wide with a
    // request of -150 and a minimum of 100 gives 100 - 200 = -100.
    return ChatPanelUI->ClampSize(current.Size() + growth) - current.Size();
}

RectTransform* ChatPanelResizeHandleUI::PanelParent() {
    return ChatPanelUI ? ChatPanelUI->parentRectTransform() : nullptr;
}

void ChatPanelResizeHandleUI::OnBeginDrag(const PointerEventData& drag) {
    _dragStartOffset = ResizeOffset();
    // In the panel's parent's coordinates, where its offsets are measured.
    _dragStartPosition = ToUIPosition(drag.pressPosition, PanelParent());
}

void ChatPanelResizeHandleUI::OnDrag(const PointerEventData& /*drag*/) {
    SetResizeOffset(_dragStartOffset + (GetUIMousePosition(PanelParent()) - _dragStartPosition));
}

}  // namespace Parlay
