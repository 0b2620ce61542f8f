#include "app/lobby_run.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chat/chat.h"
#include "chat/chat_channel.h"
#include "chat/chat_channel_dock.h"
#include "chat/chat_channel_view.h"
#include "chat/chat_markup.h"
#include "chat/chat_private_channel.h"
#include "chat/chat_public_channel.h"
#include "chat/chat_ui.h"
#include "chat/chat_ui_auto_login.h"
#include "match/connection_to_room_canvas.h"
#include "match/create_game_room.h"
#include "match/current_room_canvas.h"
#include "match/hx_mp_connection.h"
#include "match/room_listing.h"
#include "match/room_listings_menu.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/device/simulation.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/widgets.h"
#include "scenes/game_scenes.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/scene_names.h"

namespace {

struct Player {
    const char* nick;
    const char* region;
    int extraLatency;  // frames on top of the service's setting, so the pings differ
};
constexpr Player PLAYERS[] = {{"Ana", "eu", 0}, {"Ben", "eu", 1}, {"Cai", "eu", 3}, {"Dan", "us", 0}};
constexpr int ANA = 0;
constexpr int BEN = 1;
constexpr int CAI = 2;
constexpr int DAN = 3;
constexpr const char* ROOM = "Ana's room";
constexpr const char* PASSWORD = "abc1";
constexpr const char* CHAT_APP_ID = "5e1c7a52-3f0b-4c8e-9d61-2b7f4a90c3d8";
constexpr const char* CHAT_CHANNEL_TEMPLATE = "LobbyChatChannel";

// What the run shows of a chat channel: each line as the player's chat would show it, the sender and the
// message made safe for markup (the chat window's own view draws the same text with colours and
// emoticon images). The run prints the lines as they come.
class ChatLinePrinter : public Behaviour, public Parlay::ChatChannelView {
public:
    std::vector<std::string> lines;
    size_t printed = 0;  // lines the run has printed
    int unread = 0;
    Parlay::ChatChannelDock* dock = nullptr;  // the run's dock lives as long as the chat object

    void OnUpdateMessages(const ValueArray& messages, const std::vector<std::string>& senders) override {
        for (size_t i = 0; i < messages.size() && i < senders.size(); ++i)
            lines.push_back(Parlay::ChatMarkup::Nickname(senders[i]) + ": " +
                            Parlay::ChatMarkup::Message(messages[i]));
    }
    void SetUnreadMessages(int count) override { unread = count; }
    void ClearMessages() override {
        lines.clear();
        printed = 0;
    }
    Parlay::ChatChannelDock* HoldingDock() override { return dock; }
};

// The tabs of the run's chat window: the docked channels in order and the active one.
class ChatTabs : public Behaviour, public Parlay::ChatChannelDock {
public:
    std::vector<Ref<ChatLinePrinter>> tabs;
    Ref<ChatLinePrinter> active;

    void Dock(Parlay::ChatChannelView& view, bool focus) override {
        auto* printer = dynamic_cast<ChatLinePrinter*>(&view);
        if (printer == nullptr) return;
        tabs.emplace_back(printer);
        printer->dock = this;
        if (focus) active = printer;
    }
    void Activate(Parlay::ChatChannelView& view) override { active = dynamic_cast<ChatLinePrinter*>(&view); }

