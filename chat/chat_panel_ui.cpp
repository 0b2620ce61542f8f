/*
 * Keeps a window panel within its size limits and its constraint rectangle while it is opened,
 * dragged and resized. Update first fits the rectangle, then makes or refreshes the corner
 * handles. ConstraintRect gives the constraint in the panel's own coordinates, those of GetRect,
 * so that ClampSize, UpdatePanelRect and the handles can compare the two directly. A drag may
 * carry the panel past the constraint, and the next Update brings it back.
 */
#include "chat/chat_panel_ui.h"

#include <algorithm>

#include "chat/chat_panel_resize_handle_ui.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace Parlay {

Animator* ChatPanelUI::animator() {
    if (OverrideAnimator) return OverrideAnimator.Get();
    // Looked up until one is found and kept from then on; OverrideAnimator is read afresh on each
    // call and goes first.
    if (!_animator) _animator = Ref<Animator>(GetGameObject().GetComponent<Animator>());
    return _animator.Get();
}

bool ChatPanelUI::IsOpened() {
    if (!UseAnimator) return GetGameObject().ActiveSelf();
    Animator* panelAnimator = animator();
    return panelAnimator != nullptr && panelAnimator->GetBool(IsOpenedParameterName);
}

void ChatPanelUI::SetIsOpened(bool opened) {
    if (opened == IsOpened()) return;
    Animator* panelAnimator = UseAnimator && !IsOpenedParameterName.empty() ? animator() : nullptr;
    if (panelAnimator == nullptr) {
        GetGameObject().SetActive(opened);
        return;
    }
    panelAnimator->SetBool(IsOpenedParameterName, opened);
}

void ChatPanelUI::OnBeginDrag(const PointerEventData& drag) {
    if (!IsDraggable) return;
    // Measured from where the press began, not from where the pointer is once the drag is
    // recognised, so the panel does not trail by the distance between the two.
    _dragStartMousePosition = ToUIPosition(drag.pressPosition, parentRectTransform());
    _dragStartAnchoredPosition = rectTransform()->AnchoredPosition();
}

void ChatPanelUI::OnDrag(const PointerEventData& /*drag*/) {
    if (!IsDraggable) return;
    const Vector2 pointer = GetUIMousePosition(parentRectTransform());
    rectTransform()->SetAnchoredPosition(_dragStartAnchoredPosition + (pointer - _dragStartMousePosition));
    GetTransform().SetAsLastSibling();  // drawn over its siblings
}

void ChatPanelUI::OnPointerClick(const PointerEventData& /*click*/) {
    if (IsDraggable) GetTransform().SetAsLastSibling();
}

void ChatPanelUI::Update() {
    UpdatePanelRect();
    UpdateResizeHandles();
}

bool ChatPanelUI::ConstraintRect(Rect& constraint) {
    if (!RectConstrain) return false;
    const auto corners = RectConstrain->GetWorldCorners();
    const Vector3 min = GetTransform().InverseTransformPoint(corners[0]);
    const Vector3 max = GetTransform().InverseTransformPoint(corners[2]);
    constraint = Rect{min.x, min.y, max.x - min.x, max.y - min.y};
    return true;
}

Vector2 ChatPanelUI::ClampSize(Vector2 size) {
    Rect constraint;
    const bool constrained = ConstraintRect(constraint);
    for (int axis = 0; axis < 2; ++axis) {
        // A limit of 0 or less means none on that axis. The later rule wins where they clash:
        // minimum 300, maximum 200 and a constraint 150 wide give 150.
        if (RectMinSize[axis] > 0.0f) size[axis] = std::max(size[axis], RectMinSize[axis]);
        if (RectMaxSize[axis] > 0.0f) size[axis] = std::min(size[axis], RectMaxSize[axis]);
        if (constrained) size[axis] = std::min(size[axis], constraint.Size()[axis]);
    }
    return size;
}

void ChatPanelUI::UpdatePanelRect() {
    RectTransform& rect = *rectTransform();
    const Rect current = rect.GetRect();
    const Vector2 size = ClampSize(current.Size());
    Vector2 shift(0.0f);
    if (Rect constraint; ConstraintRect(constraint)) {
        for (int axis = 0; axis < 2; ++axis) {
            // Also when it is exactly as wide: a panel the constraint's size is put back inside it too.
            if (constraint.Size()[axis] < size[axis]) continue;
            const float low = current.Min()[axis];
            // Reckoned with the new size, since the size change below moves the upper edge and
            // leaves the lower one. From 40 with size 100 the panel ends at 140; a constraint
            // ending at 120 shifts it by -20.
            const float high = low + size[axis];
            if (high > constraint.Max()[axis]) {
                shift[axis] = constraint.Max()[axis] - high;
            } else if (low < constraint.Min()[axis]) {
                shift[axis] = constraint.Min()[axis] - low;
            }
        }
    }
    if (shift != Vector2(0.0f)) rect.SetAnchoredPosition(rect.AnchoredPosition() + shift);
    const Vector2 grown = size - current.Size();
    // OffsetMax is read after the move, which has already shifted it, so the shift and the size
    // change add up.
    if (grown != Vector2(0.0f)) rect.SetOffsetMax(rect.OffsetMax() + grown);
}

namespace {
struct Corner {
    ChatPanelUI::ResizeAnchor anchor;
    Vector2 at;  // pivot and both anchors
};
// In the order the handles are updated.
constexpr Corner CORNERS[] = {{ChatPanelUI::BottomLeft, {0, 0}},
                              {ChatPanelUI::BottomRight, {1, 0}},
                              {ChatPanelUI::TopLeft, {0, 1}},
                              {ChatPanelUI::TopRight, {1, 1}}};
}  // namespace

void ChatPanelUI::UpdateResizeHandles() {
    for (const Corner& corner : CORNERS) {
        const bool wanted = (ResizeHandleAnchors & corner.anchor) != 0;
        // The lookup adds an empty entry for a corner not seen before. A handle is made when first
        // wanted and afterwards only switched off and on, so it is reused when its corner is
        // wanted again.
        Ref<ChatPanelResizeHandleUI>& handle = _resizeHandles[corner.anchor];
        if (wanted && !handle && IsResizable) {
            auto object = GameObject::Create("Panel Resize Handle");
            object->GetTransform().SetParent(&GetTransform(), false);
            object->AddComponent<RectTransform>();
            object->AddComponent<Image>()->color =
                Color{1, 1, 1, 0};  // seen by the pointer, not by the player
            handle = Ref<ChatPanelResizeHandleUI>(object->AddComponent<ChatPanelResizeHandleUI>());
        }
        if (!handle) continue;
        if (!wanted || !IsResizable) {
            handle->SetEnabled(false);
            continue;
        }
        handle->SetEnabled(true);
        RectTransform& rect = *handle->rectTransform();
        // Pivot and both anchors on the same corner, with a position of zero, put the handle
        // inside the panel's corner and keep it there as the panel changes size.
        rect.SetAnchors(corner.at, corner.at);
        rect.SetPivot(corner.at);
        rect.SetSizeDelta(ResizeHandleSize);
        rect.SetAnchoredPosition(Vector2(0.0f));
        handle->Anchor = corner.anchor;
        handle->ChatPanelUI = Ref<Parlay::ChatPanelUI>(this);
        handle->GetTransform().SetAsLastSibling();
    }
}

ChatPanelResizeHandleUI* ChatPanelUI::ResizeHandle(ResizeAnchor anchor) const {
    const auto found = _resizeHandles.find(anchor);
    return found != _resizeHandles.end() ? found->second.Get() : nullptr;
}

}  // namespace Parlay
