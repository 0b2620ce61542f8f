#include "app/match_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_devices.h"
#include "app/match_driver.h"
#include "app/match_player_view.h"
#include "match/hx_mp_clock.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_master.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_team_manager.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/device/simulation.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/room/room_client.h"
#include "platform/room/room_service.h"
#include "platform/touch/input_rig.h"
#include "scenes/game_scenes.h"
#include "scenes/match_scenes.h"

namespace {

constexpr const char* NICKS[MatchRunOptions::MAX_PLAYERS] = {"Ana", "Ben", "Cai", "Dan", "Eve",
                                                             "Fay", "Gus", "Hal", "Ivy", "Jon"};
constexpr const char* ROOM = "match";
constexpr double FRAME = 1.0 / 60.0;
constexpr double SETTLE_SECONDS = 1.0;     // after the last spawn, before the devices must agree
constexpr double GAME_END_SECONDS = 2.0;   // for every device to see a game end after the master did
constexpr double BURST_GAP_SECONDS = 1.0;  // a pause in firing on one enemy that starts a new burst
// How often the devices' clocks and players are compared: a drift or a missing player lasts, so a tenth of a
// second finds it as surely as every frame, at a sixth of the cost.
constexpr long long COMPARE_EVERY_FRAMES = 6;

enum class Stage { Offline, Connecting, InLobby, Joining, InMatch, Spawned };

struct Peer {
    Stage stage = Stage::Offline;
    std::unique_ptr<MatchDriver> driver;
    std::unique_ptr<MatchPlayerView> view;
    Ref<InputRig> rig;
    Ref<hx_MPNetworkPlayer> firingAt;  // the enemy of the burst last printed
    double firedAt = -1.0;             // when the player last held the trigger on an enemy
    int weapon = 0;                    // the weapon the own player held last frame
};

// A game the master saw end once everyone was in, waiting for the others to see it end too.
struct PendingEnd {
    int game = 0;                  // counted from 1 over the run
    std::vector<size_t> endIndex;  // per device: the index its end of this game takes in its list
    double deadline = 0.0;
};

}  // namespace

class MatchSession::Run {
public:
    // Runs `body` with device i current.
    template <typename Fn>
    auto On(int i, Fn&& body) {
        DeviceScope scope(simulation.At(static_cast<size_t>(i)));
        return body();
    }

