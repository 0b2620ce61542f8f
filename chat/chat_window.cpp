/*
 * Assembles the chat window in code, from nested rectangles and the components put on them. Box
 * places each rectangle, and Furnish gives the main dock and the floating dock the same inner
 * parts, scaled to their size. The Build functions in the unnamed namespace are callbacks that
 * fill the root of a template; AddTemplates registers them by name, and ChatWindow::Build refers
 * to them by those names. AddTemplates therefore has to run for the world's registry before the
 * window is used.
 */
#include "chat/chat_window.h"

#include "chat/chat.h"
#include "chat/chat_channel_ui.h"
#include "chat/chat_connection_status_ui.h"
#include "chat/chat_dock_toolbar_button_ui.h"
#include "chat/chat_dock_ui.h"
#include "chat/chat_emoticons_selector_ui.h"
#include "chat/chat_floating_dock_ui.h"
#include "chat/chat_hide.h"
#include "chat/chat_login_panel_ui.h"
#include "chat/chat_panel_ui.h"
#include "chat/chat_ui.h"
#include "chat/chat_ui_auto_login.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/widgets.h"

namespace Parlay {
namespace {

// The main dock's size; the floating dock, the message area and the lines are derived from it.
constexpr float DOCK_WIDTH = 400.0f;
constexpr float DOCK_HEIGHT = 300.0f;
constexpr float BAR_HEIGHT = 40.0f;  // the toolbar's and the message field's

// A rectangle at `at` in its parent's lower-left-anchored coordinates.
RectTransform& Box(const std::string& name, Transform& parent, Rect at) {
    Ref<GameObject> object = GameObject::Create(name);
    object->GetTransform().SetParent(&parent, false);
    auto* rect = object->AddComponent<RectTransform>();
    // With both anchors and the pivot in the lower-left corner, the size delta is the actual size
    // and the anchored position is the lower-left corner, so the numbers in a Rect can be used
    // directly.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(at.Size());
    rect->SetAnchoredPosition(at.Min());
    return *rect;
}

// A panel whose open state is its animator's, so closing it leaves its objects (and their counts) running.
ChatPanelUI& AnimatedPanel(GameObject& object) {
    object.AddComponent<Animator>();
    auto* panel = object.AddComponent<ChatPanelUI>();
    // Set before the panel is opened, so that opening goes through the animator and not through
    // the object's active flag.
    panel->UseAnimator = true;
    panel->SetIsOpened(true);
    return *panel;
}

// The dock's toolbar across its top (scrolling sideways), its channel container, title, message field and
// unread badge.
void Furnish(ChatDockUI& dock, float width, float height) {
    Transform& at = dock.GetTransform();
    RectTransform& toolbarView = Box("ToolbarView", at, Rect{0, height - BAR_HEIGHT, width, BAR_HEIGHT});
    toolbarView.GetGameObject().AddComponent<Image>();
    auto* scroll = toolbarView.GetGameObject().AddComponent<ScrollRect>();
    scroll->vertical = false;
    // Twice as wide as its view: at a width of 400 the bar is 800 long, which leaves 400 to
    // scroll.
    RectTransform& toolbar = Box("Toolbar", toolbarView.GetTransform(), Rect{0, 0, 2 * width, BAR_HEIGHT});
    scroll->content = Ref<RectTransform>(&toolbar);
    dock.DockToolbar = Ref<RectTransform>(&toolbar);
    dock.DockToolbarButtonTemplate = ObjectTemplate(ChatWindow::TAB_TEMPLATE);
    // One bar height is left free below and one above: in a dock 300 high the container runs from
    // 40 to 260, where the toolbar begins; in a floating dock 180 high, from 40 to 140.
    dock.ChannelsContainer =
        Ref<RectTransform>(&Box("Channels", at, Rect{0, BAR_HEIGHT, width, height - 2 * BAR_HEIGHT}));
    dock.TitleText =
        Ref<Text>(Box("Title", at, Rect{0, 0, width, BAR_HEIGHT}).GetGameObject().AddComponent<::Text>());
    RectTransform& input = Box("Input", at, Rect{0, 0, width, BAR_HEIGHT});
    input.GetGameObject().AddComponent<Image>();
    dock.MessageInputField = Ref<InputField>(input.GetGameObject().AddComponent<InputField>());
    // Flush with the dock's upper-right corner: in a 400 by 300 dock it spans 380 to 400 across
    // and 280 to 300 up.
    RectTransform& badge = Box("UnreadBadge", at, Rect{width - 20, height - 20, 20, 20});
    dock.UnreadBadge = Ref<GameObject>(&badge.GetGameObject());
    dock.UnreadBadgeAmountText = Ref<Text>(badge.GetGameObject().AddComponent<::Text>());
}

void BuildTab(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 30});
    root.AddComponent<Image>();
    auto* tab = root.AddComponent<ChatDockToolbarButtonUI>();
    tab->Button = Ref<Button>(root.AddComponent<Button>());
    RectTransform& label = Box("Label", root.GetTransform(), Rect{0, 0, 100, 30});
    tab->Text = Ref<Text>(label.GetGameObject().AddComponent<::Text>());
    // The label covers the whole 100 by 30 tab, so as a raycast target it would take the pointer
    // in front of the tab.
    tab->Text->raycastTarget = false;
    // Spans 10 to 20 in height, and the badge below starts at 20, so the two touch without
    // overlapping although they share the columns from 90 to 95.
    RectTransform& close = Box("Close", root.GetTransform(), Rect{85, 10, 10, 10});
    close.GetGameObject().AddComponent<Image>();
    tab->CloseButton = Ref<Button>(close.GetGameObject().AddComponent<Button>());
    RectTransform& badge = Box("Badge", root.GetTransform(), Rect{90, 20, 10, 10});
    tab->UnreadBadge = Ref<GameObject>(&badge.GetGameObject());
    tab->UnreadBadgeAmountText = Ref<Text>(badge.GetGameObject().AddComponent<::Text>());
}

