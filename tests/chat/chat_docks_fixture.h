#pragma once
// One device with the chat window's objects on an 800 x 600 overlay canvas, as the match scene lays them
// out: Chat and ChatUI on one object, a main dock on the left and a side dock on the right (each with a
// toolbar that scrolls sideways), templates for tabs, floating docks and channel views, and an event system
// for the pointer; a chat service the device's client logs in to when a test connects. The views count
// unread messages and keep the text of each message.

#include <memory>
#include <string>
#include <vector>

#include "chat/chat.h"
#include "chat/chat_channel_view.h"
#include "chat/chat_dock_toolbar_button_ui.h"
#include "chat/chat_dock_ui.h"
#include "chat/chat_floating_dock_ui.h"
#include "chat/chat_panel_ui.h"
#include "chat/chat_private_channel.h"
#include "chat/chat_public_channel.h"
#include "chat/chat_ui.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/engine/template_registry.h"
#include "platform/ui/scroll_rect.h"
#include "tests/platform/ui/ui_fixture.h"

inline constexpr const char* TAB_TEMPLATE = "ChatTab";
inline constexpr const char* FLOATING_DOCK_TEMPLATE = "ChatFloatingDock";
inline constexpr const char* VIEW_TEMPLATE = "ChatChannelView";
inline constexpr const char* WINDOW_APP_ID = "6f9619ff-8b86-d011-b42d-00c04fc964ff";

// A channel view that keeps its unread count and its number of clears.
class CountingChannelView : public Behaviour, public Parlay::ChatChannelView {
public:
    int unread = 0;
    int clears = 0;
    std::vector<std::string> lines;
    void OnUpdateMessages(const ValueArray& messages, const std::vector<std::string>& /*senders*/) override {
        for (const Value& message : messages) {
            const std::string* text = message.TryGet<std::string>();
            lines.push_back(text != nullptr ? *text : "(not text)");
        }
    }
    void SetUnreadMessages(int count) override { unread = count; }
    int UnreadCount() const override { return unread; }
    void ClearMessages() override { ++clears; }
    Parlay::ChatChannelDock* HoldingDock() override { return Parlay::ChatDockUI::HolderOf(*this); }
};

class ChatDocksTest : public UiTest {
protected:
    ChatDocksTest() {
        templates->Add(TAB_TEMPLATE, [](GameObject& root) {
            auto* rect = root.AddComponent<RectTransform>();
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetPivot({0, 0});
            rect->SetSizeDelta({100, 30});
            root.AddComponent<Image>();
            auto* tab = root.AddComponent<Parlay::ChatDockToolbarButtonUI>();
            tab->Button = root.AddComponent<Button>();
            auto label = GameObject::Create("Label");
            label->GetTransform().SetParent(&root.GetTransform(), false);
            tab->Text = label->AddComponent<Text>();
            tab->Text->raycastTarget = false;
            auto close = GameObject::Create("Close");
            close->GetTransform().SetParent(&root.GetTransform(), false);
            auto* closeRect = close->AddComponent<RectTransform>();
            closeRect->SetSizeDelta({10, 10});
            closeRect->SetAnchoredPosition({40, 0});
            close->AddComponent<Image>();
            tab->CloseButton = close->AddComponent<Button>();
            auto badge = GameObject::Create("Badge");
            badge->GetTransform().SetParent(&root.GetTransform(), false);
            tab->UnreadBadge = badge;
            tab->UnreadBadgeAmountText = badge->AddComponent<Text>();
        });
        templates->Add(FLOATING_DOCK_TEMPLATE, [this](GameObject& root) {
            root.AddComponent<RectTransform>()->SetSizeDelta({240, 160});
            root.AddComponent<Image>();
            root.AddComponent<Parlay::ChatPanelUI>();
            Furnish(*root.AddComponent<Parlay::ChatFloatingDockUI>(), 240, 160);
        });
        templates->Add(VIEW_TEMPLATE, [](GameObject& root) {
            root.AddComponent<RectTransform>();
            root.AddComponent<CountingChannelView>();
        });
        ChatServiceSettings settings;
        settings.applicationIds = {WINDOW_APP_ID};
        chatService = std::make_shared<ChatService>(settings);
        ChatClient::AttachTo(device, chatService);
        auto chatObject = GameObject::Create("Chat");
        chat = chatObject->AddComponent<Parlay::Chat>();
        chat->AppId = WINDOW_APP_ID;
        chatUI = chatObject->AddComponent<Parlay::ChatUI>();
        chatUI->FloatingDockTemplate = ObjectTemplate(FLOATING_DOCK_TEMPLATE);
        chatUI->ChatChannelTemplate = ObjectTemplate(VIEW_TEMPLATE);
        mainDock = MakeDock("MainDock", Rect{0, 0, 400, 300});
        sideDock = MakeDock("SideDock", Rect{450, 0, 300, 300});
        chatUI->MainDock = mainDock;
        Step();
    }

