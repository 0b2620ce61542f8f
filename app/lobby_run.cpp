/*
 * Plays a scripted session of four simulated players on one room service and one chat service, and
 * prints what each would see. RunLobby builds a LobbyRun, whose constructor prepares and boots the
 * devices; Play then queues timed steps and moves the simulation on frame by frame. After each
 * frame, changed screens and new chat lines are printed before the steps now due are run. The
 * helpers that look up widgets read whichever device is current, so they are called inside On.
 * Failures gather in one list, the waiting-room run adds its own, and the list decides the return
 * value.
 */
#include "app/lobby_run.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_devices.h"
#include "app/lobby_run_waiting_room.h"
#include "app/scripted_steps.h"
#include "chat/chat.h"
#include "chat/chat_channel.h"
#include "chat/chat_channel_message_ui.h"
#include "chat/chat_channel_ui.h"
#include "chat/chat_dock_ui.h"
#include "chat/chat_emoticons_selector_ui.h"
#include "chat/chat_private_channel.h"
#include "chat/chat_public_channel.h"
#include "chat/chat_room_names.h"
#include "chat/chat_ui.h"
#include "chat/chat_window.h"
#include "match/connection_to_room_canvas.h"
#include "match/create_game_room.h"
#include "match/current_room_canvas.h"
#include "match/hx_mp_connection.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_player_spawner.h"
#include "match/hx_mp_team.h"
#include "match/room_listing.h"
#include "match/room_listings_menu.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/device/simulation.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/rich_text_markup.h"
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
// The position in this table is the device's index in the simulation: the constructor adds the
// devices in this order, and ANA to DAN must keep matching it.
constexpr Player PLAYERS[] = {{"Ana", "eu", 0}, {"Ben", "eu", 1}, {"Cai", "eu", 3}, {"Dan", "us", 0}};
constexpr int ANA = 0;
constexpr int BEN = 1;
constexpr int CAI = 2;
constexpr int DAN = 3;
constexpr const char* ROOM = "Ana's room";
constexpr const char* PASSWORD = "abc1";
constexpr const char* MAP = "MPMap2";  // the second map, as the creator chooses it
constexpr const char* CHAT_APP_ID = Parlay::ChatWindow::APP_ID;

// What a line of a player's chat view shows: its text without the view's markup, each emoticon's
// placeholder as the emoticon's sprite in brackets ("[smile]") where the view lays its image.
std::string ShownLine(const Parlay::ChatChannelMessageUI& line) {
    if (!line.Text) return {};
    const std::vector<Parlay::ChatChannelMessageUI::GeneratedEmoticon>& emoticons = line.GeneratedEmoticons();
    std::string shown;
    // Tags have to be counted although they aren't shown, or each emoticon after a tag would be
    // looked for too early.
    int index = 0;  // characters of the markup so far, tags counted, as the placeholders are indexed
    size_t next = 0;
    int covered = 0;  // characters of the current placeholder still to pass over
    // Both the list and the walk go forward once, side by side, so the emoticons must be in order
    // of their Index: `next` moves on only when its emoticon has been met.
    RichTextMarkup::Walk(line.Text->text, true, [&](const MarkupPiece& piece) {
        const int at = index;
        index += RichTextMarkup::CharacterCount(piece.source);
        // This comes after the index has moved on and before `covered` is looked at, so a tag
        // inside a placeholder doesn't use up one of the characters to pass over.
        if (piece.kind == MarkupPiece::Kind::TAG) return true;
        if (covered > 0) {
            --covered;
            return true;
        }
        // With an Index of 8 and a Length of 3, the piece at 8 becomes "[smile]" and `covered` is
        // set to 2, so the next two pieces that aren't tags show nothing.
        if (next < emoticons.size() && emoticons[next].Index == at) {
            shown += "[" + emoticons[next].Sprite + "]";
            covered = emoticons[next].Length - 1;
            ++next;
            return true;
        }
        // A line break becomes a space, which keeps one chat message on one line of the output.
        shown += piece.kind == MarkupPiece::Kind::LINE_BREAK ? std::string(" ") : std::string(piece.source);
        return true;
    });
    return shown;
}

