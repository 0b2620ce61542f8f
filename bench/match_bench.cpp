// A match of 2 to 10 players on the in-process room service: every device has loaded the match level and
// holds its own first-person player and a puppet of each other player, each player walking back and forth
// on the level's touch rig. Measured:
// - one device's frame in the match (its local player's stream out, the puppets following the others'
//   streams) for 2, 4, 6, 8 and 10 players, so the growth with the player count shows, beside its floor,
//   the bare engine frame of the same level without players;
// - the full game-state record of the 10 players, assembled on the master, encoded and decoded as it crosses
//   the wire and applied on another device, beside its floor, the wire codec's encode and decode of the same
//   table alone;
// - the headline figure: the whole match run of ten devices (drivers, printing and checks included) playing
//   300 s plus a 20 s pause once all are in, as simulated seconds per wall second and microseconds per
//   device-frame, beside its floor, ten bare match levels stepped in one simulation with no room traffic. The
//   goal is 100 times real time, 15 us a device-frame at 60 frames a second;
// - the memory of the same match run over an hour of simulated play (see the benchmark).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "app/match_run.h"
#include "chat/chat_window.h"
#include "match/hx_mp_game_state.h"
#include "match/hx_mp_match_calls.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_remote_player.h"
#include "platform/chat/chat_client.h"
#include "platform/chat/chat_service.h"
#include "platform/device/device.h"
#include "platform/device/simulation.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/world.h"
#include "platform/net/wire_codec.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"
#include "platform/touch/input_rig.h"
#include "scenes/game_scenes.h"
#include "scenes/match_scenes.h"
#include "shell/scene_names.h"
#include "timed_frame.h"

namespace {

constexpr int PLAYERS = 10;          // the full match the state benchmarks use
constexpr int FRAMES_PER_LEG = 120;  // 2 s each way
constexpr int MEASURED = 1;          // a device that is not the master: its frame has no master duties

// `players` devices in room "bench", each spawned in the match level, its player walked on the level's rig.
class Match {
public:
    // Runs `body` with device i current, as its own frame would.
    template <typename Fn>
    auto On(int i, Fn&& body) {
        DeviceScope scope(simulation.At(static_cast<size_t>(i)));
        return body();
    }

    explicit Match(int playerCount) : players(playerCount) {
        const auto scenes = MakeGameScenes();
        for (const char* map : {"MPMap1", "MPMap2", "MPMap3"}) registry->Add(map, *scenes->Find(map));
        service->AttachTo(simulation.onAfterFrame);
        ChatServiceSettings chatSettings;
        chatSettings.applicationIds = {Parlay::ChatWindow::APP_ID};
        chat = std::make_shared<ChatService>(chatSettings);
        chat->AttachTo(simulation.onAfterFrame);
        const auto templates = MakeGameTemplates();
        const auto types = MakeGameComponentTypes();
        for (int i = 0; i < players; ++i) {
            DeviceSettings s;
            s.name = "bench" + std::to_string(i);
            s.scenes = registry;
            s.seed = static_cast<uint32_t>(i + 1);
            Device& device = simulation.AddDevice(s);
            RoomClient::AttachTo(device, service);
            ChatClient::AttachTo(device, chat);
            On(i, [&] {
                World::Current().SetTemplates(templates);
                World::Current().SetComponentTypes(types);
            });
        }
        // Each arrives once the one before is made, so the master spreads them over the teams.
        for (int i = 0; i < players; ++i) {
            On(i, [&] {
                Client(i).SetNickName("P" + std::to_string(i));
                Client(i).ConnectUsingSettings();
            });
            Until([&] { return Client(i).IsConnectedAndReady(); });
            On(i, [&] { i == 0 ? Client(i).CreateRoom("bench", {}) : Client(i).JoinRoom("bench"); });
            Until([&] { return Client(i).InRoom(); });
            On(i, [] { match_scenes::EnterMatch("Unnamed"); });
            simulation.RunFrames(6 * 60);
        }
        // The level's touch rig, which it switches on once the own player exists: the one its input reads.
        for (int i = 0; i < players; ++i) {
            rigs.push_back(
                On(i, [] { return Ref<InputRig>(World::Current().FindObjectOfType<InputRig>()); }));
        }
        simulation.RunFrames(2);
    }

    Device& At(int i) { return simulation.At(static_cast<size_t>(i)); }
    int Players() const { return players; }

