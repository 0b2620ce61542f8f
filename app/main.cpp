// The headless game: runs the main job and prints what the player sees.

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/lobby_run.h"
#include "app/main_job.h"
#include "app/match_run.h"
#include "app/offline_run.h"
#include "app/pack_run.h"

namespace {

// Binds each option to a variable, parses once, then hands over to a single run and returns its
// exit code. When several modes are asked for together, the order of the tests below decides:
// offline, pack, match, lobby, and the main job when none of them was named.
int Run(int argc, char** argv) {
    CLI::App cli{"ZELMO, headless: boots a device to the menu and plays on, printing what the player sees."};
    MainJobOptions options;
    std::vector<std::string> presses;
    bool noAuto = false;
    std::string consent;
    // These two start with a word their IsMember check accepts, so leaving the option out means
    // success. They become booleans after parsing by comparison with that same word, so a word
    // changed here must change in the check and in the comparison too.
    std::string signIn = "succeeds";
    std::string adLoads = "loaded";
    cli.add_option("--profile", options.profileDir,
                   "Profile directory (kept between runs); default: a fresh one");
    cli.add_option("--seconds", options.seconds, "Simulated seconds to run")->check(CLI::PositiveNumber);
    cli.add_option("--press", presses,
                   "Button or toggle of the screen or its dialog to press, by its label; repeat for several, "
                   "in order (each waits for its label; those never pressed are listed at the end)");
    cli.add_flag("--no-auto", noAuto, "Do not press the first button of a dialog left waiting");
    cli.add_option("--back-at", options.player.backAt, "Press the back key at this many seconds");
    // Accepting beforehand and accepting in the dialog are separate paths: this flag makes
    // RunMainJob write the stored preference before the device boots, while the next one is passed
    // on in the player's script and acted on during play.
    cli.add_flag("--accept-terms", options.acceptTerms,
                 "Store the terms as accepted before starting, so the game signs in without the dialog");
    cli.add_flag("--accept-in-dialog", options.player.acceptTermsInDialog,
                 "In the sign-in dialog, tick the terms toggle and press \"Sign in\"");
    cli.add_option("--consent", consent, "Answer the consent question: personalised or non-personalised ads")
        ->check(CLI::IsMember({"personalised", "non-personalised"}));
    cli.add_option("--sign-in", signIn, "What the game-services platform answers to a sign-in")
        ->check(CLI::IsMember({"succeeds", "fails"}));
    cli.add_option("--ad-loads", adLoads, "What the ad service answers to every ad request")
        ->check(CLI::IsMember({"loaded", "failed"}));
    cli.add_option(
        "--time-host", options.timeHost,
        "Network time server to ask at start (host name or IPv4 address); default: none, no query");
    cli.add_option("--time-port", options.timePort, "UDP port of the network time server");
    // Both options decide which server is asked, and RunMainJob overwrites the host and port once
    // its own server is open. Excluding the pair makes the parser reject it instead of silently
    // dropping the host that was typed.
    cli.add_flag("--own-time-server", options.ownTimeServer,
                 "Ask a time server of the run's own on loopback, which tells 2024-05-01 12:00:00 UTC")
        ->excludes("--time-host");
    // The check keeps negative numbers out, so the default of -1 can only mean that the option was
    // not given. Zero is a real request and stores 0 coins.
    cli.add_option("--coins", options.coins, "Store this many coins in the profile before starting")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Random seed of the device");
    cli.add_flag("--gyroscope", options.gyroscope,
                 "The device has a gyroscope (the options can switch gyroscope look on)");
    bool lobby = false;
    LobbyRunOptions lobbyOptions;
    cli.add_flag("--lobby", lobby,
                 "Instead: four devices meet in the online lobby (a locked room, a wrong password, a master "
                 "hand-over, a region change); --seconds and --seed apply");
    // Bound to the lobby's options but shared: the match branch copies the value over, so one
    // option serves both runs.
    cli.add_option("--latency-frames", lobbyOptions.latencyFrames,
                   "Lobby and match runs: one-way latency of the room service")
        ->check(CLI::NonNegativeNumber);
    bool match = false;
    MatchRunOptions matchOptions;
    cli.add_flag("--match", match,
                 "Instead: devices go through the lobby into one room and play team deathmatch games, each "
                 "printing what its player sees; exits non-zero when they disagree on the kill totals, the "
                 "phase or the winner at the end of a game (or on the clock or the players during it), or "
                 "when a game ends with no kill; --seconds (default 320), --seed and --latency-frames apply");
    // The upper bound comes from the match run's own constant, while the "2 to 10" in the help
    // text is typed by hand and has to follow it.
    cli.add_option("--players", matchOptions.players, "Match run: the number of devices (2 to 10; default 6)")
        ->check(CLI::Range(2, MatchRunOptions::MAX_PLAYERS));
    cli.add_option("--game-length", matchOptions.gameLength,
                   "Match run: the master's GameLength, seconds of a game (default 300)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--pause-length", matchOptions.pauseLength,
                   "Match run: the master's PauseLength, seconds between two games (default 20)")
        ->check(CLI::PositiveNumber);
    bool pack = false;
    cli.add_flag("--pack", pack,
                 "Instead: one device plays the weapon pack's level through the touch rig (walks, climbs the "
                 "ladder, picks things up, fights the enemies with every weapon, opens the door, breaks "
                 "crates), printing what the player sees and a line per weapon; exits 1 when a weapon was "
                 "never fired or no enemy died; --seconds (default 220) and --seed apply");
    OfflineRunOptions offlineOptions;
    cli.add_option("--offline", offlineOptions.level,
                   "Instead: one device goes from the start through the menu (SinglePlayer, the map's row) "
                   "into this offline level (a range level through the range chooser), where a driver fights "
                   "the enemy soldiers, takes coins, breaks "
                   "crates and flies the helicopter until a team reaches 50; it then takes the finish "
                   "screen's way back to the menu and prints the XP and coins stored. Exits 1 when the level "
                   "does not finish, the menu does not come back or the stored XP and coins are not what the "
                   "level showed; --seconds (default 300), --seed and --profile apply. Levels: " +
                       OfflineLevelNames());
    // The macro returns from Run by itself on a parse error or a request for help, so nothing
    // below sees half-read options. The parser writes through references, which is why every bound
    // variable is declared before this point and outlives it.
    CLI11_PARSE(cli, argc, argv);
    // The count catches an option given with an empty name: it still goes to the offline run
    // instead of falling through to the main job.
    if (!offlineOptions.level.empty() || cli.count("--offline") > 0) {
        offlineOptions.seed = options.seed;
        offlineOptions.profileDir = options.profileDir;
        // options.seconds holds the main job's default of 8 when nothing was typed. Copying it
        // unasked would cut this run to 8 seconds, so each mode takes it only if --seconds was on
        // the command line and otherwise keeps its own default. The seed needs no such test and is
        // copied as it is.
        if (cli.count("--seconds") > 0) offlineOptions.seconds = options.seconds;
        return RunOffline(offlineOptions, std::cout);
    }
    if (pack) {
        PackRunOptions packOptions;
        packOptions.seed = options.seed;
        if (cli.count("--seconds") > 0) packOptions.seconds = options.seconds;
        return RunPack(packOptions, std::cout);
    }
    if (match) {
        matchOptions.seed = options.seed;
        matchOptions.latencyFrames = lobbyOptions.latencyFrames;
        if (cli.count("--seconds") > 0) matchOptions.seconds = options.seconds;
        return RunMatch(matchOptions, std::cout);
    }
    if (lobby) {
        lobbyOptions.seed = options.seed;
        if (cli.count("--seconds") > 0) lobbyOptions.seconds = options.seconds;
        return RunLobby(lobbyOptions, std::cout);
    }
    // From here on only the main job is left, and the settings read as text or in negated form are
    // turned into its fields.
    options.player.presses.assign(presses.begin(), presses.end());
    options.player.autoPress = !noAuto;
    // Assigned only when the question was answered on the command line: "personalised" gives true,
    // "non-personalised" false, and with no option the script's own default stands.
    if (!consent.empty()) options.player.personalisedAds = consent == "personalised";
    options.signInSucceeds = signIn == "succeeds";
    options.adsLoad = adLoads == "loaded";
    return RunMainJob(options, std::cout);
}

}  // namespace

// An exception that leaves a run ends as one line on the error stream and exit code 1, not as an
// abort. The match, pack and offline runs can also exit non-zero for a failed check, so the code
// alone does not tell the two apart, but the line does.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "zelmo: " << error.what() << '\n';
        return 1;
    }
}