// What each line of the view shows, in order.
std::vector<std::string> ShownLines(const Parlay::ChatChannelUI& view) {
    std::vector<std::string> lines;
    if (!view.MessagesContainer) return lines;
    // The order of the container's children is the order of the chat; children without a message
    // component are passed over.
    for (Transform* child : view.MessagesContainer->GetTransform().Children()) {
        if (const auto* line = child->GetGameObject().GetComponent<Parlay::ChatChannelMessageUI>())
            lines.push_back(ShownLine(*line));
    }
    return lines;
}

std::string NameOf(Parlay::ChatChannelUI& view) {
    const Parlay::ChatChannel* channel = view.ChatChannel();
    // A view that has no channel yet still gets a printable name, so PrintChat and LinesOf need no
    // null check of their own.
    return channel != nullptr ? channel->DisplayName() : "?";
}

// The main dock of the current device's chat window; null before the window is opened.
Parlay::ChatDockUI* MainDock() {
    Parlay::ChatUI* ui = Parlay::ChatUI::Instance();
    // The cast also gives null when the main dock is some other kind of view, so callers have one
    // null check for both cases.
    return ui != nullptr ? dynamic_cast<Parlay::ChatDockUI*>(ui->MainDock.Get()) : nullptr;
}

// "[Ana's room*] [Ben]": the main dock's tabs in docking order, the active one starred.
std::string ChatTabsShown() {
    const Parlay::ChatDockUI* dock = MainDock();
    if (dock == nullptr) return {};
    std::string out;
    for (const Parlay::ChatDockUI::ViewRef& view : dock->Channels) {
        // A view without a channel has no name to show and is left out instead of leaving empty
        // brackets.
        const Parlay::ChatChannel* channel = view ? Parlay::ChatDockUI::ChannelOf(*view.Get()) : nullptr;
        if (channel == nullptr) continue;
        out += (out.empty() ? "[" : " [") + channel->DisplayName() +
               (view.Get() == dock->ActiveChannel() ? "*]" : "]");
    }
    return out;
}

bool Shown(const Ref<GameObject>& object) {
    // An unset reference counts as hidden, and so does an object that is itself active under an
    // inactive parent.
    return object && object->ActiveInHierarchy();
}

// A banner's window with its lines, as "WELCOME TO GAME ROOM: Ana's room"; empty while hidden or blank.
std::string BannerShown(const Ref<GameObject>& window, std::initializer_list<const Ref<Text>*> lines) {
    if (!Shown(window)) return {};
    std::string shown;
    for (const Ref<Text>* line : lines) {
        // Unset and blank lines are dropped before the separator is added, so a banner with only
        // its second line filled has no leading space.
        if (!*line || (*line)->text.empty()) continue;
        shown += (shown.empty() ? "" : " ") + (*line)->text;
    }
    return shown;
}

