/*
 * Refreshes a tab from its view each frame and carries a drag through its stages. OnBeginDrag
 * records where the press began; OnDrag feeds the toolbar's scroll rect until the pointer has
 * moved far enough vertically, then moves the tab to the canvas and sets _isDragged; OnEndDrag
 * looks for a dock under the pointer or makes a floating one. Once the tab is torn out, OnDrag
 * returns early and Update moves it instead. The view is reached through ChannelUI, and the tab
 * destroys itself when that view is gone.
 */
#include "chat/chat_dock_toolbar_button_ui.h"

#include <cmath>

#include "chat/chat_channel.h"
#include "chat/chat_channel_view.h"
#include "chat/chat_dock_ui.h"
#include "chat/chat_markup.h"
#include "chat/chat_private_channel.h"
#include "chat/chat_ui.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/widgets.h"

namespace Parlay {

std::string ChatDockToolbarButtonUI::Format(const std::string& format, const std::string& name) {
    std::string shown;
    for (size_t at = 0; at < format.size();) {
        // Near the end of the format, compare sees only the characters left, so a trailing "{0" is
        // copied as it stands. The inserted name is not scanned again, so a channel named "{0}"
        // appears literally.
        if (format.compare(at, 3, "{0}") == 0) {
            shown += name;
            at += 3;
        } else {
            shown += format[at++];
        }
    }
    return shown;
}

ScrollRect* ChatDockToolbarButtonUI::scrollRect() {
    // Kept once found, because a torn-out tab hangs under the canvas, where a search from its
    // parent would no longer lead to the toolbar.
    if (!_scrollRect) {
        const Transform* parent = GetTransform().Parent();
        _scrollRect = Ref<ScrollRect>(
            parent != nullptr ? parent->GetGameObject().GetComponentInParent<ScrollRect>() : nullptr);
    }
    return _scrollRect.Get();
}

float ChatDockToolbarButtonUI::Height() {
    const auto corners = rectTransform()->GetWorldCorners();
    return std::abs(corners[1].y - corners[0].y);
}

void ChatDockToolbarButtonUI::Start() {
    if (Button) activateClicked = Button->onClick.Add(this, [this] { Activate(); });
    if (CloseButton) closeClicked = CloseButton->onClick.Add(this, [this] { Close(); });
}

void ChatDockToolbarButtonUI::Activate() {
    ChatChannelView* view = ChannelUI.Get();
    if (view == nullptr) return;
    if (ChatDockUI* dock = ChatDockUI::HolderOf(*view)) dock->Activate(*view);
}

void ChatDockToolbarButtonUI::Close() {
    // The channel on the view's object unsubscribes itself as it goes.
    if (Component* view = ChannelUI.GetComponent())
        GetGameObject().OwnerWorld().Destroy(&view->GetGameObject());
}

const std::string& ChatDockToolbarButtonUI::Caption(const std::string& format,
                                                    const std::string& channelName) {
    if (!_hasCaption || format != _captionFormat || channelName != _captionName) {
        // Only the name is escaped; the format goes in as it stands, so markup written there keeps
        // its effect.
        _caption = Format(format, ChatMarkup::Escape(channelName));
        _captionFormat = format;
        _captionName = channelName;
        _hasCaption = true;
    }
    return _caption;
}

void ChatDockToolbarButtonUI::Update() {
    ChatChannelView* view = ChannelUI.Get();
    if (view == nullptr) {
        GetGameObject().OwnerWorld().Destroy(&GetGameObject());
        return;
    }
    const ChatChannel* channel = ChatDockUI::ChannelOf(ChannelUI);
    const bool isPrivate = dynamic_cast<const ChatPrivateChannel*>(channel) != nullptr;
    // Read from the view's object, which the dock's Update switches on and off, so the tab keeps
    // no active flag of its own.
    const bool active = ChannelUI.GetComponent()->GetGameObject().ActiveSelf();
    const Color color = active ? EnabledColor : DisabledColor;
    if (Text) {
        Text->text = Caption(isPrivate ? PrivateChannelDisplayFormat : PublicChannelDisplayFormat,
                             channel != nullptr ? channel->DisplayName() : std::string());
        Text->color = color;
    }
    if (CloseButton) {
        if (auto* graphic = CloseButton->GetGameObject().GetComponent<Image>()) graphic->color = color;
    }
    if (Button) Button->interactable = !active;
    if (_isDragged) {
        // localPosition counts from the parent, so the pointer is asked for in the parent's
        // coordinates; z stays as it was.
        const Vector2 pointer = GetUIMousePosition(parentRectTransform());
        GetTransform().localPosition = Vector3(pointer, GetTransform().localPosition.z);
    }
    const int unread = view->UnreadCount();
    if (UnreadBadge) UnreadBadge->SetActive(unread > 0);
    if (UnreadBadgeAmountText) UnreadBadgeAmountText->text = ChatDockUI::BadgeText(unread);
}

void ChatDockToolbarButtonUI::OnBeginDrag(const PointerEventData& drag) {
    if (!Draggable) return;
    if (ScrollRect* scroll = scrollRect()) scroll->OnBeginDrag(drag);
    // The press position, not the current one, so that movement made before the drag was
    // recognised counts towards tearing out.
    _beginDragMousePosition = ToUIPosition(drag.pressPosition);
}

void ChatDockToolbarButtonUI::OnDrag(const PointerEventData& drag) {
    if (!Draggable || _isDragged) return;
    ScrollRect* scroll = scrollRect();
    if (scroll != nullptr) scroll->OnDrag(drag);
    // A tab 30 units high is torn out once the pointer is more than 60 above or below the press;
    // at exactly 60 it still scrolls. Sideways movement does not count.
    if (std::abs(GetUIMousePosition().y - _beginDragMousePosition.y) <= 2.0f * Height()) return;
    Canvas* on = canvas();
    if (on == nullptr) return;
    _isDragged = true;
    GetTransform().SetParent(&on->GetTransform(), true);
    if (scroll != nullptr) scroll->OnEndDrag(drag);  // the toolbar stops scrolling under the torn-out tab
}

void ChatDockToolbarButtonUI::OnEndDrag(const PointerEventData& drag) {
    // The scroll rect still has its drag open here; for a torn-out tab, OnDrag has already ended
    // it.
    if (!_isDragged) {
        if (ScrollRect* scroll = scrollRect()) scroll->OnEndDrag(drag);
        return;
    }
    // Cleared before any of the exits below, so Update stops following the pointer whatever the
    // drop leads to.
    _isDragged = false;
    ChatChannelView* view = ChannelUI.Get();
    // Looked up before the view moves, since HolderOf goes by the view's present parent.
    ChatDockUI* from = view != nullptr ? ChatDockUI::HolderOf(*view) : nullptr;
    ChatDockUI* target = nullptr;
    if (EventSystem::current) {
        for (const RaycastResult& hit : EventSystem::current->RaycastAll(drag.position)) {
            // The dock must be a component of the hit object itself; hits on other objects are
            // passed over, and the first dock found wins.
            if (hit.gameObject && (target = hit.gameObject->GetComponent<ChatDockUI>()) != nullptr) break;
        }
    }
    ChatUI* chatUI = ChatUI::Instance();
    Canvas* on = canvas();
    // A view that has gone meanwhile gets no floating dock, which would otherwise stand empty.
    if (target == nullptr && view != nullptr && chatUI != nullptr && chatUI->FloatingDockTemplate &&
        on != nullptr) {
        Ref<GameObject> floating = chatUI->FloatingDockTemplate.Instantiate(&on->GetTransform(), false);
        target = floating ? floating->GetComponent<ChatDockUI>() : nullptr;
        if (target == nullptr) {
            Debug::LogError("ChatDockToolbarButtonUI: the floating dock template '" +
                            chatUI->FloatingDockTemplate.Name() + "' has no dock.");
            if (floating) GetGameObject().OwnerWorld().DestroyImmediate(floating.Get());
        } else {
            const Vector2 pointer = GetUIMousePosition();
            floating->GetTransform().localPosition = Vector3(pointer, 0.0f);
        }
    }
    if (target != nullptr && view != nullptr) {
        // The old dock's clean-up destroys this tab at once: nothing of it is used after the undock.
        if (from != nullptr) from->Undock(*view);
        // Docking follows the undock so that a drop on the tab's own dock works too: the view
        // leaves and comes back with a new tab. In the reverse order, Undock would take it
        // straight out again.
        target->Dock(*view, true);
        return;
    }
    // Back in its toolbar where it was dropped from, or left where it lies when its dock is gone.
    if (from != nullptr && from->DockToolbar)
        GetTransform().SetParent(&from->DockToolbar->GetTransform(), true);
}

}  // namespace Parlay
