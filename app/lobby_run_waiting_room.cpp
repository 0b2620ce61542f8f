/*
 * Plays five simulated players who meet in one room by its name, choose teams and wait until the
 * countdown takes them into the match. RunWaitingRoom builds a WaitingRoomRun, whose constructor
 * prepares the devices, counts their loads of the match level and boots them. Play queues the
 * timed steps, then alternates simulation frames with AfterFrame, which prints changed screens and
 * countdowns and runs the steps now due. The checks add to a list of failures that goes back to
 * the caller.
 */
#include "app/lobby_run_waiting_room.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>

#include "app/game_devices.h"
#include "app/lobby_run.h"
#include "app/scripted_steps.h"
#include "match/create_room_menu.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_network_player.h"
#include "match/player_listing.h"
#include "match/player_listings_menu.h"
#include "match/starting_game_canvas.h"
#include "platform/chat/chat_service.h"
#include "platform/device/simulation.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/room/room_service.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/widgets.h"
#include "scenes/lobby_scenes.h"
#include "shell/constante_moje.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/scene_names.h"

namespace {

// The position is the device's index. Five is one more than team A takes, so Jon, the last, can
// meet a full team.
constexpr const char* NICKS[] = {"Fay", "Gus", "Hal", "Ivy", "Jon"};
constexpr int PLAYERS = static_cast<int>(std::size(NICKS));
constexpr const char* ROOM = "friends";
// The run has its own length and doesn't use the options' seconds; it must cover the whole
// countdown, since the match is checked one second before the end.
constexpr double SECONDS = 42.0;

bool Shown(const GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

std::string Team(const std::vector<Ref<PlayerListing>>& rows) {
    std::string out = "[";
    for (const Ref<PlayerListing>& row : rows)
        out += (out.size() > 1 ? ", " : "") + (row ? row->Label() : "?");
    return out + "]";
}

// What the player of the current device sees, on one line.
std::string Screen() {
    World& world = World::Current();
    std::ostringstream out;
    out << "scene " << world.Scenes().ActiveScene().name;
    if (const PlayerListingsMenu* menu = world.FindObjectOfType<PlayerListingsMenu>()) {
        out << " | waiting room: A " << Team(menu->ListingsA()) << " B " << Team(menu->ListingsB());
    } else if (world.FindObjectOfType<CreateRoomMenu>() != nullptr) {
        out << " | join or create by name";
    }
    if (const StartingGameCanvas* starting = world.FindObjectOfType<StartingGameCanvas>();
        starting != nullptr && Shown(&starting->GetGameObject()))
        out << " | starting the game";
    const RoomClient* client = RoomClient::Current();
    if (client != nullptr && client->InRoom()) {
        const RoomState* room = client->CurrentRoom();
        out << " | room \"" << room->name << "\"" << (room->isOpen ? "" : " closed");
    }
    if (const hx_MPLocalPlayer* own = hx_MPLocalPlayer::Instance())
        out << " | in the match, team " << own->TeamNumber << ", " << hx_MPNetworkPlayer::Players().size()
            << " players";
    return out.str();
}

class WaitingRoomRun {
public:
    WaitingRoomRun(const LobbyRunOptions& options, std::ostream& output)
        : service(std::make_shared<RoomService>()), out(output) {
        service->AttachTo(simulation.onAfterFrame);
        chatService = MakeGameChatService(simulation, options.latencyFrames);
        latency = options.latencyFrames;
        GameDevices devices(simulation, service, chatService);
        for (int i = 0; i < PLAYERS; ++i) {
            // The offset keeps these seeds apart from those of the four lobby devices: with a seed
            // of 1 they are 11 to 15, against 1 to 4.
            Device& device = devices.Add(NICKS[i], options.seed + 10u + static_cast<unsigned>(i));
            {
                DeviceScope scope(device);
                // The preferences are written while this device is current and before Boot, so the
                // game starts with them in place.
                GameStore::Init();
                SecurePrefs::SetString(ConstanteMoje::PLAYER_NAME, NICKS[i]);
                SecurePrefs::SetString(ConstanteMoje::FIXED_REGION, "eu");
                SecurePrefs::SetInt(ConstanteMoje::USER_ACCEPTED_TERMS, 1);
                SecurePrefs::SetInt(ConstanteMoje::GDPR_CONSENT_OFFERED, 1);
                SecurePrefs::Save();
            }
            // The counter is added before the callback that indexes it. The watch starts before
            // Boot, so no load of the level goes uncounted.
            loads.push_back(0);
            loadWatches.push_back(
                device.GetWorld().Scenes().sceneLoaded.Add([this, i](const Scene& scene, LoadSceneMode) {
                    if (scene.name == SceneNames::DEFAULT_ONLINE_MAP) ++loads[static_cast<size_t>(i)];
                }));
            device.Boot();
            screens.emplace_back();
            countdowns.emplace_back();
        }
    }

    std::vector<std::string> Play() {
        // The menu's button for playing with friends opens the waiting-room lobby.
        for (int i = 0; i < PLAYERS; ++i)
            At(3.0, i, "opens the lobby for playing with friends", [] {
                // False until the manager exists, so the step can't count as done when there was
                // nothing to call.
                if (!GameManager::Instance) return false;
                GameManager::Instance->GoToNextScene(WAITING_ROOM_SCENE);
                return true;
            });
        // Fay acts a full second before the others, who follow from 7.2 to 7.8, so hers is the
        // click that creates the room and theirs find it.
        At(6.0, 0, "joins or creates \"friends\"", [] { return JoinOrCreate(); });
        for (int i = 1; i < PLAYERS; ++i)
            At(7.0 + 0.2 * i, i, "joins \"friends\" by its name", [] { return JoinOrCreate(); });
        // The picks are 0.2 seconds apart, which fixes the order of the names that the check at
        // 12.0 expects.
        for (int i = 0; i < 4; ++i)
            At(9.0 + 0.2 * i, i, "picks team A", [] { return Press("SelectATeamButton"); });
        At(10.5, 4, "picks team A, which is full: nothing happens", [this] {
            // The click's result is dropped on purpose: what counts is that Jon's properties hold
            // no team afterwards.
            Press("SelectATeamButton");
            return Expect(!PickedTeam(), "a full team takes no fifth player");
        });
        At(11.0, 4, "picks team B", [] { return Press("SelectBTeamButton"); });
        // Read on Hal's device, so it shows that the picks of the others have reached a player who
        // didn't create the room.
        At(12.0, 2, "sees both teams", [this] {
            const PlayerListingsMenu* menu = World::Current().FindObjectOfType<PlayerListingsMenu>();
            return Expect(menu != nullptr && Team(menu->ListingsA()) == "[Fay, Gus, Hal, Ivy]" &&
                              Team(menu->ListingsB()) == "[Jon]",
                          "A: Fay, Gus, Hal, Ivy; B: Jon");
        });
        for (int i = 0; i < PLAYERS; ++i)
            At(SECONDS - 1.0, i, "plays the match", [this, i] {
                // Two separate checks: one soldier of its own among five players, and one load of
                // the level. A level loaded twice could still end with the right players, which
                // the count would show.
                const hx_MPLocalPlayer* own = hx_MPLocalPlayer::Instance();
                return Expect(
                           World::Current().Scenes().ActiveScene().name == SceneNames::DEFAULT_ONLINE_MAP &&
                               own != nullptr && hx_MPNetworkPlayer::Players().size() == PLAYERS &&
                               World::Current().FindObjectsOfType<hx_MPLocalPlayer>().size() == 1,
                           std::string(NICKS[i]) + " is spawned once in the match level with everyone") &&
                       Expect(loads[static_cast<size_t>(i)] == 1,
                              std::string(NICKS[i]) + " loaded the level once");
            });
        while (Now() < SECONDS) {
            simulation.Step();
            AfterFrame();
        }
        steps.ReportNeverDone(Nick, failures);
        return failures;
    }

private:
    void At(double at, int device, std::string what, std::function<bool()> act) {
        steps.At(at, device, std::move(what), std::move(act));
    }
    static const char* Nick(int device) { return NICKS[device]; }
    double Now() { return simulation.Devices()[0]->GetWorld().Clock().realtimeSinceStartup; }
    template <typename Fn>
    auto On(int i, Fn&& body) {
        DeviceScope scope(*simulation.Devices()[static_cast<size_t>(i)]);
        return body();
    }
    void Print(int device, const std::string& line) {
        char stamp[32];
        std::snprintf(stamp, sizeof(stamp), "[%6.2fs] %-4s", Now(), NICKS[device]);
        out << stamp << line << '\n';
    }
    void AfterFrame() {
        for (int i = 0; i < PLAYERS; ++i) {
            On(i, [&] {
                const RoomClient* client = RoomClient::Current();
                if (client != nullptr && client->ConnectionId() != 0)
                    service->SetConnectionLatency(client->ConnectionId(), latency + i % 2);
            });
            // The countdown as its label reads, every five seconds.
            const std::string countdown = On(i, [] {
                // Empty when there is no menu or label, and once the bots are added, which ends
                // the countdown lines.
                const PlayerListingsMenu* menu = World::Current().FindObjectOfType<PlayerListingsMenu>();
                return menu != nullptr && menu->startTimeText && !menu->botsAdded ? menu->startTimeText->text
                                                                                  : std::string();
            });
            // The empty text is ruled out first because back() needs a character. A label ending
            // in "25" is printed and one ending in "24" is not; the comparison with the last one
            // keeps an unchanged label from printing every frame.
            if (!countdown.empty() && countdown != countdowns[static_cast<size_t>(i)] &&
                (countdown.back() == '0' || countdown.back() == '5'))
                Print(i, "countdown " + countdown);
            // Stored whether or not it was printed, so the next frame compares with what the label
            // last read.
            countdowns[static_cast<size_t>(i)] = countdown;
            const std::string screen = On(i, Screen);
            if (screen != screens[static_cast<size_t>(i)]) {
                screens[static_cast<size_t>(i)] = screen;
                Print(i, screen);
            }
        }
        // The steps come after the printing, so what an action changes on the screen is printed in
        // a later frame, below the action's own line.
        steps.RunDue(
            Now(), [this](const ScriptedSteps::Step& step) { Print(step.device, "* " + step.what); },
            [this](const ScriptedSteps::Step& step) { return On(step.device, step.act); }, Nick, failures);
    }
    bool Expect(bool holds, const std::string& what) {
        if (!holds) failures.push_back("expected: " + what);
        // True even when the check fails: the failure is already noted, and a check joined with &&
        // still gets its turn.
        return true;
    }
    static bool JoinOrCreate() {
        CreateRoomMenu* menu = World::Current().FindObjectOfType<CreateRoomMenu>();
        if (menu == nullptr || !menu->_roomName) return false;
        // The creator and the four who join use the same field and button; whether the room exists
        // already decides which of the two happens.
        menu->_roomName->Type(ROOM);
        return Press("JoinOrCreateButton");
    }
    static bool Press(const std::string& name) {
        Ref<GameObject> object = GameObject::Find(name);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button != nullptr && button->Click();
    }
    static bool PickedTeam() {
        const RoomClient* client = RoomClient::Current();
        return client != nullptr &&
               client->LocalPlayer()->CustomProperties().count(ConstanteMoje::SELECTED_TEAM) != 0;
    }

    std::shared_ptr<RoomService> service;
    std::shared_ptr<ChatService> chatService;
    // Declared after the services and before the subscriptions: the watches end first, then the
    // devices, then the services they use.
    Simulation simulation;
    std::ostream& out;
    int latency = 1;
    std::vector<std::string> screens;
    std::vector<std::string> countdowns;  // per device, as last read
    ScriptedSteps steps;
    std::vector<std::string> failures;
    std::vector<int> loads;
    std::vector<Subscription> loadWatches;
};

}  // namespace

std::vector<std::string> RunWaitingRoom(const LobbyRunOptions& options, std::ostream& out) {
    out << "waiting room: five players join one room by its name and wait for the match\n";
    // The run lives only for this call; Play returns its failures by value, so they outlast it.
    WaitingRoomRun run(options, out);
    return run.Play();
}