// Everything the player of the current device sees of the lobby and, once in a room, of the match level,
// on one line.
std::string Screen() {
    // AfterFrame prints this text whenever it differs from the last one, so each value added here
    // costs an output line per change; one that changes with each frame would flood the output.
    World& world = World::Current();
    const RoomClient* client = RoomClient::Current();
    std::ostringstream out;
    out << "scene " << world.Scenes().ActiveScene().name;
    if (hx_MPConnection* c = hx_MPConnection::Instance.Get()) {
        if (Shown(c->blackLoadingCamera) && c->blackLoadingText)
            out << " | black view \"" << c->blackLoadingText->text << '"';
        if (Shown(c->killerWindow) && c->killerTextInfo)
            out << " | notice \"" << c->killerTextInfo->text << '"';
        // In the match level: the spawner's welcome and team banner, and the banner of a player joining.
        if (const hx_MPPlayerSpawner* spawner = c->GetComponent<hx_MPPlayerSpawner>()) {
            for (const std::string& banner :
                 {BannerShown(spawner->infoWindow, {&spawner->infoTitleText, &spawner->infoText}),
                  BannerShown(spawner->killerWindow, {&spawner->killerTextInfo})}) {
                if (!banner.empty()) out << " | banner \"" << banner << '"';
            }
        }
    }
    if (world.FindObjectOfType<ConnectionToRoomCanvas>() != nullptr) {
        out << " | lobby:";
        RoomListingsMenu* menu = world.FindObjectOfType<RoomListingsMenu>();
        // A lobby whose room list isn't there reads the same as one with an empty list.
        if (menu == nullptr || menu->Listings().empty()) out << " no rooms";
        for (const Ref<RoomListing>& row :
             menu != nullptr ? menu->Listings() : std::vector<Ref<RoomListing>>{}) {
            if (!row) continue;
            out << " [" << row->roomName << "  " << row->numberOfPlayer->text
                << (row->isWithPassword ? "  locked" : "");
            const Text* error = row->passwordErrorText.Get();
            // The refusal is printed only while its label is active and has text, since the label
            // object exists in the row before there is anything to say.
            if (error != nullptr && error->GetGameObject().ActiveInHierarchy() && !error->text.empty()) {
                out << "  \"" << row->passwordErrorText->text << '"';
            }
            out << ']';
        }
    }
    const hx_MPLocalPlayer* soldier = hx_MPLocalPlayer::Instance();
    if (soldier != nullptr) {
        const hx_MPTeam* team = soldier->Team();
        // The soldier can be present while its team is still null; the line then says "none" until
        // the team is known, and the change prints a new line.
        out << " | in the match, team " << (team != nullptr ? team->Name : std::string("none"));
    }
    // The room's players: the lobby's room screen lists them, and in the match the scoreboard does.
    if ((world.FindObjectOfType<CurrentRoomCanvas>() != nullptr || soldier != nullptr) && client != nullptr &&
        client->InRoom()) {
        // Each player ends with a comma, the last one too: before the pings are in, two players
        // give `room "Ana's room" of 4: Ana (master), Ben,`.
        out << " | room \"" << client->CurrentRoom()->name << "\" of " << client->CurrentRoom()->maxPlayers
            << ":";
        for (const Ref<RoomPlayer>& p : client->PlayerList()) {
            out << ' ' << p->NickName() << (p->IsMasterClient() ? " (master)" : "");
            auto ping = p->CustomProperties().find("Ping");
            // The ping is left out until the player has published one, so a missing ping can be
            // told from a ping of 0.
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
        // Only the start has to match, so lines that go on with a reason or a room name are still
        // recognised; the comparison is case-sensitive.
        if (line.starts_with(prefix)) return true;
    }
    return false;
}

// Owns the whole run: services, simulation, script and results. The log callbacks and many of the
// steps capture `this`, so an object of this class must stay where it was built.
class LobbyRun {
public:
    LobbyRun(const LobbyRunOptions& options, std::ostream& output)
        : service(std::make_shared<RoomService>()), out(output), latency(options.latencyFrames) {
        // Both services take their turns from the simulation's frames, so nothing here needs real
        // time or threads.
        service->AttachTo(simulation.onAfterFrame);
        ChatServiceSettings chatSettings;
        chatSettings.latencyFrames = options.latencyFrames;
        chatSettings.applicationIds = {CHAT_APP_ID};
        chatService = std::make_shared<ChatService>(chatSettings);
        chatService->AttachTo(simulation.onAfterFrame);
        // This helper is needed only while devices are added: afterwards they are reached through
        // simulation.Devices(), so it can end with the constructor.
        GameDevices devices(simulation, service, chatService);
        for (int i = 0; i < static_cast<int>(std::size(PLAYERS)); ++i) {
            // Each device gets its own seed, counted up from the option: a seed of 1 gives Ana 1,
            // Ben 2, Cai 3 and Dan 4, and the same option gives the same four again.
            Device& device = devices.Add(PLAYERS[i].nick, options.seed + static_cast<unsigned>(i));
            {
                // The store and the preferences are reached through the current device, so the
                // scope must be open while they are set. All of it is done before Boot, so the
                // game finds the name, region and consent in place when it starts.
                DeviceScope scope(device);
                GameStore::Init();
                SecurePrefs::SetString(ConstanteMoje::PLAYER_NAME, PLAYERS[i].nick);
                SecurePrefs::SetString(ConstanteMoje::FIXED_REGION, PLAYERS[i].region);
                // A player who accepted the terms and answered the consent question on an earlier day.
                SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
                SecurePrefs::SetInt(ConstanteMoje::GDPR_CONSENT_OFFERED, 1);
                SecurePrefs::Save();
            }
            // Subscribed before Boot, so that status lines logged during the start are printed
            // too.
            statusWatches.push_back(
                device.Log().logMessageReceived.Add([this, i](const std::string& line, LogType) {
                    if (IsStatusLine(line)) Print(i, "status: " + line);
                }));
            device.Boot();
            // These three lists grow with the devices, so index i is valid in each of them by the
            // time AfterFrame runs. The empty text differs from any result of Screen, which makes
            // the first screen print.
            screens.emplace_back();
            chatTabs.emplace_back();
            printedLines.emplace_back();
        }
    }

    // Runs `body` with device i current.
    template <typename Fn>
    auto On(int i, Fn&& body) {
        // The scope lasts until the body has returned. The plain `auto` return type hands the
        // result back by value, so a string read on the device outlives the scope.
        DeviceScope scope(*simulation.Devices()[static_cast<size_t>(i)]);
        return body();
    }

    // Runs the script; returns the steps that did not go as expected.
    std::vector<std::string> Play(double seconds) {
        for (int i = 0; i < static_cast<int>(std::size(PLAYERS)); ++i) {
            At(3.0, i, "opens the online menu", [] { return Press("MultiplayerButton"); });
        }
        // Ana goes first and alone: the others' steps need her room's row in their lists, and
        // Ben's join comes a second and a half later.
        At(5.0, ANA, "creates a locked room of 4 on the second map", [] { return CreateLockedRoom(); });
        // Taken while the room exists in eu, so that Dan's empty list shows the split by region;
        // the step at 25.0 is its counterpart after the change.
        At(6.5, DAN, "looks for rooms in us",
           [this] { return Expect(!Sees(ROOM), "Dan in us sees no eu room"); });
        At(6.5, BEN, "types the password and joins", [] { return JoinRow(PASSWORD); });
        At(7.5, CAI, "types a wrong password and joins", [] { return JoinRow("abc9"); });
        At(8.5, CAI, "is told the password is wrong",
           [this] { return Expect(SeesText("Password incorrect"), "refusal shown"); });
        // The same row is used again, with the refusal still in it, so this also covers a second
        // try after a wrong password.
        At(9.0, CAI, "types the password and joins", [] { return JoinRow(PASSWORD); });
        // Joining the room took each of the three into its map, whose chat window logs in as the room's
        // player a second after the level starts.
        for (int i : {ANA, BEN, CAI}) {
            At(10.0, i, "is on the room's map with its chat",
               [this] { return Expect(OnMap() && HasChat(), "the second map with the room chat"); });
        }
        // The three room lines are sent half a second apart because the check at 15.0 compares the
        // whole list, order included. Moving one of these times can change the expected list.
        At(12.0, ANA, "says hi in the room chat", [] { return Say("hi all"); });
        // The text ends in a space and the picker adds the code after it, which is why the
        // expected line reads "Ben: hey Ana [smile]".
        At(12.5, BEN, "answers with a smile from the picker", [] { return Say("hey Ana ", ":)"); });
        At(13.0, CAI, "tries to colour a line", [] { return Say("<color=red>gg</color>"); });
        At(13.5, BEN, "writes to Ana alone", [] { return Whisper("Ana", "ready?"); });
        // The tab row is compared as a whole: the star must still be on the room, so a private
        // message that took the focus would fail here, as would a third tab.
        At(15.0, ANA, "has Ben's private tab without having switched to it", [this] {
            return Expect(ChatTabsShown() == "[Ana's room*] [Ben]",
                          "Ana's tabs are the room (active) and Ben") &&
                   Expect(LinesOf("Ben") == std::vector<std::string>{"Ben: ready?"},
                          "Ana reads Ben's message");
        });
        for (int i : {ANA, BEN, CAI}) {
            // Each of the three devices is read on its own, so the sender's view and the
            // receivers' views must agree line by line.
            At(15.0, i, "reads the room chat", [this] {
                return Expect(LinesOf(ROOM) == std::vector<std::string>{"Ana: hi all", "Ben: hey Ana [smile]",
                                                                        "Cai: <color=red>gg</color>"},
                              "the room's three lines, the markup shown as typed");
            });
        }
        for (int i : {ANA, BEN, CAI}) {
            At(15.5, i, "plays the match on a team", [this] {
                const hx_MPLocalPlayer* soldier = hx_MPLocalPlayer::Instance();
                return Expect(OnMap() && soldier != nullptr && soldier->Team() != nullptr,
                              "an own soldier on a team on the second map");
            });
        }
        At(15.5, ANA, "sees both teams in play", [this] { return Expect(BothTeamsPlay(), "two teams"); });
        // This has to come before Ana leaves at 17.0, because AllPingsPublished wants exactly
        // three players in the room.
        At(16.5, BEN, "sees everyone's ping",
           [this] { return Expect(AllPingsPublished(), "every ping published"); });
        At(17.0, ANA, "leaves the match", [] { return Press("ExitButton"); });
        // The answer is returned directly and not through Expect, so a false tells the step runner
        // that the step isn't done, where Expect would note a failure and finish the step.
        At(18.0, BEN, "is the master now", [] {
            const RoomClient* client = RoomClient::Current();
            return client != nullptr && client->IsMasterClient();
        });
        At(19.0, DAN, "changes the region to eu", [] { return ChooseRegion(0); });
        At(25.0, DAN, "sees the room in eu",
           [this] { return Expect(Sees(ROOM), "Dan in eu sees the room"); });
        // The first device's clock decides the end. The last step is due at 25.0, so the default
        // of 27.0 leaves two seconds for it; with 20.0 the loop would stop before Dan's last
        // check.
        while (simulation.Devices()[0]->GetWorld().Clock().realtimeSinceStartup < seconds) {
            simulation.Step();
            AfterFrame();
        }
        // Called after the loop, when no step can run any more, so that steps left over end up
        // among the failures.
        steps.ReportNeverDone(Nick, failures);
        // Printed even if nothing has changed since the last line, so the output closes with the
        // state of all four devices.
        for (int i = 0; i < static_cast<int>(std::size(PLAYERS)); ++i) Print(i, "final: " + On(i, Screen));
        return failures;
    }

private:
    void At(double at, int device, std::string what, std::function<bool()> act) {
        steps.At(at, device, std::move(what), std::move(act));
    }
    static const char* Nick(int device) { return PLAYERS[device].nick; }

    // The first device's clock serves the whole run, so stamps and step times of different devices
    // can be compared.
    double Now() { return simulation.Devices()[0]->GetWorld().Clock().realtimeSinceStartup; }

    void Print(int device, const std::string& line) {
        char stamp[32];
        // At 5 seconds Ana's lines start with "[  5.00s] Ana ". The nick is padded to four
        // characters, so the three-letter nicks get one space after them; a longer nick would run
        // into the text.
        std::snprintf(stamp, sizeof(stamp), "[%6.2fs] %-4s", Now(), PLAYERS[device].nick);
        out << stamp << line << '\n';
    }

    void AfterFrame() {
        for (int i = 0; i < static_cast<int>(std::size(PLAYERS)); ++i) {
            On(i, [&] {
                const RoomClient* client = RoomClient::Current();
                // An id of 0 is treated as no connection. The latency is set again after each
                // frame because a player who connects anew, as Dan does for his region, may come
                // back under another id. With a setting of 1, Ben gets 2 and Cai 4.
                if (client != nullptr && client->ConnectionId() != 0) {
                    service->SetConnectionLatency(client->ConnectionId(), latency + PLAYERS[i].extraLatency);
                }
            });
            const std::string screen = On(i, Screen);
            // Remembering the last text per device turns a check made every frame into one output
            // line per change.
            if (screen != screens[static_cast<size_t>(i)]) {
                screens[static_cast<size_t>(i)] = screen;
                Print(i, screen);
            }
        }
        for (int i = 0; i < static_cast<int>(std::size(PLAYERS)); ++i) PrintChat(i);
        // The steps run last, so the output shows what a player saw before it shows what the
        // player did; the screen that follows from an action is compared after the next frame at
        // the earliest.
        steps.RunDue(
            Now(), [this](const ScriptedSteps::Step& step) { Print(step.device, "* " + step.what); },
            [this](const ScriptedSteps::Step& step) { return On(step.device, step.act); }, Nick, failures);
    }

    // The chat's new lines and tab changes on device i, as its player sees them.
    void PrintChat(int i) {
        On(i, [&] {
            auto& printed = printedLines[static_cast<size_t>(i)];
            // Goes through all views found and not just the active tab, so Ben's private line is
            // printed on Ana's device while her room tab has the focus.
            for (Parlay::ChatChannelUI* view :
                 World::Current().FindObjectsOfType<Parlay::ChatChannelUI>(true)) {
                const std::vector<std::string> lines = ShownLines(*view);
                // A reference into the map, so the loop below updates the stored count. A view met
                // for the first time starts at 0 and prints all its lines; one with 2 printed and
                // 3 present prints just the third.
                size_t& done = printed[view->GetInstanceID()];
                if (done > lines.size()) done = 0;  // cleared
                for (; done < lines.size(); ++done) Print(i, "chat [" + NameOf(*view) + "] " + lines[done]);
            }
            const std::string tabs = ChatTabsShown();
            if (tabs != chatTabs[static_cast<size_t>(i)]) {
                chatTabs[static_cast<size_t>(i)] = tabs;
                // An empty row is remembered but not printed, so the same tabs are announced again
                // when the chat comes back.
                if (!tabs.empty()) Print(i, "chat tabs: " + tabs);
            }
        });
    }

    static bool OnMap() { return World::Current().Scenes().ActiveScene().name == MAP; }
    static bool HasChat() { return Parlay::ChatUI::Instance() != nullptr; }
    // Whether the players here are split over the level's two teams.
    static bool BothTeamsPlay() {
        std::set<int> teams;
        for (const hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players())
            teams.insert(player->TeamNumber);
        // The set must be exactly 1 and 2: with players on 1, 2 and 1 it holds, but a single
        // player with some other number makes it false.
        return teams == std::set<int>{1, 2};
    }
    // The lines of the current device's channel shown under `name`.
    static std::vector<std::string> LinesOf(const std::string& name) {
        // The first view with that name wins. The room's channel goes by the room's name and a
        // private one by the other player's nickname, so "Ben" on Ana's device is Ben's private
        // tab.
        for (Parlay::ChatChannelUI* view : World::Current().FindObjectsOfType<Parlay::ChatChannelUI>(true))
            if (NameOf(*view) == name) return ShownLines(*view);
        return {};
    }
    // Types `text` into the main dock's message field on the room's tab, presses the picker's button for
    // `emoticon` when one is given, and sends it as the dock does.
    static bool Say(const std::string& text, const std::string& emoticon = "") {
        Parlay::Chat* chat = Parlay::Chat::Instance();
        const RoomClient* client = RoomClient::Current();
        Parlay::ChatDockUI* dock = MainDock();
        // Everything the action needs is checked before the dock is touched, so a false from here
        // leaves the chat as it was.
        if (chat == nullptr || client == nullptr || client->CurrentRoom() == nullptr || dock == nullptr ||
            !dock->MessageInputField)
            return false;
        Parlay::ChatPublicChannel* channel = chat->FindPublicChannel(client->CurrentRoom()->name);
        Parlay::ChatChannelView* view = channel != nullptr ? channel->ChatChannelUI() : nullptr;
        if (view == nullptr || !chat->CanChat()) return false;
        // The room's tab is brought to the front first, because the dock sends from its active tab
        // and that may be a private one.
        dock->Activate(*view);
        dock->MessageInputField->SetText(text);
        // The button is pressed after the text is set, so the code lands behind the text. If the
        // button isn't found, nothing is sent.
        if (!emoticon.empty() && !PressEmoticon(emoticon)) return false;
        dock->PublishMessage();
        return true;
    }
    static bool PressEmoticon(const std::string& tag) {
        const auto* picker = World::Current().FindObjectOfType<Parlay::ChatEmoticonsSelectorUI>();
        if (picker == nullptr) return false;
        for (Transform* child : picker->GetTransform().Children()) {
            auto* button = child->GetGameObject().GetComponent<Button>();
            // The picker's buttons are told apart by object name, which has to equal the
            // emoticon's code, such as ":)".
            if (child->GetGameObject().GetName() == tag && button != nullptr) return button->Click();
        }
        return false;
    }
    // Opens the private channel with `user` as the controller does (its tab in focus) and sends `text` into
    // it through the main dock.
    static bool Whisper(const std::string& user, const std::string& text) {
        Parlay::Chat* chat = Parlay::Chat::Instance();
        Parlay::ChatUI* ui = Parlay::ChatUI::Instance();
        Parlay::ChatDockUI* dock = MainDock();
        if (chat == nullptr || ui == nullptr || dock == nullptr || !chat->CanChat()) return false;
        ui->CreatePrivateChannel(user);
        // The lookup goes by user id and not by the nickname on the tab, hence the conversion.
        Parlay::ChatPrivateChannel* channel =
            chat->FindPrivateChannel(Parlay::ChatRoomNames::UserIdFor(user));
        // The new channel must be the dock's active tab before anything is sent; otherwise a line
        // meant for one player could go out to the whole room.
        if (channel == nullptr || channel->ChatChannelUI() != dock->ActiveChannel()) return false;
        dock->PublishMessage(text);
        return true;
    }

    bool Expect(bool holds, const std::string& what) {
        // The failure is recorded here and the result is still true, so the step counts as done
        // and a second check joined with && also runs.
        if (!holds) failures.push_back("expected: " + what);
        return true;
    }

    static RoomListing* Row(const std::string& room) {
        RoomListingsMenu* menu = World::Current().FindObjectOfType<RoomListingsMenu>();
        if (menu == nullptr) return nullptr;
        for (const Ref<RoomListing>& row : menu->Listings()) {
            // The pointer belongs to the list and is meant for use within the same action, since
            // the rows can change from frame to frame.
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
        // Three is the number in the room between Cai's join and Ana's leaving. Without this line
        // a list that is still short could pass.
        if (players.size() != 3) return false;
        for (const Ref<RoomPlayer>& p : players) {
            if (p->CustomProperties().count("Ping") == 0) return false;
        }
        return true;
    }

    static bool CreateLockedRoom() {
        CreateGameRoom* screen = World::Current().FindObjectOfType<CreateGameRoom>();
        if (screen == nullptr) return false;
        // The fields are filled through the widgets, as a player would, so the screen's own
        // handlers run; setting the room's options directly would skip them.
        screen->roomInput->Type(ROOM);
        screen->withPasswordToggle->Click();
        screen->passwordInput->Type(PASSWORD);
        screen->maxNumberOfPlayers->Choose(1);  // the second size, 4
        screen->chooseMap->Choose(1);           // the second map
        // The click's result becomes the step's result, so a button that doesn't take the click
        // leaves the step undone, just as a missing screen does.
        return screen->createRoomButton->Click();
    }
    static bool JoinRow(const std::string& password) {
        RoomListing* row = Row(ROOM);
        if (row == nullptr) return false;
        row->passwordInput->Type(password);
        return row->joinButton->Click();
    }
    static bool Press(const std::string& buttonName) {
        // Buttons are found by object name, so renaming one in the scene makes the step that
        // presses it fail instead of breaking the build.
        Ref<GameObject> object = GameObject::Find(buttonName);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button != nullptr && button->Click();
    }
    static bool ChooseRegion(int index) {
        CreateGameRoom* screen = World::Current().FindObjectOfType<CreateGameRoom>();
        if (screen == nullptr) return false;
        // The index counts from 0 in the dropdown's order, and the script relies on eu being the
        // first entry.
        return screen->chooseRegion->Choose(index);
    }

    // Members are destroyed from the last to the first: the services are declared before the
    // simulation and so outlast the devices that use them.
    std::shared_ptr<RoomService> service;
    std::shared_ptr<ChatService> chatService;
    Simulation simulation;
    std::ostream& out;
    int latency;
    std::vector<std::string> screens;
    std::vector<std::string> chatTabs;  // per device, as last printed
    // Per device: the lines printed of each channel view, by the view's instance id.
    std::vector<std::map<int, size_t>> printedLines;
    ScriptedSteps steps;
    std::vector<std::string> failures;
    // Declared after the simulation, so the subscriptions end before the logs they listen to are
    // destroyed.
    std::vector<Subscription> statusWatches;  // one per device's log
};

}  // namespace

int RunLobby(const LobbyRunOptions& options, std::ostream& out) {
    std::vector<std::string> failures;
    {
        // The inner block ends the first simulation before the waiting-room run builds its own;
        // the failures are kept outside it because they have to outlive the run.
        LobbyRun run(options, out);
        failures = run.Play(options.seconds);
    }
    // The prefix tells the two runs apart in the report, for example "waiting room: expected: a
    // full team takes no fifth player".
    for (std::string& failure : RunWaitingRoom(options, out)) failures.push_back("waiting room: " + failure);
    for (const std::string& f : failures) out << "lobby run: " << f << '\n';
    out << (failures.empty() ? "lobby run: every step went as expected\n"
                             : "lobby run: some steps went wrong\n");
    return failures.empty() ? 0 : 1;
}
