/*
 * Holds a list of views, shows one at a time and makes tabs for them when a toolbar is available.
 * A view counts as docked only while it is in Channels and its direct parent is ChannelsContainer;
 * CleanUp drops entries that fail this test, along with their tabs, so parenting a view elsewhere
 * is enough to release it. Each frame Update cleans up, picks an active view if needed, switches
 * the view objects, adds up unread counts and serves the input field, whose text reaches Chat
 * through the PublishMessage overloads.
 */
#include "chat/chat_dock_ui.h"

#include <algorithm>

#include "chat/chat.h"
#include "chat/chat_channel.h"
#include "chat/chat_channel_view.h"
#include "chat/chat_dock_toolbar_button_ui.h"
#include "chat/chat_markup.h"
#include "chat/chat_panel_ui.h"
#include "chat/chat_ui.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace Parlay {

Component* ChatDockUI::AsComponent(ChatChannelView* view) {
    // A cast across from the interface to the component side of the same object. It gives null for
    // a null view, which IsDocked relies on.
    return dynamic_cast<Component*>(view);
}

ChatChannel* ChatDockUI::ChannelOf(ChatChannelView& view) {
    Component* component = AsComponent(&view);
    return component != nullptr ? component->GetComponent<ChatChannel>() : nullptr;
}

ChatChannel* ChatDockUI::ChannelOf(const ViewRef& view) {
    return view ? view.GetComponent()->GetComponent<ChatChannel>() : nullptr;
}

ChatDockUI* ChatDockUI::HolderOf(ChatChannelView& view) {
    Component* component = AsComponent(&view);
    const Transform* parent = component != nullptr ? component->GetTransform().Parent() : nullptr;
    ChatDockUI* dock =
        parent != nullptr ? parent->GetGameObject().GetComponentInParent<ChatDockUI>() : nullptr;
    // Only the nearest dock above is asked; if it does not hold the view, docks further up are not
    // tried.
    return dock != nullptr && dock->IsDocked(&view) ? dock : nullptr;
}

std::string ChatDockUI::BadgeText(int count) {
    // A count of 9 shows as "9", 10 already as "9+".
    return count >= 10 ? "9+" : std::to_string(count);
}

bool ChatDockUI::Contains(const ChatChannelView* view) const {
    return IndexOf(view) >= 0;
}

int ChatDockUI::IndexOf(const ChatChannelView* view) const {
    // Without this test, a null argument could match an entry whose view is gone.
    if (view == nullptr) return -1;
    for (size_t i = 0; i < Channels.size(); ++i) {
        if (Channels[i].Get() == view) return static_cast<int>(i);
    }
    return -1;
}

void ChatDockUI::Dock(ChatChannelView& view, bool focus) {
    Component* component = AsComponent(&view);
    if (component == nullptr || !ChannelsContainer) {
        Debug::LogWarning("ChatDockUI: '" + GetGameObject().GetName() + "' cannot dock a view: " +
                          (component == nullptr ? "it is no component" : "no ChannelsContainer") + ".");
        return;
    }
    // Docking a view twice adds neither a second entry nor a second tab. The two are checked
    // separately, so a view docked earlier without a tab can still get one.
    if (!Contains(&view)) Channels.emplace_back(component);
    const bool hasTab = std::any_of(
        _channelToolbarButtons.begin(), _channelToolbarButtons.end(),
        [&](const Ref<ChatDockToolbarButtonUI>& tab) { return tab && tab->ChannelUI.Get() == &view; });
    if (IsToolbarAvailable() && !hasTab) {
        Ref<GameObject> copy = DockToolbarButtonTemplate.Instantiate(&DockToolbar->GetTransform(), false);
        auto* tab = copy ? copy->GetComponent<ChatDockToolbarButtonUI>() : nullptr;
        if (tab == nullptr) {
            Debug::LogError("ChatDockUI: the tab template '" + DockToolbarButtonTemplate.Name() +
                            "' has no ChatDockToolbarButtonUI; the view is docked without a tab.");
            if (copy) GetGameObject().OwnerWorld().DestroyImmediate(copy.Get());
        } else {
            tab->ChannelUI = ViewRef(component);
            // New tabs go to the front while new views go to the end of Channels: views A, B and C
            // docked in turn have their tabs in the order C, B, A.
            copy->GetTransform().SetAsFirstSibling();
            _channelToolbarButtons.emplace_back(tab);
        }
    }
    // Completes the docking, and must come before RefreshDisplayName, which skips views not under
    // the container. A dock that held the view before fails its own parent test from here on and
    // drops it at its next CleanUp.
    component->GetTransform().SetParent(&ChannelsContainer->GetTransform(), false);
    if (focus) SetActiveChannel(&view);
    RefreshDisplayName();
}

void ChatDockUI::Undock(ChatChannelView& view) {
    const int index = IndexOf(&view);
    // A view that is not listed skips the erase but is still taken from its parent. CleanUp then
    // removes the tab.
    if (index >= 0) Channels.erase(Channels.begin() + index);
    if (Component* component = AsComponent(&view)) component->GetTransform().SetParent(nullptr);
    CleanUp();
}

bool ChatDockUI::PanelClosed() const {
    ChatPanelUI* panel = GetGameObject().GetComponentInParent<ChatPanelUI>();
    // A dock outside any panel counts as open.
    return panel != nullptr && !panel->IsOpened();
}

bool ChatDockUI::IsDocked(ChatChannelView* view) const {
    return Docked(AsComponent(view), view);
}

bool ChatDockUI::IsDocked(const ViewRef& view) const {
    return view && Docked(view.GetComponent(), view.Get());
}

