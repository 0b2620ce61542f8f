#pragma once
// A corner of a panel that resizes it when dragged: the corner follows the pointer, and the panel's size
// stays within its limits and its corner within the panel's constraint.

#include "chat/chat_behaviour_ui.h"
#include "chat/chat_panel_ui.h"
#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/ui/drag_handlers.h"

namespace Parlay {

class ChatPanelResizeHandleUI : public ChatBehaviourUI, public BeginDragHandler, public DragHandler {
public:
    int Anchor = 0;  // a ChatPanelUI::ResizeAnchor
    Ref<Parlay::ChatPanelUI> ChatPanelUI;

    // The panel's offset of the handle's corner; (0, 0) without a panel or for no single corner.
    Vector2 ResizeOffset();
    // Moves the corner there as far as the panel's limits let it.
    void SetResizeOffset(Vector2 value);

    void OnBeginDrag(const PointerEventData& drag) override;
    void OnDrag(const PointerEventData& drag) override;

private:
    // The growth `requested` of the panel's size, cut to the room inside the constraint and to the limits.
    Vector2 ClampSizeDelta(Vector2 requested);
    RectTransform* PanelParent();

    Vector2 _dragStartOffset{0.0f};
    Vector2 _dragStartPosition{0.0f};
};

}  // namespace Parlay