void BuildChannel(GameObject& root) {
    root.AddComponent<RectTransform>();
    auto* view = root.AddComponent<ChatChannelUI>();
    view->MessageTemplate = ObjectTemplate(ChatWindow::LINE_TEMPLATE);
    // The same 400 by 220 area that Furnish gives the main dock's channel container.
    RectTransform& messages =
        Box("Messages", root.GetTransform(), Rect{0, 0, DOCK_WIDTH, DOCK_HEIGHT - 2 * BAR_HEIGHT});
    view->MessagesContainer = Ref<GameObject>(&messages.GetGameObject());
}

void BuildLine(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({DOCK_WIDTH, 20});
    auto* line = root.AddComponent<ChatChannelMessageUI>();
    // Returned by value, so each line owns its list and can change it without affecting the
    // others.
    line->Emoticons = ChatWindow::DefaultEmoticons();
    RectTransform& text = Box("Text", root.GetTransform(), Rect{0, 0, DOCK_WIDTH, 20});
    line->Text = Ref<Text>(text.GetGameObject().AddComponent<::Text>());
}

void BuildFloatingDock(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({DOCK_WIDTH * 0.6f, DOCK_HEIGHT * 0.6f});
    root.AddComponent<Image>();
    AnimatedPanel(root);
    // The size given to Furnish has to match the size delta set above, here 240 by 180, or the
    // parts would not line up with the dock's edges.
    Furnish(*root.AddComponent<ChatFloatingDockUI>(), DOCK_WIDTH * 0.6f, DOCK_HEIGHT * 0.6f);
}

}  // namespace