    Run(const MatchRunOptions& options_, std::ostream& output)
        : options(options_),
          service(std::make_shared<RoomService>(ServiceSettings(options_))),
          out(output),
          count(options_.players) {
        service->AttachTo(simulation.onAfterFrame);
        chatService = MakeGameChatService(simulation, options.latencyFrames);
        GameDevices devices(simulation, service, chatService);
        peers.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            devices.Add(NICKS[i], options.seed + static_cast<unsigned>(i));
            Peer& peer = peers[static_cast<size_t>(i)];
            // Its own stream of choices, apart from the device's: the game's randomness is not disturbed.
            peer.driver =
                std::make_unique<MatchDriver>(options.seed * 7919u + static_cast<unsigned>(i) * 104729u);
            On(i, [&] {
                peer.view =
                    std::make_unique<MatchPlayerView>([this, i](const std::string& line) { Print(i, line); });
            });
        }
        // A newcomer takes the clock from the master's answer to its request, so it lags by that exchange's
        // travel: a hop each way and the frames either end takes to handle it. One frame beyond is allowed.
        clockTolerance = static_cast<float>(FRAME * (2 * options.latencyFrames + 4)) + 1e-3f;
    }

    double Now() { return simulation.At(0).GetWorld().Clock().realtimeSinceStartup; }
    long long DeviceFrames() const { return simulation.FrameCount() * count; }
    MatchSession::Footprint Held() {
        MatchSession::Footprint held;
        const auto add = [&held](const LogBook& log) {
            held.logBytes += log.HistoryBytes();
            held.logLines += log.Entries().size();
            held.linesWritten += log.Written();
        };
        for (int i = 0; i < count; ++i) add(simulation.At(static_cast<size_t>(i)).Log());
        add(service->Log());
        add(chatService->Log());
        held.roomServiceBytes = service->HeldBytes();
        return held;
    }

    bool AllSpawned() const {
        return std::all_of(peers.begin(), peers.end(),
                           [](const Peer& p) { return p.stage == Stage::Spawned; });
    }

    void Frame() {
        simulation.Step();
        for (int i = 0; i < count; ++i) On(i, [&] { Advance(i); });
        if (settledAt >= 0.0 && Now() >= settledAt && simulation.FrameCount() % COMPARE_EVERY_FRAMES == 0)
            Compare();
        CheckGameEnds();
    }

    void PlayUntil(double seconds) {
        while (Now() < seconds - 1e-9) Frame();
    }

    bool PlayUntilAllSpawned(double limit) {
        while (!AllSpawned() && Now() < limit - 1e-9) Frame();
        return AllSpawned();
    }

    int Finish() {
        if (pending) ClosePending();
        for (int i = 0; i < count; ++i) {
            if (peers[static_cast<size_t>(i)].stage != Stage::Spawned)
                failures.push_back(std::string(NICKS[i]) + " was never spawned");
            On(i, [&] { Print(i, "final: " + Summary(i)); });
        }
        for (const std::string& f : failures) out << "match run: " << f << '\n';
        if (!failures.empty()) {
            out << "match run: failed\n";
            return 1;
        }
        if (gamesCompared == 0)
            out << "match run: no game ended once everyone was in; every device agreed on the clock and the "
                   "players throughout\n";
        else
            out << "match run: " << gamesCompared << (gamesCompared == 1 ? " game" : " games")
                << " compared; every device agreed on the kill totals, the phase and the winner, and on the "
                   "clock and the players throughout\n";
        return 0;
    }

