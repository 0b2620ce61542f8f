#pragma once
// A dock of the chat window: channel views behind a toolbar of tabs, exactly one of them shown (the active
// one), the input field that publishes into it, a title of the channels' names and an unread badge. A dock
// other than the main dock hands its channels to the main dock as it is disabled, so closing it loses none.

#include <string>
#include <vector>

#include "chat/chat_behaviour_ui.h"
#include "chat/chat_channel_dock.h"
#include "chat/chat_channel_view.h"
#include "chat/component_ref.h"
#include "platform/core/object.h"
#include "platform/engine/object_template.h"
#include "platform/ui/rect_transform.h"

class GameObject;
class InputField;
class Text;
class Transform;

namespace Parlay {

class ChatChannel;
class ChatChannelView;
class ChatDockToolbarButtonUI;

class ChatDockUI : public ChatBehaviourUI, public ChatChannelDock {
public:
    using ViewRef = ComponentRef<ChatChannelView>;

    Ref<Text> TitleText;
    Ref<InputField> MessageInputField;
    Ref<RectTransform> ChannelsContainer;  // parent of the docked views
    Ref<RectTransform> DockToolbar;        // parent of the tabs
    ObjectTemplate DockToolbarButtonTemplate;
    Ref<GameObject> UnreadBadge;
    Ref<Text> UnreadBadgeAmountText;

    std::vector<ViewRef> Channels;  // in docking order
    std::vector<Ref<ChatDockToolbarButtonUI>> _channelToolbarButtons;

    ChatChannelView* ActiveChannel() const { return activeChannel.Get(); }
    void SetActiveChannel(ChatChannelView* view) { activeChannel = ViewRef(AsComponent(view)); }
    const std::string& DisplayName() const { return displayName; }
    bool IsToolbarAvailable() const { return DockToolbar && static_cast<bool>(DockToolbarButtonTemplate); }

    void Dock(ChatChannelView& view, bool focus) override;
    void Undock(ChatChannelView& view);
    bool IsDocked(ChatChannelView* view) const;
    bool IsDocked(const ViewRef& view) const;  // the same, with the component the handle already holds
    void Activate(ChatChannelView& view) override { SetActiveChannel(&view); }
    // Closed: the dock has a panel, on it or above it, and that panel is not open (its views' messages go
    // unseen).
    bool PanelClosed() const;
    void ActivateNext() { Step(+1); }
    void ActivatePrevious() { Step(-1); }
    void PublishMessage();
    void PublishMessage(InputField* inputField);
    void PublishMessage(const std::string& message);
    void ClearMessages();

    void Update() override;
    void OnDisable() override;

    // The dock that holds the view (the nearest dock above it that has it docked); null when none.
    static ChatDockUI* HolderOf(ChatChannelView& view);
    // The view's object as a component; null for none.
    static Component* AsComponent(ChatChannelView* view);
    // The channel on the view's object; null when none.
    static ChatChannel* ChannelOf(ChatChannelView& view);
    static ChatChannel* ChannelOf(const ViewRef& view);
    // A count as a badge shows it: "9+" from 10 on.
    static std::string BadgeText(int count);

private:
    void CleanUp();
    void RefreshDisplayName();
    void ActivateFirstAvailable();
    void Step(int direction);
    bool Contains(const ChatChannelView* view) const;
    int IndexOf(const ChatChannelView* view) const;
    bool Docked(const Component* component, const ChatChannelView* view) const;

    ViewRef activeChannel;
    std::string displayName;
};

}  // namespace Parlay