std::vector<ChatChannelMessageUI::Emoticon> ChatWindow::DefaultEmoticons() {
    return {{.Tag = ":)", .Sprite = "smile", .CharWidth = 2},
            {.Tag = ":D", .Sprite = "laugh", .CharWidth = 2},
            {.Tag = ":(", .Sprite = "sad", .CharWidth = 2},
            {.Tag = ";)", .Sprite = "wink", .CharWidth = 2}};
}

bool ChatWindow::AddTemplates(TemplateRegistry& templates) {
    bool added = templates.Add(CHANNEL_TEMPLATE, BuildChannel);
    // Add stands to the left of && so that it still runs after an earlier failure; the other way
    // round, one taken name would leave the later templates unregistered.
    added = templates.Add(LINE_TEMPLATE, BuildLine) && added;
    added = templates.Add(TAB_TEMPLATE, BuildTab) && added;
    return templates.Add(FLOATING_DOCK_TEMPLATE, BuildFloatingDock) && added;
}

ChatUI* ChatWindow::Build(Transform& canvas, const std::string& appId) {
    RectTransform& panelRect = Box("ChatPanel", canvas, Rect{0, 0, DOCK_WIDTH, DOCK_HEIGHT});
    GameObject& panelObject = panelRect.GetGameObject();
    panelObject.AddComponent<Image>();
    ChatPanelUI& panel = AnimatedPanel(panelObject);
    panel.IsDraggable = true;
    panel.IsResizable = true;
    panel.ResizeHandleAnchors = ChatPanelUI::TopRight | ChatPanelUI::BottomRight;
    // Half the starting size, 200 by 150. No maximum and no constraint rectangle are set, so the
    // panel may grow and be dragged without a limit.
    panel.RectMinSize = {DOCK_WIDTH * 0.5f, DOCK_HEIGHT * 0.5f};
    panelObject.AddComponent<ChatHide>();
    auto* mainDock = panelObject.AddComponent<ChatDockUI>();
    Furnish(*mainDock, DOCK_WIDTH, DOCK_HEIGHT);
    // Starts at the dock's starting width, so it lies just outside the right edge, yet as a child
    // of the panel it moves along when the panel is dragged.
    RectTransform& picker =
        Box("Emoticons", panelObject.GetTransform(), Rect{DOCK_WIDTH, 0, 40, DOCK_HEIGHT});
    picker.GetGameObject().AddComponent<ChatEmoticonsSelectorUI>()->Dock = Ref<ChatDockUI>(mainDock);

    // Placed directly above the chat panel, but as a child of the canvas, like the indicator after
    // it, so neither follows the panel when it is dragged.
    RectTransform& login = Box("LoginPanel", canvas, Rect{0, DOCK_HEIGHT, DOCK_WIDTH, BAR_HEIGHT});
    login.GetGameObject().AddComponent<Animator>();
    login.GetGameObject().AddComponent<ChatLoginPanelUI>()->UseAnimator = true;
    RectTransform& online = Box("Online", canvas, Rect{DOCK_WIDTH, DOCK_HEIGHT, 20, 20});
    online.GetGameObject().AddComponent<Animator>();
    online.GetGameObject().AddComponent<ChatConnectionStatusUI>();

    Ref<GameObject> chatObject = GameObject::Create("Chat");
    chatObject->AddComponent<Chat>()->AppId = appId;
    // Chat, ChatUI and the automatic login share one object because the controller hears the
    // callbacks of the Chat beside it, and the login finds its ChatUI with GetComponent.
    auto* ui = chatObject->AddComponent<ChatUI>();
    ui->MainDock = mainDock;
    // Only a name is stored here; the controller makes its copies later, when a channel or dock is
    // needed.
    ui->FloatingDockTemplate = ObjectTemplate(FLOATING_DOCK_TEMPLATE);
    ui->ChatChannelTemplate = ObjectTemplate(CHANNEL_TEMPLATE);
    chatObject->AddComponent<ChatUIAutoLogin>();
    return ui;
}

}  // namespace Parlay
