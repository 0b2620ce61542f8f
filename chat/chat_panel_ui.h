#pragma once
// A window rectangle of the chat: opened and closed (through its object's active flag or an animator),
// dragged by the pointer, and resized from the corners that have handles, within a minimum and maximum
// size and inside an optional constraint rectangle that it is pushed back into when moved out.

#include <iterator>
#include <map>
#include <string>

#include "chat/chat_behaviour_ui.h"
#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/engine/rect.h"
#include "platform/ui/drag_handlers.h"
#include "platform/ui/pointer_click_handler.h"

class Animator;

namespace Parlay {

class ChatPanelResizeHandleUI;

class ChatPanelUI : public ChatBehaviourUI,
                    public DragHandler,
                    public BeginDragHandler,
                    public PointerClickHandler {
public:
    // Corners as flags, so a set of them fits in one value.
    enum ResizeAnchor { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };

    bool IsResizable = false;
    int ResizeHandleAnchors = 0;             // ResizeAnchor flags: the corners that get handles
    Vector2 ResizeHandleSize{16.0f, 16.0f};  // of each handle
    bool IsDraggable = false;
    Ref<RectTransform> RectConstrain;  // the rectangle the panel stays in; none: anywhere
    Vector2 RectMaxSize{0.0f};         // a component of 0 or less: no limit
    Vector2 RectMinSize{0.0f};
    Ref<Animator> OverrideAnimator;
    bool UseAnimator = false;
    std::string IsOpenedParameterName = "IsOpened";

    bool IsOpened();
    void SetIsOpened(bool opened);
    // OverrideAnimator when set, else the object's own; null when neither.
    Animator* animator();
    void Open() { SetIsOpened(true); }
    void Close() { SetIsOpened(false); }
    void Toggle() { SetIsOpened(!IsOpened()); }

    void OnDrag(const PointerEventData& drag) override;
    void OnBeginDrag(const PointerEventData& drag) override;
    void OnPointerClick(const PointerEventData& click) override;
    void Update() override;

    // The constraint's rectangle in the panel's own coordinates; false without a constraint.
    bool ConstraintRect(Rect& constraint);
    // A size within the minimum, the maximum and the constraint's size.
    Vector2 ClampSize(Vector2 size);
    // Clamps the size (keeping the lower-left corner) and shifts the panel back inside the constraint.
    void UpdatePanelRect();

    // The handle of one corner; null when it has none.
    ChatPanelResizeHandleUI* ResizeHandle(ResizeAnchor anchor) const;

protected:
    void UpdateResizeHandles();

private:
    Ref<Animator> _animator;
    std::map<ResizeAnchor, Ref<ChatPanelResizeHandleUI>> _resizeHandles;
    Vector2 _dragStartMousePosition{0.0f};
    Vector2 _dragStartAnchoredPosition{0.0f};
};

}  // namespace Parlay