bool ChatDockUI::Docked(const Component* component, const ChatChannelView* view) const {
    // Both halves are needed: the list entry outlives a move to another parent, and an object
    // placed under the container by other means is not in the list.
    return component != nullptr && Contains(view) && ChannelsContainer &&
           component->GetTransform().Parent() == &ChannelsContainer->GetTransform();
}

void ChatDockUI::CleanUp() {
    // Views go first, because the tabs below are tested against the shortened list.
    std::erase_if(Channels, [this](const ViewRef& view) { return !IsDocked(view); });
    // A tab goes with its view's docking: at once, so that no tab of an undocked view is ever seen.
    for (size_t i = 0; i < _channelToolbarButtons.size();) {
        Ref<ChatDockToolbarButtonUI>& tab = _channelToolbarButtons[i];
        if (tab && IsDocked(tab->ChannelUI)) {
            ++i;
            continue;
        }
        if (tab) GetGameObject().OwnerWorld().DestroyImmediate(&tab->GetGameObject());
        // The index stays put after an erase: when tab 1 of 0, 1, 2 goes, the former tab 2 is at 1
        // and is tested next.
        _channelToolbarButtons.erase(_channelToolbarButtons.begin() + static_cast<std::ptrdiff_t>(i));
    }
    RefreshDisplayName();
}

void ChatDockUI::RefreshDisplayName() {
    displayName.clear();
    for (const ViewRef& view : Channels) {
        if (!IsDocked(view)) continue;
        const ChatChannel* channel = ChannelOf(view);
        if (channel == nullptr) continue;
        // Views without a channel are skipped before this, so they leave no stray comma.
        if (!displayName.empty()) displayName += ", ";
        displayName += ChatMarkup::Escape(channel->DisplayName());
    }
}

void ChatDockUI::ActivateFirstAvailable() {
    // Cleaned first, so the front entry is a view that is really docked. When none is left, the
    // active channel is not changed here.
    CleanUp();
    if (!Channels.empty()) SetActiveChannel(Channels.front().Get());
}

void ChatDockUI::Step(int direction) {
    if (Channels.empty()) return;
    const int at = IndexOf(ActiveChannel());
    // Without a docked active view there is no position to step from, so the first one is taken.
    if (at < 0 || !IsDocked(ActiveChannel())) {
        ActivateFirstAvailable();
        return;
    }
    const int count = static_cast<int>(Channels.size());
    // Adding count keeps a step back from going negative: with 3 views, -1 from index 0 gives (0 -
    // 1 + 3) % 3 = 2, and +1 from index 2 gives 0. This holds for steps down to -count.
    SetActiveChannel(Channels[static_cast<size_t>((at + direction + count) % count)].Get());
}

void ChatDockUI::PublishMessage() {
    PublishMessage(MessageInputField.Get());
}

void ChatDockUI::PublishMessage(InputField* inputField) {
    if (inputField == nullptr) return;
    PublishMessage(inputField->GetText());
    inputField->SetText("");  // also when nothing was sent
}

void ChatDockUI::PublishMessage(const std::string& message) {
    Chat* chat = Chat::Instance();
    ChatChannelView* active = ActiveChannel();
    if (chat == nullptr || !chat->CanChat() || active == nullptr || message.empty()) return;
    chat->PublishMessage(ChannelOf(*active), Value(message));
}

void ChatDockUI::ClearMessages() {
    if (ChatChannelView* active = ActiveChannel()) active->ClearMessages();
}

void ChatDockUI::Update() {
    CleanUp();
    // The active view can still exist and yet have left this dock, so being non-null is not
    // enough.
    if (ActiveChannel() == nullptr || !Contains(ActiveChannel())) ActivateFirstAvailable();
    int unread = 0;
    for (const ViewRef& view : Channels) {
        if (!view) continue;
        // Set for every listed view each frame, so a newly docked view that is not the active one
        // is hidden at the next update.
        view.GetComponent()->GetGameObject().SetActive(view.Get() == ActiveChannel());
        unread += view.Get()->UnreadCount();
    }
    Chat* chat = Chat::Instance();
    if (MessageInputField) {
        InputField& field = *MessageInputField;
        if (chat != nullptr && chat->CanChat() && ActiveChannel() != nullptr) {
            field.interactable = true;
            // Before publishing too, so that a line break typed in the frame of the Return is never sent.
            std::string text = field.GetText();
            std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
            field.SetText(text);
            const EventSystem* events = EventSystem::current.Get();
            // Return counts only while this field is the selected object, so with several docks
            // open just the one being typed in sends.
            if (Input::GetKeyDown(KeyCode::RETURN) && events != nullptr &&
                events->CurrentSelectedGameObject() == &field.GetGameObject()) {
                PublishMessage(&field);
                field.Select();  // typing goes on in the field
            }
        } else {
            // The field is locked, but text already typed stays in it.
            field.interactable = false;
        }
    }
    if (UnreadBadge) UnreadBadge->SetActive(unread > 0);
    if (UnreadBadgeAmountText) UnreadBadgeAmountText->text = BadgeText(unread);
    if (TitleText) TitleText->text = DisplayName();
}

void ChatDockUI::OnDisable() {
    ChatUI* chatUI = ChatUI::Instance();
    ChatChannelDock* mainDock = chatUI != nullptr ? chatUI->MainDock.Get() : nullptr;
    // The main dock keeps its own views, and without a main dock they stay where they are.
    if (mainDock == nullptr || mainDock == this) return;
    // Taken first: docking elsewhere changes what this dock holds.
    const std::vector<ViewRef> views = Channels;
    for (const ViewRef& view : views) {
        // Each view is docked with focus, so focus is asked for last by the final view in the
        // list. Entries left here no longer pass IsDocked once their parent has changed.
        if (view) mainDock->Dock(*view.Get(), true);
    }
}

}  // namespace Parlay