    // The dock's toolbar across its top, 40 high, in a view that scrolls it sideways, and its container.
    void Furnish(Parlay::ChatDockUI& dock, float width, float height) {
        RectTransform* toolbarView = Box("ToolbarView", &dock, Rect{0, height - 40, width, 40});
        auto* scroll = toolbarView->GetGameObject().AddComponent<ScrollRect>();
        scroll->vertical = false;
        RectTransform* toolbar = Box("Toolbar", toolbarView, Rect{0, 0, 2 * width, 40}, false);
        scroll->content = Ref<RectTransform>(toolbar);
        dock.DockToolbar = Ref<RectTransform>(toolbar);
        dock.DockToolbarButtonTemplate = ObjectTemplate(TAB_TEMPLATE);
        dock.ChannelsContainer =
            Ref<RectTransform>(Box("Channels", &dock, Rect{0, 40, width, height - 80}, false));
        dock.TitleText = Ref<Text>(
            Box("Title", &dock, Rect{0, 0, width, 40}, false)->GetGameObject().AddComponent<Text>());
        dock.MessageInputField = Ref<InputField>(
            Box("Input", &dock, Rect{0, 0, width, 40})->GetGameObject().AddComponent<InputField>());
        dock.UnreadBadge = GameObject::Create("UnreadBadge");
        dock.UnreadBadge->GetTransform().SetParent(&dock.GetTransform(), false);
        dock.UnreadBadgeAmountText = Ref<Text>(dock.UnreadBadge->AddComponent<Text>());
    }
    Parlay::ChatDockUI* MakeDock(const std::string& name, Rect at) {
        RectTransform* box = Box(name, nullptr, at);
        auto* dock = box->GetGameObject().AddComponent<Parlay::ChatDockUI>();
        Furnish(*dock, at.width, at.height);
        return dock;
    }

    // Frames of the device, each followed by the chat service's.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            device.Step();
            chatService->Tick();
        }
    }

    // A channel with its view, docked in `dock` with focus.
    CountingChannelView* Channel(const std::string& name, Parlay::ChatDockUI* dock, bool isPrivate = false) {
        auto object = GameObject::Create("View " + name);
        object->AddComponent<RectTransform>();
        auto* view = object->AddComponent<CountingChannelView>();
        if (isPrivate) {
            Parlay::ChatPrivateChannel::Create(name, *object);
        } else {
            Parlay::ChatPublicChannel::Create(name, *object);
        }
        dock->Dock(*view, true);
        return view;
    }

    // Side by side in toolbar order, as the toolbar's layout would put them.
    static void LayOutTabs(const Parlay::ChatDockUI& dock) {
        float x = 0.0f;
        for (Transform* child : dock.DockToolbar->GetTransform().Children()) {
            child->GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition({x, 5});
            x += 100.0f;
        }
    }
    Parlay::ChatDockToolbarButtonUI* TabOf(const Parlay::ChatDockUI& dock,
                                           const Parlay::ChatChannelView* view) const {
        for (const auto& tab : dock._channelToolbarButtons) {
            if (tab && tab->ChannelUI.Get() == view) return tab.Get();
        }
        return nullptr;
    }
    static Vector2 Centre(const Component& c) {
        const auto corners = c.GetGameObject().GetComponent<RectTransform>()->GetWorldCorners();
        return Vector2(corners[0] + corners[2]) * 0.5f;
    }
    // Presses at `from`, moves in steps of at most 20 pixels to `to`, one frame each, and releases there.
    void DragPointer(Vector2 from, Vector2 to) {
        events->PointerDown(from);
        Step();
        const float distance = glm::length(to - from);
        const int steps = std::max(1, static_cast<int>(std::ceil(distance / 20.0f)));
        for (int i = 1; i <= steps; ++i) {
            events->PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        events->PointerUp(to);
        Step();
    }
    static std::vector<std::string> DockedNames(const Parlay::ChatDockUI& dock) {
        std::vector<std::string> names;
        for (const auto& view : dock.Channels) {
            const Parlay::ChatChannel* channel = view ? Parlay::ChatDockUI::ChannelOf(*view.Get()) : nullptr;
            names.push_back(channel != nullptr ? channel->DisplayName() : "(gone)");
        }
        return names;
    }
    std::vector<Parlay::ChatFloatingDockUI*> FloatingDocks() {
        return world().FindObjectsOfType<Parlay::ChatFloatingDockUI>();
    }

    std::shared_ptr<ChatService> chatService;
    Parlay::Chat* chat = nullptr;
    Parlay::ChatUI* chatUI = nullptr;
    Parlay::ChatDockUI* mainDock = nullptr;
    Parlay::ChatDockUI* sideDock = nullptr;
};
