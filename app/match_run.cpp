#include "app/match_run.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_devices.h"
#include "chat/chat_window.h"
#include "match/hx_mp_clock.h"
#include "match/hx_mp_master.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_team_manager.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/device/simulation.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/room/room_service.h"
#include "platform/room/room_view.h"
#include "platform/touch/input_rig.h"
#include "scenes/game_scenes.h"
#include "scenes/match_scenes.h"

namespace {

constexpr const char* NICKS[MatchRunOptions::MAX_PLAYERS] = {"Ana", "Ben", "Cai", "Dan", "Eve",
                                                             "Fay", "Gus", "Hal", "Ivy", "Jon"};
constexpr const char* ROOM = "match";
constexpr double FRAME = 1.0 / 60.0;
constexpr double SETTLE_SECONDS = 1.0;  // after the last spawn, before the devices must agree
constexpr float AIM_COSINE = 0.97f;     // how squarely another player must stand in front to be shot at
constexpr float AIM_RANGE = 80.0f;      // across the level

enum class Stage { Offline, Connecting, InLobby, Joining, InMatch, Spawned };

struct Peer {
    Stage stage = Stage::Offline;
    std::string phase;  // as last printed
    bool firing = false;
};

class MatchRun {
public:
    MatchRun(const MatchRunOptions& options, std::ostream& output)
        : service(std::make_shared<RoomService>(ServiceSettings(options))),
          out(output),
          count(options.players) {
        service->AttachTo(simulation.onAfterFrame);
        ChatServiceSettings chatSettings;
        chatSettings.latencyFrames = options.latencyFrames;
        chatSettings.applicationIds = {Parlay::ChatWindow::APP_ID};
        chatService = std::make_shared<ChatService>(chatSettings);
        chatService->AttachTo(simulation.onAfterFrame);
        GameDevices devices(simulation, service, chatService);
        for (int i = 0; i < count; ++i) devices.Add(NICKS[i], options.seed + static_cast<unsigned>(i));
        peers.resize(static_cast<size_t>(count));
        // A newcomer takes the clock from the master's answer to its request, so it lags by that exchange's
        // travel: a hop each way and the frames either end takes to handle it. One frame beyond is allowed.
        clockTolerance = static_cast<float>(FRAME * (2 * options.latencyFrames + 4)) + 1e-3f;
    }

    // Runs `body` with device i current.
    template <typename Fn>
    auto On(int i, Fn&& body) {
        DeviceScope scope(simulation.At(static_cast<size_t>(i)));
        return body();
    }

    std::vector<std::string> Play(double seconds) {
        while (Now() < seconds - 1e-9) {
            simulation.Step();
            for (int i = 0; i < count; ++i) On(i, [&] { Advance(i); });
            if (settledAt >= 0.0 && Now() >= settledAt) Compare();
        }
        for (int i = 0; i < count; ++i) {
            if (peers[static_cast<size_t>(i)].stage != Stage::Spawned)
                failures.push_back(std::string(NICKS[i]) + " was never spawned");
            On(i, [&] { Print(i, "final: " + Summary()); });
        }
        return failures;
    }

private:
    static RoomServiceSettings ServiceSettings(const MatchRunOptions& options) {
        RoomServiceSettings settings;
        settings.latencyFrames = options.latencyFrames;
        return settings;
    }

    RoomClient& Client() { return *RoomClient::Current(); }
    double Now() { return simulation.At(0).GetWorld().Clock().realtimeSinceStartup; }

    void Print(int i, const std::string& line) {
        char stamp[32];
        std::snprintf(stamp, sizeof(stamp), "[%6.2fs] %-4s", Now(), NICKS[i]);
        out << stamp << line << '\n';
    }

    // One step of device i through the lobby into the match, then its driver.
    void Advance(int i) {
        Peer& peer = peers[static_cast<size_t>(i)];
        RoomClient& client = Client();
        switch (peer.stage) {
            case Stage::Offline:
                client.Settings().fixedRegion = "eu";
                client.SetNickName(NICKS[i]);
                client.ConnectUsingSettings();
                peer.stage = Stage::Connecting;
                break;
            case Stage::Connecting:
                if (!client.IsConnectedAndReady()) break;
                client.JoinLobby();
                peer.stage = Stage::InLobby;
                break;
            case Stage::InLobby:
                // One at a time, each once the one before is spawned, so the master counts it when it picks
                // the smaller team.
                if (!client.InLobby() || (i > 0 && peers[static_cast<size_t>(i - 1)].stage != Stage::Spawned))
                    break;
                if (i == 0)
                    client.CreateRoom(ROOM, RoomOptions{});
                else
                    client.JoinRoom(ROOM, "");
                peer.stage = Stage::Joining;
                break;
            case Stage::Joining:
                if (!client.InRoom()) break;
                Print(i, "joins room \"" + std::string(ROOM) + "\" as actor " +
                             std::to_string(client.LocalActor()));
                match_scenes::EnterMatch(NICKS[i]);
                peer.stage = Stage::InMatch;
                break;
            case Stage::InMatch: {
                const hx_MPNetworkPlayer* own = OwnPlayer();
                if (own == nullptr) break;
                const Vector3 at = own->Position();
                char where[64];
                std::snprintf(where, sizeof(where), " at (%.1f, %.1f)", at.x, at.z);
                Print(i, "spawned in " + World::Current().Scenes().ActiveScene().name + " on team " +
                             hx_MPTeamManager::GetTeamName(own->TeamNumber) + where);
                peer.stage = Stage::Spawned;
                if (i == count - 1) settledAt = Now() + SETTLE_SECONDS;
                break;
            }
            case Stage::Spawned:
                Drive(i, peer);
                break;
        }
        if (peer.stage >= Stage::InMatch) {
            const std::string phase = hx_MPMaster::GamePhaseName(hx_MPMaster::Phase());
            if (phase != peer.phase) {
                peer.phase = phase;
                Print(i, "phase " + phase);
            }
        }
    }

