#pragma once
// Devices in one room service and one chat service, each able to hold the chat object as the match scene
// would: Chat and ChatUI on one object, a main dock, and a channel template whose copies carry a channel
// view. The view and the dock here are recording stand-ins for the window's own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/chat.h"
#include "chat/chat_channel.h"
#include "chat/chat_channel_dock.h"
#include "chat/chat_channel_view.h"
#include "chat/chat_private_channel.h"
#include "chat/chat_public_channel.h"
#include "chat/chat_room_names.h"
#include "chat/chat_ui.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "tests/platform/room/room_fixture.h"

inline constexpr const char* CHAT_APP_ID = "0f8fad5b-d9cb-469f-a165-70867728950e";
// The constructor registers the view template under this name, and MakeChat points ChatUI at it by
// the same name.
inline constexpr const char* CHANNEL_TEMPLATE = "ChatChannel";

// Declared ahead because the view and the dock hold references to each other.
class RecordingDock;

// Shows each message as "sender: text", the sender under the name the chat shows for it.
class RecordingChannelView : public Behaviour, public Parlay::ChatChannelView {
public:
    std::vector<std::string> lines;
    int unread = -1;  // -1: never set
    int clears = 0;
    Ref<RecordingDock> dock;

    static std::string Text(const Value& v) {
        if (const std::string* s = v.TryGet<std::string>()) return *s;
        return v.IsNone() ? "none" : "value";
    }
    void OnUpdateMessages(const ValueArray& messages, const std::vector<std::string>& senders) override {
        for (size_t i = 0; i < messages.size() && i < senders.size(); ++i)
            lines.push_back(Parlay::ChatRoomNames::ShownName(senders[i]) + ": " + Text(messages[i]));
    }
    void SetUnreadMessages(int count) override { unread = count; }
    int UnreadCount() const override { return unread < 0 ? 0 : unread; }
    void ClearMessages() override {
        lines.clear();
        ++clears;
    }
    Parlay::ChatChannelDock* HoldingDock() override;
};

// Keeps the docked views in order and the active one.
class RecordingDock : public Behaviour, public Parlay::ChatChannelDock {
public:
    // Entries stay here after their view is destroyed; the Ref then tests false and Names leaves
    // it out.
    std::vector<Ref<RecordingChannelView>> docked;
    Ref<RecordingChannelView> active;

    // Appends without looking for duplicates, so a view docked twice is listed twice. The
    // assertion returns early for a view of another type, before anything is recorded. Without
    // focus the active view stays as it was.
    void Dock(Parlay::ChatChannelView& view, bool focus) override {
        auto* recording = dynamic_cast<RecordingChannelView*>(&view);
        ASSERT_NE(recording, nullptr);
        docked.emplace_back(recording);
        recording->dock = this;
        if (focus) active = recording;
    }
    // Does not check that the view is docked; a view of another type leaves no view active.
    void Activate(Parlay::ChatChannelView& view) override {
        active = dynamic_cast<RecordingChannelView*>(&view);
    }

    static std::string NameOf(const Ref<RecordingChannelView>& view) {
        if (!view) return "(gone)";
        Parlay::ChatChannel* channel = view->GetComponent<Parlay::ChatChannel>();
        return channel != nullptr ? channel->DisplayName() : "(no channel)";
    }
    // The display names of the live docked views, in docking order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& view : docked)
            if (view) names.push_back(NameOf(view));
        return names;
    }
    std::string ActiveName() const { return active ? NameOf(active) : ""; }
};

inline Parlay::ChatChannelDock* RecordingChannelView::HoldingDock() {
    return dock.Get();
}

class ChatRoomTest : public RoomTest {
protected:
    // A single registry is shared by all the devices. The service is attached to the simulation's
    // after-frame event, so running frames also advances the chat.
    explicit ChatRoomTest(int deviceCount = 3) : RoomTest(deviceCount) {
        ChatServiceSettings settings;
        // Must hold the same id that MakeChat gives to Chat, which is the application the service
        // is set up for.
        settings.applicationIds = {CHAT_APP_ID};
        chatService = std::make_shared<ChatService>(settings);
        chatService->AttachTo(simulation.onAfterFrame);
        auto templates = std::make_shared<TemplateRegistry>();
        templates->Add(CHANNEL_TEMPLATE, [](GameObject& root) { root.AddComponent<RecordingChannelView>(); });
        for (int i = 0; i < deviceCount; ++i) {
            ChatClient::AttachTo(At(i), chatService);
            At(i).GetWorld().SetTemplates(templates);
        }
    }

    // The chat object of device i; it starts on the next frame.
    struct ChatObject {
        Ref<Parlay::Chat> chat;
        Ref<Parlay::ChatUI> ui;
        Ref<RecordingDock> dock;
    };
    // Without a window only Chat is created, and the ui and dock Refs in the result stay null.
    ChatObject MakeChat(int i, bool withWindow = true) {
        ChatObject made = On(i, [&] {
            ChatObject o;
            World& world = World::Current();
            // The id, the dock and the template are assigned between BeginConstruction and
            // EndConstruction, so they are in place before the object starts in the frame run
            // below.
            world.BeginConstruction();
            auto object = GameObject::Create("Chat");
            auto* chat = object->AddComponent<Parlay::Chat>();
            chat->AppId = CHAT_APP_ID;
            o.chat = chat;
            if (withWindow) {
                auto* ui = object->AddComponent<Parlay::ChatUI>();
                auto* dock = GameObject::Create("MainDock")->AddComponent<RecordingDock>();
                ui->MainDock = dock;
                ui->ChatChannelTemplate = ObjectTemplate(CHANNEL_TEMPLATE);
                o.ui = ui;
                o.dock = dock;
            }
            world.EndConstruction();
            return o;
        });
        Run(1);
        return made;
    }

    // Needs a chat object on the device already. A true result from Connect means the login has
    // begun, so frames are run until the chat can really send.
    void Login(int i, const std::string& user) {
        Parlay::Chat* chat = ChatOf(i);
        ASSERT_NE(chat, nullptr);
        ASSERT_TRUE(On(i, [&] { return chat->Connect({user}); }));
        RunUntil([&] { return chat->CanChat(); });
    }
    Parlay::Chat* ChatOf(int i) {
        return On(i, [] { return Parlay::Chat::Instance(); });
    }

    // A channel view object on device i holding a channel made by `create` (ChatPublicChannel::Create...).
    template <typename Create>
    Ref<Parlay::ChatChannel> MakeChannel(int i, const std::string& name, Create create) {
        return On(i, [&] {
            auto object = GameObject::Create("channel " + name);
            // The view is added first, so it is already on the object when `create` puts the
            // channel there. Sharing one object is also what lets ViewOf and NameOf get from one
            // to the other.
            object->AddComponent<RecordingChannelView>();
            return Ref<Parlay::ChatChannel>(create(name, *object));
        });
    }
    // Passes a null channel through as a null view, so a lookup that found nothing can be handed
    // in directly.
    static RecordingChannelView* ViewOf(const Parlay::ChatChannel* channel) {
        return channel != nullptr ? channel->GetComponent<RecordingChannelView>() : nullptr;
    }
    static RecordingChannelView* ViewOf(const Ref<Parlay::ChatChannel>& channel) {
        return ViewOf(channel.Get());
    }

    std::shared_ptr<ChatService> chatService;
};