private:
    static RoomServiceSettings ServiceSettings(const MatchRunOptions& options) {
        RoomServiceSettings settings;
        settings.latencyFrames = options.latencyFrames;
        return settings;
    }

    RoomClient& Client() { return *RoomClient::Current(); }

    void Print(int i, const std::string& line) {
        char stamp[32];
        std::snprintf(stamp, sizeof(stamp), "[%6.2fs] %-4s", Now(), NICKS[i]);
        out << stamp << line << '\n';
    }

    // One step of device i through the lobby into the match, then its driver and what its player sees.
    void Advance(int i) {
        Peer& peer = peers[static_cast<size_t>(i)];
        RoomClient& client = Client();
        switch (peer.stage) {
            case Stage::Offline:
                client.Settings().fixedRegion = "eu";
                client.SetNickName(NICKS[i]);
                client.ConnectUsingSettings();
                // The player's name as the game's connection object sets it (entering the match sets the
                // framework's online and master flags).
                hx_Gameplay::SetPlayerName(NICKS[i]);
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
            case Stage::Joining: {
                if (!client.InRoom()) break;
                Print(i, "joins room \"" + std::string(ROOM) + "\" as actor " +
                             std::to_string(client.LocalActor()));
                // The master's editor values on every device, so a promoted master runs the same games; set
                // before the spawn request, since the lone creator starts the first game as it is answered.
                match_scenes::EnterMatch(NICKS[i], [this](GameObject& connection) {
                    if (hx_MPMaster* master = connection.GetComponent<hx_MPMaster>()) {
                        master->GameLength = options.gameLength;
                        master->PauseLength = options.pauseLength;
                    }
                });
                peer.stage = Stage::InMatch;
                break;
            }
            case Stage::InMatch: {
                const hx_MPNetworkPlayer* own = hx_MPLocalPlayer::Instance();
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
        if (peer.stage >= Stage::InMatch) peer.view->AfterFrame();
    }

    // A burst is printed when the player opens fire on an enemy other than the last one, or on the same
    // one after a while: a shaky aim that stops and starts again is one burst.
    void Drive(int i, Peer& peer) {
        // The level's touch rig, which the level switches on once the own player exists.
        if (!peer.rig) peer.rig = Ref<InputRig>(World::Current().FindObjectOfType<InputRig>());
        hx_MPNetworkPlayer* own = hx_MPLocalPlayer::Instance();
        if (!peer.rig || own == nullptr) return;
        peer.driver->Drive(*own, *peer.rig);
        if (const hx_PlayerEventHandler* events = own->GetComponent<hx_PlayerEventHandler>()) {
            const int weapon = events->CurrentWeaponIndex.Get();
            if (peer.weapon != 0 && weapon != peer.weapon && weapon != 0)
                Print(i, "draws weapon " + std::to_string(weapon));
            peer.weapon = weapon;
        }
        hx_MPNetworkPlayer* target = peer.driver->Firing() ? peer.driver->Target() : nullptr;
        if (target == nullptr) return;
        const double now = Now();
        const bool again = target == peer.firingAt.Get() && now - peer.firedAt < BURST_GAP_SECONDS;
        peer.firedAt = now;
        if (again) return;
        peer.firingAt = Ref<hx_MPNetworkPlayer>(target);
        Print(i, "fires at " + hx_MPNetworkPlayer::GetName(target->ID()));
    }

    // The actors of the players the current device holds, in order.
    static std::vector<int> PlayersPresent() {
        std::vector<int> actors;
        for (const hx_MPNetworkPlayer* p : hx_MPNetworkPlayer::Players())
            if (p != nullptr) actors.push_back(p->ID());
        std::sort(actors.begin(), actors.end());
        return actors;
    }

    // "Ana 12, Ben 3": the players the current device holds, with their shot counters.
    static std::string PlayersWithShots() {
        std::map<int, int> shots;
        for (const hx_MPNetworkPlayer* p : hx_MPNetworkPlayer::Players())
            if (p != nullptr) shots[p->ID()] = p->Shots;
        std::string line;
        for (const auto& [actor, n] : shots)
            line += (line.empty() ? "" : ", ") + hx_MPNetworkPlayer::GetName(actor) + " " + std::to_string(n);
        return line;
    }

    std::string Summary(int i) {
        char clock[48];
        std::snprintf(clock, sizeof(clock), ", %.3f s left", hx_MPClock::TimeLeft());
        const Peer& peer = peers[static_cast<size_t>(i)];
        return std::string("phase ") + hx_MPMaster::GamePhaseName(hx_MPMaster::Phase()) + clock +
               ", players (shots) " + PlayersWithShots() + "; " + peer.view->Progress() + "; zoom toggles " +
               std::to_string(peer.driver->ZoomToggles()) + ", wheel picks " +
               std::to_string(peer.driver->WheelPicks());
    }

    // Every device against the first: the clock while both are in the same phase (a phase change reaches
    // the others a message later), and the players present; each kind of disagreement reported once.
    void Compare() {
        const auto phase0 = On(0, [] { return hx_MPMaster::Phase(); });
        const float clock0 = On(0, [] { return hx_MPClock::TimeLeft(); });
        const std::vector<int> players0 = On(0, [] { return PlayersPresent(); });
        for (int i = 1; i < count; ++i) {
            On(i, [&] {
                // Each clock runs out on its own device; between games both count the pause.
                if (hx_MPMaster::Phase() == phase0 &&
                    std::fabs(hx_MPClock::TimeLeft() - clock0) > clockTolerance)
                    Disagree(i, "clock", std::to_string(clock0));
                if (PlayersPresent() != players0)
                    Disagree(i, "players", On(0, [] { return PlayersWithShots(); }));
            });
        }
    }
    void Disagree(int i, const std::string& what, const std::string& first) {
        if (!reported.insert_or_assign(what + NICKS[i], true).second) return;
        const std::string line = std::string(NICKS[i]) + " disagrees with " + NICKS[0] + " on the " + what +
                                 ": " + Summary(i) + " against " + first;
        Print(i, line);
        failures.push_back(line);
    }

    const std::vector<MatchPlayerView::GameEnd>& Ends(int i) const {
        return peers[static_cast<size_t>(i)].view->GameEnds();
    }

    // A game the master ended once everyone was in is compared when every device saw it end, or when the
    // others had time enough and some did not.
    void CheckGameEnds() {
        if (peers[0].view == nullptr) return;
        const size_t masterEnds = Ends(0).size();
        if (masterEnds > seenMasterEnds) {
            seenMasterEnds = masterEnds;
            ++gamesEnded;
            if (pending) ClosePending();
            if (settledAt >= 0.0 && Now() >= settledAt) {
                PendingEnd end{gamesEnded, {}, Now() + GAME_END_SECONDS};
                for (int i = 0; i < count; ++i)
                    end.endIndex.push_back(i == 0 ? masterEnds - 1 : Ends(i).size());
                pending = end;
            } else {
                out << "match run: game " << gamesEnded
                    << " ended before every device was in; not compared\n";
            }
        }
        if (!pending) return;
        bool all = true;
        for (int i = 1; i < count; ++i)
            all = all && Ends(i).size() > pending->endIndex[static_cast<size_t>(i)];
        if (all || Now() >= pending->deadline) ClosePending();
    }

    void ClosePending() {
        const PendingEnd end = *pending;
        pending.reset();
        ++gamesCompared;
        const std::string game = "game " + std::to_string(end.game);
        const MatchPlayerView::GameEnd& first = Ends(0)[end.endIndex[0]];
        for (int i = 1; i < count; ++i) {
            const size_t k = end.endIndex[static_cast<size_t>(i)];
            if (Ends(i).size() <= k) {
                const std::string phase =
                    On(i, [] { return std::string(hx_MPMaster::GamePhaseName(hx_MPMaster::Phase())); });
                failures.push_back(std::string(NICKS[i]) + " did not see " + game + " end: its phase is " +
                                   phase);
            } else if (!(Ends(i)[k] == first)) {
                failures.push_back(std::string(NICKS[i]) + " disagrees with " + NICKS[0] + " at the end of " +
                                   game + ": " + MatchPlayerView::Describe(Ends(i)[k]) + " against " +
                                   MatchPlayerView::Describe(first));
            }
        }
        if (first.teamAKills + first.teamBKills == 0 && first.PlayerKills() == 0)
            failures.push_back(game + " ended with no kill");
        out << "match run: " << game << " ended: " << MatchPlayerView::Describe(first) << '\n';
    }

    MatchRunOptions options;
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
    size_t seenMasterEnds = 0;
    int gamesEnded = 0;
    int gamesCompared = 0;
    std::optional<PendingEnd> pending;
};

MatchSession::MatchSession(const MatchRunOptions& options, std::ostream& out)
    : run(std::make_unique<Run>(options, out)) {}
MatchSession::~MatchSession() = default;
bool MatchSession::PlayUntilAllSpawned(double limit) {
    return run->PlayUntilAllSpawned(limit);
}
void MatchSession::PlayUntil(double seconds) {
    run->PlayUntil(seconds);
}
double MatchSession::Now() const {
    return run->Now();
}
long long MatchSession::DeviceFrames() const {
    return run->DeviceFrames();
}
MatchSession::Footprint MatchSession::Held() {
    return run->Held();
}
int MatchSession::Finish() {
    return run->Finish();
}

int RunMatch(const MatchRunOptions& options, std::ostream& out) {
    if (options.players < 2 || options.players > MatchRunOptions::MAX_PLAYERS) {
        out << "match run: players must be 2 to " << MatchRunOptions::MAX_PLAYERS << ", not "
            << options.players << '\n';
        return 1;
    }
    if (!(options.gameLength > 0.0f) || !(options.pauseLength > 0.0f) || !std::isfinite(options.gameLength) ||
        !std::isfinite(options.pauseLength)) {
        out << "match run: the game and pause lengths must be positive seconds\n";
        return 1;
    }
    MatchSession session(options, out);
    session.PlayUntil(options.seconds);
    return session.Finish();
}
