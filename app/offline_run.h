#pragma once
// The offline run: one device starts as a player's would (splash, sign-in, the first-time loading screen,
// the menu), presses "SinglePlayer" and the level's row on the map chooser, and plays the level with a
// seeded driver (app/offline_driver.h) until a team reaches 50 and the finish screen shows. A few seconds
// after the game stops it takes the finish screen's way back to the menu. A shooting-range level is
// reached through the map chooser's way to the range chooser and its button there (a locked one opens
// nothing); the range has no finish: once every sliding target went down and the crates are broken (or
// its practice time is up) the driver takes the range's way back to the chooser. Everything the player sees
// is printed: the screens and presses (app/player_view.h), the menus' values (app/menu_values_view.h) and the
// level's scores, kills, deaths, coins, XP, crates, the helicopter flight and the finish screen
// (app/offline_view.h); at the end the XP and coins stored in the profile, read back through the store.
//   OfflineRunOptions options{.level = "SPMap1U"};
//   return RunOffline(options, std::cout);

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

struct OfflineRunOptions {
    static constexpr double DEFAULT_SECONDS = 300.0;    // a level played to 50 and the way back, with room
    static constexpr double FINISH_READ_SECONDS = 4.0;  // the finish screen is read this long before the
                                                        // press back to the menu

    static constexpr double RANGE_PRACTICE_SECONDS = 60.0;  // longest in the range before it leaves
    static constexpr double MENU_SECONDS = 3.0;             // the run goes on this long once back at the menu

    std::string level;
    unsigned seed = 1;
    double seconds = DEFAULT_SECONDS;  // simulated
    std::filesystem::path profileDir;  // empty: a fresh profile for this run only
};

// The levels the run can play, in the order `--help` lists them.
std::vector<std::string> OfflineLevels();
// The same as one line: "SPMap1U, SPMap2U, ...".
std::string OfflineLevelNames();

// 0 when the level finished and the menu came back after it (for a range: it came back to its chooser) and
// the stored XP and coins are what the level last showed; 1 otherwise (a line says why), and for a level
// name it does not know.
int RunOffline(const OfflineRunOptions& options, std::ostream& out);