    hx_MPNetworkPlayer* OwnPlayer() {
        const Ref<RoomView> view = Client().FindView(Client().LocalActor() * RoomView::ACTOR_VIEW_BLOCK + 1);
        return view ? view->GetComponent<hx_MPNetworkPlayer>() : nullptr;
    }

    // Walks forward while turning; holds the trigger while another player stands squarely in front.
    void Drive(int i, Peer& peer) {
        // The level's touch rig, which the level switches on once the own player exists.
        InputRig* rig = World::Current().FindObjectOfType<InputRig>();
        hx_MPNetworkPlayer* own = OwnPlayer();
        if (rig == nullptr || own == nullptr) return;
        rig->SetAxis("Vertical", 0.6f);
        rig->SetAxis("Mouse X", i % 2 == 0 ? 0.4f : -0.4f);
        const Vector3 from = own->Position();
        const Vector3 forward = own->GetTransform().Forward();
        const hx_MPNetworkPlayer* target = nullptr;
        for (const hx_MPNetworkPlayer* other : hx_MPNetworkPlayer::Players()) {
            if (other == nullptr || other == own) continue;
            Vector3 d = other->Position() - from;
            d.y = 0.0f;
            const float length = std::sqrt(d.x * d.x + d.z * d.z);
            if (length < 0.01f || length > AIM_RANGE) continue;
            if ((d.x * forward.x + d.z * forward.z) / length >= AIM_COSINE) target = other;
        }
        if ((target != nullptr) == peer.firing) return;
        peer.firing = target != nullptr;
        if (peer.firing) {
            rig->PressButton("Attack");
            Print(i, "fires at " + NickOf(target->ID()));
        } else {
            rig->ReleaseButton("Attack");
        }
    }

    std::string NickOf(int actor) {
        for (const Ref<RoomPlayer>& p : Client().PlayerList())
            if (p->ActorNumber() == actor) return p->NickName();
        return "actor " + std::to_string(actor);
    }

    // The players the current device holds, by actor, with their shot counters: "Ana 12, Ben 3".
    std::string PlayersPresent(bool withShots) {
        std::map<int, int> shots;
        for (const hx_MPNetworkPlayer* p : hx_MPNetworkPlayer::Players())
            if (p != nullptr) shots[p->ID()] = p->Shots;
        std::string line;
        for (const auto& [actor, n] : shots)
            line += (line.empty() ? "" : ", ") + NickOf(actor) + (withShots ? " " + std::to_string(n) : "");
        return line;
    }

    std::string Summary() {
        char clock[48];
        std::snprintf(clock, sizeof(clock), ", %.3f s left", hx_MPClock::TimeLeft());
        return std::string("phase ") + hx_MPMaster::GamePhaseName(hx_MPMaster::Phase()) + clock +
               ", players (shots) " + PlayersPresent(true);
    }

    // Every device against the first: phase, clock and players; each kind of disagreement reported once.
    void Compare() {
        const auto phase0 = On(0, [] { return hx_MPMaster::Phase(); });
        const float clock0 = On(0, [] { return hx_MPClock::TimeLeft(); });
        const std::string players0 = On(0, [&] { return PlayersPresent(false); });
        for (int i = 1; i < count; ++i) {
            On(i, [&] {
                if (hx_MPMaster::Phase() != phase0) Disagree(i, "phase", hx_MPMaster::GamePhaseName(phase0));
                // Each clock runs out on its own device; between games both count the pause.
                else if (std::fabs(hx_MPClock::TimeLeft() - clock0) > clockTolerance)
                    Disagree(i, "clock", std::to_string(clock0));
                if (PlayersPresent(false) != players0) Disagree(i, "players", players0);
            });
        }
    }
    void Disagree(int i, const std::string& what, const std::string& first) {
        if (!reported.insert_or_assign(what + NICKS[i], true).second) return;
        const std::string line = std::string(NICKS[i]) + " disagrees with " + NICKS[0] + " on the " + what +
                                 ": " + Summary() + " against " + first;
        Print(i, line);
        failures.push_back(line);
    }

    std::shared_ptr<RoomService> service;
    std::shared_ptr<ChatService> chatService;
    Simulation simulation;
    std::ostream& out;
    int count;
    float clockTolerance = 0.0f;
    double settledAt = -1.0;
    std::vector<Peer> peers;
    std::map<std::string, bool> reported;
    std::vector<std::string> failures;
};

}  // namespace

int RunMatch(const MatchRunOptions& options, std::ostream& out) {
    if (options.players < 2 || options.players > MatchRunOptions::MAX_PLAYERS) {
        out << "match run: players must be 2 to " << MatchRunOptions::MAX_PLAYERS << ", not "
            << options.players << '\n';
        return 1;
    }
    MatchRun run(options, out);
    const std::vector<std::string> failures = run.Play(options.seconds);
    for (const std::string& f : failures) out << "match run: " << f << '\n';
    out << (failures.empty() ? "match run: every device agreed on the phase, the clock and the players\n"
                             : "match run: the devices disagreed\n");
    return failures.empty() ? 0 : 1;
}
