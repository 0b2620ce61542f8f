#pragma once
// A tab of a dock: names its channel, shows whether it is the active one and its unread count, activates
// or closes its view, and can be torn out of the toolbar by a vertical drag and dropped on another dock
// (the channel moves there) or on empty space (a new floating dock takes it). A sideways drag scrolls the
// toolbar, to which the tab hands its drags on until it is torn out.

#include <string>

#include "chat/chat_behaviour_ui.h"
#include "chat/chat_channel_view.h"
#include "chat/component_ref.h"
#include "platform/core/math_types.h"
#include "platform/core/object.h"
#include "platform/core/subscription.h"
#include "platform/ui/drag_handlers.h"

class Button;
class GameObject;
class ScrollRect;
class Text;

namespace Parlay {

class ChatChannelView;

class ChatDockToolbarButtonUI : public ChatBehaviourUI,
                                public BeginDragHandler,
                                public DragHandler,
                                public EndDragHandler {
public:
    ComponentRef<ChatChannelView> ChannelUI;  // the view the tab stands for
    Ref<::Text> Text;
    Ref<::Button> Button;
    Ref<::Button> CloseButton;
    Color EnabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    Color DisabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    Ref<GameObject> UnreadBadge;
    Ref<::Text> UnreadBadgeAmountText;
    std::string PublicChannelDisplayFormat = "Public: {0}";
    std::string PrivateChannelDisplayFormat = "Private: {0}";
    bool Draggable = true;

    bool IsDragged() const { return _isDragged; }
    void Activate();
    void Close();

    void OnBeginDrag(const PointerEventData& drag) override;
    void OnDrag(const PointerEventData& drag) override;
    void OnEndDrag(const PointerEventData& drag) override;
    void Start() override;
    void Update() override;

    // "{0}" in the format replaced by the name (every "{0}"; a format without one shows as it stands).
    static std::string Format(const std::string& format, const std::string& name);

private:
    ScrollRect* scrollRect();
    // The tab's height on the screen's scale, the canvas's coordinates.
    float Height();

    // The tab's text for this format and channel name, built again only when either changed (the
    // tab refreshes every frame, and escaping the name walks it character by character).
    const std::string& Caption(const std::string& format, const std::string& channelName);

    Ref<ScrollRect> _scrollRect;
    bool _hasCaption = false;
    std::string _captionFormat;
    std::string _captionName;
    std::string _caption;
    bool _isDragged = false;
    Vector2 _beginDragMousePosition{0.0f};
    Subscription activateClicked;
    Subscription closeClicked;
};

}  // namespace Parlay