    // Where device i sees each player, by view id.
    std::vector<Vector3> Positions(int i) {
        return On(i, [] {
            std::vector<std::pair<int, Vector3>> found;
            for (const hx_MPNetworkPlayer* player :
                 World::Current().FindObjectsOfType<hx_MPNetworkPlayer>()) {
                const RoomView* view = player->GetComponent<RoomView>();
                found.emplace_back(view != nullptr ? view->ViewID() : 0, player->Position());
            }
            std::sort(found.begin(), found.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<Vector3> positions;
            for (const auto& [id, position] : found) positions.push_back(position);
            return positions;
        });
    }

    // Whether every device holds all the players (its own and a puppet of each other) in the match level,
    // and its level's rig.
    bool Complete() {
        for (int i = 0; i < players; ++i) {
            const bool ok = On(i, [&] {
                return SceneManager::GetActiveScene().name == SceneNames::DEFAULT_ONLINE_MAP &&
                       World::Current().FindObjectsOfType<hx_MPNetworkPlayer>().size() ==
                           static_cast<size_t>(players) &&
                       rigs[static_cast<size_t>(i)];
            });
            if (!ok) return false;
        }
        return true;
    }

    // One simulated frame: every player walks; returns the seconds device `measured` took for its step. Kept
    // out of line so a profiler can collect these frames alone (callgrind's --toggle-collect=*Match::Frame*).
    __attribute__((noinline)) double Frame(int measured) {
        if (frame % FRAMES_PER_LEG == 0) {
            for (int i = 0; i < players; ++i) {
                On(i, [&] {
                    rigs[static_cast<size_t>(i)]->SetAxis("Vertical",
                                                          (frame / FRAMES_PER_LEG) % 2 == 0 ? 1.0f : -1.0f);
                });
            }
        }
        ++frame;
        ++framesRun;
        return TimedFrame(simulation, static_cast<size_t>(measured), simulation.FrameCount() + framesRun);
    }

private:
    RoomClient& Client(int i) { return *simulation.At(static_cast<size_t>(i)).Piece<RoomClient>(); }

    template <typename Fn>
    void Until(Fn&& done) {
        for (int n = 0; n < 600 && !done(); ++n) simulation.Step();
    }

    int players;
    std::shared_ptr<SceneRegistry> registry = std::make_shared<SceneRegistry>();
    std::shared_ptr<RoomService> service = std::make_shared<RoomService>();
    std::shared_ptr<ChatService> chat;
    Simulation simulation;
    std::vector<Ref<InputRig>> rigs;
    long long frame = 0;      // into the walk: every player turns each FRAMES_PER_LEG frames
    long long framesRun = 0;  // stepped here, after the simulation's own frames
};

// Built when first asked for, and kept while the same count is asked for: the set-up plays six seconds per
// device joining, one after another.
Match& TheMatch(int players = PLAYERS) {
    static std::unique_ptr<Match> match;
    if (!match || match->Players() != players) {
        match.reset();
        match = std::make_unique<Match>(players);
    }
    return *match;
}

// Floor: one device's frame in the match level with nobody in it.
void BM_MatchLevelFrame(benchmark::State& state) {
    DeviceSettings settings;
    settings.name = "bench-level";
    Device device(settings);
    DeviceScope scope(device);
    World::Current().SetTemplates(MakeGameTemplates());
    World::Current().SetComponentTypes(MakeGameComponentTypes());
    match_scenes::BuildLevel(SceneNames::DEFAULT_ONLINE_MAP);
    device.Step();
    for (auto _ : state) device.Step();
}
BENCHMARK(BM_MatchLevelFrame);

// The frame of device MEASURED in a match of range(0) players.
void BM_MatchDeviceFrame(benchmark::State& state) {
    Match& match = TheMatch(static_cast<int>(state.range(0)));
    if (!match.Complete()) {
        state.SkipWithError("the players were not all spawned on every device");
        return;
    }
    const LogBook& log = match.At(MEASURED).Log();
    const size_t linesBefore = log.Entries().size();
    const std::vector<Vector3> before = match.Positions(MEASURED);
    std::vector<float> farthest(before.size(), 0.0f);  // each player's farthest distance from its start
    long long frames = 0;
    for (auto _ : state) {
        state.SetIterationTime(match.Frame(MEASURED));
        if (++frames % 20 != 0) continue;
        const std::vector<Vector3> now = match.Positions(MEASURED);
        for (size_t k = 0; k < now.size() && k < before.size(); ++k) {
            const Vector3 d = now[k] - before[k];
            farthest[k] = std::max(farthest[k], std::sqrt(d.x * d.x + d.z * d.z));
        }
    }
    // Over a leg, every player (the own one and the nine puppets) walked away from where it stood.
    if (frames >= FRAMES_PER_LEG) {
        for (float distance : farthest) {
            if (distance >= 0.5f) continue;
            state.SkipWithError("a player did not move");
            return;
        }
    }
    for (size_t k = linesBefore; k < log.Entries().size(); ++k) {
        if (log.Entries()[k].type != LogType::Error) continue;
        state.SkipWithError(log.Entries()[k].message.c_str());
        break;
    }
    state.counters["log_lines"] = benchmark::Counter(static_cast<double>(log.Entries().size() - linesBefore),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchDeviceFrame)->ArgName("players")->DenseRange(2, PLAYERS, 2)->UseManualTime();

// The collision manager's closeness check of a puppet (which carries no character controller, so the kept
// empty search answers) against another player's collider, beside its floor (search_floor:1), the plain
// search of the puppet's hierarchy for a controller that the check made each time before.
void BM_PuppetClosenessCheck(benchmark::State& state) {
    Match& match = TheMatch();
    const bool floor = state.range(0) != 0;
    match.On(MEASURED, [&] {
        hx_MPNetworkPlayer* puppet = nullptr;
        const Collider* other = nullptr;
        for (hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
            if (puppet == nullptr && dynamic_cast<hx_MPRemotePlayer*>(player) != nullptr)
                puppet = player;
            else if (other == nullptr)
                other = player->Collider();
        }
        if (puppet == nullptr || other == nullptr) return state.SkipWithError("no puppet and other player");
        const GameObject& root = hx_Hierarchy::Root(puppet->GetTransform()).GetGameObject();
        for (auto _ : state) {
            if (floor)
                benchmark::DoNotOptimize(root.GetComponentInChildren<CharacterController>(true));
            else
                benchmark::DoNotOptimize(puppet->IsCloseTo(*other, 2.0f));
        }
    });
}
BENCHMARK(BM_PuppetClosenessCheck)->ArgName("search_floor")->Arg(0)->Arg(1);

// Floor: the wire codec's encode and decode of a table equal to the ten players' full state.
void BM_WireCodecEncodeDecodeOfAnEqualTable(benchmark::State& state) {
    Match& match = TheMatch();
    const ValueArray table = {Value(match.On(0, [] { return hx_MPGameState::Assemble(); }))};
    std::string error;
    size_t bytes = 0;
    for (auto _ : state) {
        const auto encoded = WireCodec::EncodeArray(table, nullptr, error);
        const auto decoded = WireCodec::DecodeArray(*encoded, nullptr, error);
        bytes = encoded->size();
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WireCodecEncodeDecodeOfAnEqualTable);

void BM_MatchFullStateAssembleEncodeDecodeApplyForTenPlayers(benchmark::State& state) {
    Match& match = TheMatch();
    if (!match.Complete()) {
        state.SkipWithError("the ten players were not all spawned on every device");
        return;
    }
    std::string error;
    size_t bytes = 0;
    for (auto _ : state) {
        const ValueArray table = {Value(match.On(0, [] { return hx_MPGameState::Assemble(); }))};
        const auto encoded = WireCodec::EncodeArray(table, nullptr, error);
        const auto decoded = WireCodec::DecodeArray(*encoded, nullptr, error);
        match.On(MEASURED, [&] { hx_MPGameState::ApplyFull(*decoded->at(0).TryGet<ValueMap>()); });
        bytes = encoded->size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MatchFullStateAssembleEncodeDecodeApplyForTenPlayers);

constexpr double HEADLINE_GAME = 300.0;
constexpr double HEADLINE_PAUSE = 20.0;
constexpr int HEADLINE_DEVICES = 10;

void ReportPace(benchmark::State& state, double simulated, double wall, long long deviceFrames) {
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["us_per_device_frame"] = wall * 1e6 / static_cast<double>(deviceFrames);
}

// Floor: ten match levels, nobody in them and no room service, stepped together for the same stretch.
void BM_TenBareMatchLevels(benchmark::State& state) {
    Simulation simulation;
    const auto templates = MakeGameTemplates();
    const auto types = MakeGameComponentTypes();
    for (int i = 0; i < HEADLINE_DEVICES; ++i) {
        DeviceSettings s;
        s.name = "bare" + std::to_string(i);
        Device& device = simulation.AddDevice(s);
        DeviceScope scope(device);
        World::Current().SetTemplates(templates);
        World::Current().SetComponentTypes(types);
        match_scenes::BuildLevel(SceneNames::DEFAULT_ONLINE_MAP);
    }
    simulation.Step();
    const int frames = static_cast<int>((HEADLINE_GAME + HEADLINE_PAUSE) * 60.0);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        simulation.RunFrames(frames);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        ReportPace(state, frames / 60.0, wall, static_cast<long long>(frames) * HEADLINE_DEVICES);
    }
}
BENCHMARK(BM_TenBareMatchLevels)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The printing goes nowhere; it is still formatted, as a run to a terminal formats it.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The headline match run, printing nowhere, its ten devices arrived one after another into the first game
// (untimed); null, and the benchmark skipped, when they did not all get in.
struct HeadlineMatch {
    NullBuffer nowhere;
    std::ostream out{&nowhere};
    MatchSession session{{.players = HEADLINE_DEVICES,
                          .gameLength = static_cast<float>(HEADLINE_GAME),
                          .pauseLength = static_cast<float>(HEADLINE_PAUSE)},
                         out};
};
std::unique_ptr<HeadlineMatch> TenDevicesInTheMatch(benchmark::State& state) {
    auto match = std::make_unique<HeadlineMatch>();
    if (match->session.PlayUntilAllSpawned(180.0)) return match;
    state.SkipWithError("the ten devices did not all get into the match");
    return nullptr;
}

void BM_TenDeviceMatchRunGameAndPause(benchmark::State& state) {
    for (auto _ : state) {
        // Timed: from the moment all ten are in, a game's and a pause's length of play: the rest of that
        // game, its pause and the next game's start. (A fresh second game would be lighter: the rifles spent
        // in the first are never refilled.)
        const std::unique_ptr<HeadlineMatch> match = TenDevicesInTheMatch(state);
        if (!match) return;
        MatchSession& session = match->session;
        const double from = session.Now();
        const long long framesBefore = session.DeviceFrames();
        const auto start = std::chrono::steady_clock::now();
        session.PlayUntil(from + HEADLINE_GAME + HEADLINE_PAUSE);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        ReportPace(state, session.Now() - from, wall, session.DeviceFrames() - framesBefore);
        // 1 when the run passed its own checks (run zelmo --match --players 10 to see what failed).
        state.counters["agreed"] = session.Finish() == 0 ? 1.0 : 0.0;
    }
}
BENCHMARK(BM_TenDeviceMatchRunGameAndPause)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Memory over a long match: the ten devices play an hour of simulated games and pauses once all are in,
// sampled every ten minutes. Reported at 10 and at 60 minutes: the process's heap in use (what the allocator
// has handed out and not had back), and what the run keeps that could grow with its length, the log
// histories of the devices and the services and the messages the room service holds; beside them, the lines
// written in the hour. The floor is the heap in use once all ten are in. Flat: the 60-minute figures are the
// 10-minute ones, within a game's worth of churn.
double HeapInUseMegabytes() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void BM_TenDeviceMatchMemoryOverAnHour(benchmark::State& state) {
    constexpr double HOUR = 3600.0;
    constexpr double SAMPLE = 600.0;
    for (auto _ : state) {
        const std::unique_ptr<HeadlineMatch> match = TenDevicesInTheMatch(state);
        if (!match) return;
        MatchSession& session = match->session;
        const double from = session.Now();
        const uint64_t writtenBefore = session.Held().linesWritten;
        state.counters["heap_MB_floor"] = HeapInUseMegabytes();
        double peakLogBytes = 0.0;
        const auto start = std::chrono::steady_clock::now();
        for (double at = SAMPLE; at <= HOUR + 1e-9; at += SAMPLE) {
            session.PlayUntil(from + at);
            const MatchSession::Footprint held = session.Held();
            peakLogBytes = std::max(peakLogBytes, static_cast<double>(held.logBytes));
            if (at == SAMPLE || at + SAMPLE > HOUR + 1e-9) {
                const std::string when = at == SAMPLE ? "_10min" : "_60min";
                state.counters["heap_MB" + when] = HeapInUseMegabytes();
                state.counters["log_KB" + when] = static_cast<double>(held.logBytes) / 1024.0;
                state.counters["log_lines" + when] = static_cast<double>(held.logLines);
                state.counters["room_service_KB" + when] =
                    static_cast<double>(held.roomServiceBytes) / 1024.0;
            }
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["log_KB_peak"] = peakLogBytes / 1024.0;
        state.counters["lines_written"] = static_cast<double>(session.Held().linesWritten - writtenBefore);
        state.counters["agreed"] = session.Finish() == 0 ? 1.0 : 0.0;
    }
}
BENCHMARK(BM_TenDeviceMatchMemoryOverAnHour)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