    static std::string NameOf(const ChatLinePrinter& view) {
        const Parlay::ChatChannel* channel = view.GetComponent<Parlay::ChatChannel>();
        return channel != nullptr ? channel->DisplayName() : "?";
    }
    // "[Ana's room*] [Ben]": the live tabs, the active one starred.
    std::string Shown() const {
        std::string out;
        for (const Ref<ChatLinePrinter>& tab : tabs) {
            if (!tab) continue;
            out += (out.empty() ? "[" : " [") + NameOf(*tab) + (tab == active ? "*]" : "]");
        }
        return out;
    }
};

bool Shown(const Ref<GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

// Everything the player of the current device sees of the lobby, on one line.
std::string Screen() {
    World& world = World::Current();
    const RoomClient* client = RoomClient::Current();
    std::ostringstream out;
    out << "scene " << world.Scenes().ActiveScene().name;
    if (hx_MPConnection* c = hx_MPConnection::Instance.Get()) {
        if (Shown(c->blackLoadingCamera) && c->blackLoadingText)
            out << " | black view \"" << c->blackLoadingText->text << '"';
        if (Shown(c->killerWindow) && c->killerTextInfo)
            out << " | notice \"" << c->killerTextInfo->text << '"';
    }
    if (world.FindObjectOfType<ConnectionToRoomCanvas>() != nullptr) {
        out << " | lobby:";
        RoomListingsMenu* menu = world.FindObjectOfType<RoomListingsMenu>();
        if (menu == nullptr || menu->Listings().empty()) out << " no rooms";
        for (const Ref<RoomListing>& row :
             menu != nullptr ? menu->Listings() : std::vector<Ref<RoomListing>>{}) {
            if (!row) continue;
            out << " [" << row->roomName << "  " << row->numberOfPlayer->text
                << (row->isWithPassword ? "  locked" : "");
            const Text* error = row->passwordErrorText.Get();
            if (error != nullptr && error->GetGameObject().ActiveInHierarchy() && !error->text.empty()) {
                out << "  \"" << row->passwordErrorText->text << '"';
            }
            out << ']';
        }
    }
    if (world.FindObjectOfType<CurrentRoomCanvas>() != nullptr && client != nullptr && client->InRoom()) {
        out << " | room \"" << client->CurrentRoom()->name << "\" of " << client->CurrentRoom()->maxPlayers
            << ":";
        for (const Ref<RoomPlayer>& p : client->PlayerList()) {
            out << ' ' << p->NickName() << (p->IsMasterClient() ? " (master)" : "");
            auto ping = p->CustomProperties().find("Ping");
            if (ping != p->CustomProperties().end()) out << " " << ping->second.GetOr(0) << " ms";
            out << ',';
        }
    }
    return out.str();
}

// The connection's log lines a player would notice as status messages.
bool IsStatusLine(const std::string& line) {
    for (const char* prefix : {"Connected to server.", "Joined lobby", "Disconnected from server",
                               "CreateRoom Called", "Reloading scene", "Failed to create room"}) {
        if (line.starts_with(prefix)) return true;
    }
    return false;
}

class LobbyRun {
public:
    LobbyRun(const LobbyRunOptions& options, std::ostream& output)
        : service(std::make_shared<RoomService>()), out(output), latency(options.latencyFrames) {
        service->AttachTo(simulation.onAfterFrame);
        ChatServiceSettings chatSettings;
        chatSettings.latencyFrames = options.latencyFrames;
        chatSettings.applicationIds = {CHAT_APP_ID};
        chatService = std::make_shared<ChatService>(chatSettings);
        chatService->AttachTo(simulation.onAfterFrame);
        auto templates = MakeGameTemplates();
        const auto componentTypes = MakeGameComponentTypes();
        templates->Add(CHAT_CHANNEL_TEMPLATE, [](GameObject& root) { root.AddComponent<ChatLinePrinter>(); });
        const auto scenes = MakeGameScenes();
        for (int i = 0; i < static_cast<int>(std::size(PLAYERS)); ++i) {
            DeviceSettings settings;
            settings.name = PLAYERS[i].nick;
            settings.seed = options.seed + static_cast<unsigned>(i);
            settings.scenes = scenes;
            settings.templates = templates;
            settings.componentTypes = componentTypes;
            Device& device = simulation.AddDevice(settings);
            RoomClient::AttachTo(device, service);
            ChatClient::AttachTo(device, chatService);
            {
                DeviceScope scope(device);
                GameStore::Init();
                SecurePrefs::SetString(ConstanteMoje::PLAYER_NAME, PLAYERS[i].nick);
                SecurePrefs::SetString(ConstanteMoje::FIXED_REGION, PLAYERS[i].region);
                // A player who accepted the terms and answered the consent question on an earlier day.
                SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
                SecurePrefs::SetInt(ConstanteMoje::GDPR_CONSENT_OFFERED, 1);
                SecurePrefs::Save();
            }
            statusWatches.push_back(
                device.Log().logMessageReceived.Add([this, i](const std::string& line, LogType) {
                    if (IsStatusLine(line)) Print(i, "status: " + line);
                }));
            device.Boot();
            screens.emplace_back();
            chatTabs.emplace_back();
        }
    }

    // Runs `body` with device i current.
    template <typename Fn>
    auto On(int i, Fn&& body) {
        DeviceScope scope(*simulation.Devices()[static_cast<size_t>(i)]);
        return body();
    }

    // Runs the script; returns the steps that did not go as expected.
    std::vector<std::string> Play(double seconds) {
        for (int i = 0; i < static_cast<int>(std::size(PLAYERS)); ++i) {
            At(3.0, i, "opens the online menu", [] { return Press("MultiplayerButton"); });
        }
        At(5.0, ANA, "creates a locked room of 4 on the second map", [] { return CreateLockedRoom(); });
        At(6.5, DAN, "looks for rooms in us",
           [this] { return Expect(!Sees(ROOM), "Dan in us sees no eu room"); });
        At(6.5, BEN, "types the password and joins", [] { return JoinRow(PASSWORD); });
        At(7.5, CAI, "types a wrong password and joins", [] { return JoinRow("abc9"); });
        At(8.5, CAI, "is told the password is wrong",
           [this] { return Expect(SeesText("Password incorrect"), "refusal shown"); });
        At(9.0, CAI, "types the password and joins", [] { return JoinRow(PASSWORD); });
        for (int i : {ANA, BEN, CAI}) At(10.0, i, "opens the room chat", [] { return OpenChat(); });
        At(12.0, ANA, "says hi in the room chat", [] { return Say("hi all"); });
        At(12.5, BEN, "answers with a smile", [] { return Say("hey Ana :)"); });
        At(13.0, CAI, "tries to colour a line", [] { return Say("<color=red>gg</color>"); });
        At(13.5, BEN, "writes to Ana alone", [] { return Whisper("Ana", "ready?"); });
        At(15.0, ANA, "has Ben's private tab without having switched to it", [this] {
            return Expect(ChatTabsShown() == "[Ana's room*] [Ben]",
                          "Ana's tabs are the room (active) and Ben") &&
                   Expect(LinesOf("Ben") == std::vector<std::string>{"Ben: ready?"},
                          "Ana reads Ben's message");
        });
        for (int i : {ANA, BEN, CAI}) {
            At(15.0, i, "reads the room chat", [this] {
                return Expect(
                    LinesOf(ROOM) == std::vector<std::string>{"Ana: hi all", "Ben: hey Ana :)",
                                                              "Cai: \u2039color=red>gg\u2039/color>"},
                    "the room's three lines, the markup shown as typed");
            });
        }
        At(16.5, BEN, "sees everyone's ping",
           [this] { return Expect(AllPingsPublished(), "every ping published"); });
        At(17.0, ANA, "leaves the room", [] { return Press("LeaveRoomButton"); });
        At(18.0, BEN, "is the master now", [] {
            const RoomClient* client = RoomClient::Current();
            return client != nullptr && client->IsMasterClient();
        });
        At(19.0, DAN, "changes the region to eu", [] { return ChooseRegion(0); });
        At(25.0, DAN, "sees the room in eu",
           [this] { return Expect(Sees(ROOM), "Dan in eu sees the room"); });
        while (simulation.Devices()[0]->GetWorld().Clock().realtimeSinceStartup < seconds) {
            simulation.Step();
            AfterFrame();
        }
        for (const Action& a : actions) {
            if (!a.done) failures.push_back(std::string(PLAYERS[a.device].nick) + " never got to: " + a.what);
        }
        for (int i = 0; i < static_cast<int>(std::size(PLAYERS)); ++i) Print(i, "final: " + On(i, Screen));
        return failures;
    }

private:
    struct Action {
        double at;
        int device;
        std::string what;
        std::function<bool()> act;
        bool done = false;
    };

    void At(double at, int device, std::string what, std::function<bool()> act) {
        actions.push_back({at, device, std::move(what), std::move(act)});
    }

    double Now() { return simulation.Devices()[0]->GetWorld().Clock().realtimeSinceStartup; }

    void Print(int device, const std::string& line) {
        char stamp[32];
        std::snprintf(stamp, sizeof(stamp), "[%6.2fs] %-4s", Now(), PLAYERS[device].nick);
        out << stamp << line << '\n';
    }

    void AfterFrame() {
        for (int i = 0; i < static_cast<int>(std::size(PLAYERS)); ++i) {
            On(i, [&] {
                const RoomClient* client = RoomClient::Current();
                if (client != nullptr && client->ConnectionId() != 0) {
                    service->SetConnectionLatency(client->ConnectionId(), latency + PLAYERS[i].extraLatency);
                }
            });
            const std::string screen = On(i, Screen);
            if (screen != screens[static_cast<size_t>(i)]) {
                screens[static_cast<size_t>(i)] = screen;
                Print(i, screen);
            }
        }
        for (int i = 0; i < static_cast<int>(std::size(PLAYERS)); ++i) PrintChat(i);
        for (Action& a : actions) {
            if (a.done || Now() + 1e-9 < a.at) continue;
            a.done = true;
            Print(a.device, "* " + a.what);
            if (!On(a.device, a.act))
                failures.push_back(std::string(PLAYERS[a.device].nick) + " could not: " + a.what);
        }
    }

    // The chat's new lines and tab changes on device i, as its player sees them.
    void PrintChat(int i) {
        On(i, [&] {
            for (ChatLinePrinter* view : World::Current().FindObjectsOfType<ChatLinePrinter>()) {
                for (; view->printed < view->lines.size(); ++view->printed)
                    Print(i, "chat [" + ChatTabs::NameOf(*view) + "] " + view->lines[view->printed]);
            }
            const std::string tabs = ChatTabsShown();
            if (tabs != chatTabs[static_cast<size_t>(i)]) {
                chatTabs[static_cast<size_t>(i)] = tabs;
                if (!tabs.empty()) Print(i, "chat tabs: " + tabs);
            }
        });
    }

    static bool OpenChat() {
        auto window = GameObject::Create("ChatWindow");
        auto* tabs = window->AddComponent<ChatTabs>();
        auto object = GameObject::Create("Chat");
        object->AddComponent<Parlay::Chat>()->AppId = CHAT_APP_ID;
        auto* ui = object->AddComponent<Parlay::ChatUI>();
        ui->MainDock = tabs;
        ui->ChatChannelTemplate = ObjectTemplate(CHAT_CHANNEL_TEMPLATE);
        object->AddComponent<Parlay::ChatUIAutoLogin>();
        return true;
    }
    static std::string ChatTabsShown() {
        ChatTabs* tabs = World::Current().FindObjectOfType<ChatTabs>();
        return tabs != nullptr ? tabs->Shown() : std::string();
    }
    // The lines of the current device's channel shown under `name`.
    static std::vector<std::string> LinesOf(const std::string& name) {
        for (ChatLinePrinter* view : World::Current().FindObjectsOfType<ChatLinePrinter>())
            if (ChatTabs::NameOf(*view) == name) return view->lines;
        return {};
    }
    static bool Say(const std::string& text) {
        Parlay::Chat* chat = Parlay::Chat::Instance();
        const RoomClient* client = RoomClient::Current();
        if (chat == nullptr || client == nullptr || client->CurrentRoom() == nullptr) return false;
        Parlay::ChatPublicChannel* channel = chat->FindPublicChannel(client->CurrentRoom()->name);
        if (channel == nullptr || !chat->CanChat()) return false;
        chat->PublishMessage(channel, Value(text));
        return true;
    }
    static bool Whisper(const std::string& user, const std::string& text) {
        Parlay::Chat* chat = Parlay::Chat::Instance();
        Parlay::ChatUI* ui = Parlay::ChatUI::Instance();
        if (chat == nullptr || ui == nullptr || !chat->CanChat()) return false;
        ui->CreatePrivateChannel(user);
        Parlay::ChatPrivateChannel* channel = chat->FindPrivateChannel(user);
        if (channel == nullptr) return false;
        chat->PublishMessage(channel, Value(text));
        return true;
    }

    bool Expect(bool holds, const std::string& what) {
        if (!holds) failures.push_back("expected: " + what);
        return true;
    }

    static RoomListing* Row(const std::string& room) {
        RoomListingsMenu* menu = World::Current().FindObjectOfType<RoomListingsMenu>();
        if (menu == nullptr) return nullptr;
        for (const Ref<RoomListing>& row : menu->Listings()) {
            if (row && row->roomName == room) return row.Get();
        }
        return nullptr;
    }
    // These read the device whose action calls them.
    static bool Sees(const std::string& room) { return Row(room) != nullptr; }
    static bool SeesText(const std::string& text) {
        RoomListing* row = Row(ROOM);
        return row != nullptr && row->passwordErrorText && row->passwordErrorText->text == text;
    }
    static bool AllPingsPublished() {
        const RoomClient* client = RoomClient::Current();
        if (client == nullptr) return false;
        const std::vector<Ref<RoomPlayer>> players = client->PlayerList();
        if (players.size() != 3) return false;
        for (const Ref<RoomPlayer>& p : players) {
            if (p->CustomProperties().count("Ping") == 0) return false;
        }
        return true;
    }

    static bool CreateLockedRoom() {
        CreateGameRoom* screen = World::Current().FindObjectOfType<CreateGameRoom>();
        if (screen == nullptr) return false;
        screen->roomInput->Type(ROOM);
        screen->withPasswordToggle->Click();
        screen->passwordInput->Type(PASSWORD);
        screen->maxNumberOfPlayers->Choose(1);  // the second size, 4
        screen->chooseMap->Choose(1);           // the second map
        return screen->createRoomButton->Click();
    }
    static bool JoinRow(const std::string& password) {
        RoomListing* row = Row(ROOM);
        if (row == nullptr) return false;
        row->passwordInput->Type(password);
        return row->joinButton->Click();
    }
    static bool Press(const std::string& buttonName) {
        Ref<GameObject> object = GameObject::Find(buttonName);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button != nullptr && button->Click();
    }
    static bool ChooseRegion(int index) {
        CreateGameRoom* screen = World::Current().FindObjectOfType<CreateGameRoom>();
        if (screen == nullptr) return false;
        return screen->chooseRegion->Choose(index);
    }

    std::shared_ptr<RoomService> service;
    std::shared_ptr<ChatService> chatService;
    Simulation simulation;
    std::ostream& out;
    int latency;
    std::vector<std::string> screens;
    std::vector<std::string> chatTabs;  // per device, as last printed
    std::vector<Action> actions;
    std::vector<std::string> failures;
    std::vector<Subscription> statusWatches;  // one per device's log
};

}  // namespace

int RunLobby(const LobbyRunOptions& options, std::ostream& out) {
    LobbyRun run(options, out);
    const std::vector<std::string> failures = run.Play(options.seconds);
    for (const std::string& f : failures) out << "lobby run: " << f << '\n';
    out << (failures.empty() ? "lobby run: every step went as expected\n"
                             : "lobby run: some steps went wrong\n");
    return failures.empty() ? 0 : 1;
}
