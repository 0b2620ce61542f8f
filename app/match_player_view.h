#pragma once
// What one device's player sees of the match, as printed lines: the welcome and team banners and the join
// banners of newcomers, the kill feed, the match clock at the start of a game and at each whole minute
// left, the result and the results board when a game ends, the XP and coins paid (a kill's reward, the bonus
// of a pause), the HUD's pickup messages and the pickup toast, and the player's own deaths, respawns and
// heals. It also keeps what the device showed at the end of each game, for the run to compare across devices.
//   MatchPlayerView view([&](const std::string& line) { Print(i, line); });
//   view.AfterFrame();   // each frame, with the device current, once it is in the match

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/subscription.h"
#include "platform/engine/transform.h"

class hx_DMDemoScoreBoard;
class hx_MPNetworkPlayer;
class Text;

class MatchPlayerView {
public:
    using Printer = std::function<void(const std::string&)>;
    static constexpr float RESPAWN_JUMP = 2.0f;  // metres the own player moves in a frame when it is put down

    // One player's line of the scoreboard.
    struct BoardRow {
        std::string name;
        int team = 0;
        int kills = 0;
        int deaths = 0;
        bool operator==(const BoardRow&) const = default;
    };
    // What the device showed as a game ended.
    struct GameEnd {
        int teamAKills = 0;  // the team manager's totals: team 2 ("ALPHA") and team 1 ("BRAVO")
        int teamBKills = 0;
        std::string winner;          // "ALPHA", "BRAVO", "draw" (both won) or "none"
        std::vector<BoardRow> rows;  // by team, then by actor number
        int PlayerKills() const;
        bool operator==(const GameEnd&) const = default;
    };

    // Registers for the HUD messages of the current device.
    explicit MatchPlayerView(Printer print);

    // Call after each frame of the device, with it current, once its match objects exist.
    void AfterFrame();
    // The device's own player's XP and coins as its score manager holds them: "XP 400, coins 100".
    std::string Progress() const;

    // The games the device saw end, in order.
    const std::vector<GameEnd>& GameEnds() const { return ends; }
    static std::string Describe(const GameEnd& end);

private:
    // A text on screen: printed whenever it changes to something shown.
    struct Watched {
        Ref<Text> text;
        std::string shown;
    };
    void FindTexts();
    // The new text when it changed to something shown, else empty.
    static std::string Changed(Watched& watched);
    void WatchBanners();
    void WatchClock(bool playing);
    void WatchOwnPlayer();
    void WatchProgress(bool paused);
    void WatchBoard();
    void WatchToast();
    GameEnd ReadGameEnd();
    // The rows of the results board as it shows them.
    void PrintBoard();
    void OnHUDText(Ref<Transform> recipient, std::string text);

    Printer print;
    Watched welcomeTitle, welcome, join, kill, resultTitle, result;
    Ref<hx_DMDemoScoreBoard> board;
    bool boardShown = false;
    bool toastShown = false;
    bool textsFound = false;
    int phase = -1;        // as last seen
    int shownClock = -1;   // the whole seconds last shown by the clock; -1 before a game
    bool ownSeen = false;  // the own player existed at the last look
    bool ownAlive = false;
    float ownHealth = 0.0f;
    Vector3 ownPosition{0.0f};
    int xp = 0;
    int coins = 0;
    bool progressSeen = false;
    std::vector<GameEnd> ends;
    Subscription hudText;
};
