/*
 * Turns one device's match state into printed lines by polling it once per frame and comparing it
 * with what was seen the frame before. AfterFrame drives everything: it binds the on-screen texts,
 * handles a phase change, then lets each watcher compare current values with its remembered ones
 * and print the difference. HUD messages are the exception, arriving through an event handler
 * registered in the constructor. Singletons and the world are looked up on each call, so the right
 * device must be current whenever these methods run. Ended games are also stored as GameEnd
 * records that can be compared between devices.
 */
#include "app/match_player_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/info_text.h"
#include "match/hx_dm_demo_score_board.h"
#include "match/hx_dm_player_stats.h"
#include "match/hx_dm_team_manager.h"
#include "match/hx_mp_clock.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_master.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_player_spawner.h"
#include "match/hx_mp_team_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/ui/widgets.h"
#include "shell/score_manager.h"

namespace {

// The sides as the bonus and the scoreboard name them: team 2 is ALPHA, team 1 is BRAVO.
constexpr const char* TEAM_A = "ALPHA";
constexpr const char* TEAM_B = "BRAVO";

// Team 2 gives "ALPHA (name)" and team 1 "BRAVO (name)"; another team gives its bare name, or
// "team 3" for a team 3 with an empty name.
std::string SideName(int team) {
    const std::string name = hx_MPTeamManager::GetTeamName(team);
    if (team == 2) return std::string(TEAM_A) + " (" + name + ")";
    if (team == 1) return std::string(TEAM_B) + " (" + name + ")";
    return name.empty() ? "team " + std::to_string(team) : name;
}

// A negative number brings its own minus from to_string, so only the plus is added; zero becomes
// "+0".
std::string Signed(int value) {
    return (value >= 0 ? "+" : "") + std::to_string(value);
}

}  // namespace

// Summed from the players' own rows, independently of the team totals; no rows give 0.
int MatchPlayerView::GameEnd::PlayerKills() const {
    int kills = 0;
    for (const BoardRow& row : rows) kills += row.kills;
    return kills;
}

// The handler captures this, so the view must stay at one address while it is registered. hudText
// is the last member declared, hence the first destroyed, while the members the handler uses still
// exist.
MatchPlayerView::MatchPlayerView(Printer printer)
    : print(std::move(printer)),
      hudText(hx_Events::HUD_TEXT.Register(
          [this](Ref<Transform> recipient, std::string text) { OnHUDText(recipient, std::move(text)); })) {}

// Runs every frame because the objects appear at different times: the board is looked for until
// found, apart from the other four texts.
void MatchPlayerView::FindTexts() {
    if (!board) {
        // The board is the level's: found once the level is in.
        board = Ref<hx_DMDemoScoreBoard>(World::Current().FindObjectOfType<hx_DMDemoScoreBoard>());
        if (board) {
            resultTitle.text = board->infoTitleText;
            result.text = board->infoText;
        }
    }
    // These four are bound together in one go; if either the master or the spawner is still
    // missing, nothing is bound and the next frame tries again.
    if (textsFound) return;
    const hx_MPMaster* master = hx_MPMaster::Instance();
    const hx_MPPlayerSpawner* spawner = hx_MPPlayerSpawner::Instance();
    if (master == nullptr || spawner == nullptr) return;
    welcomeTitle.text = spawner->infoTitleText;
    welcome.text = spawner->infoText;
    join.text = spawner->killerTextInfo;
    kill.text = master->killerInfoText;
    textsFound = true;
}

// An unbound text counts as empty. Going blank returns nothing but is remembered, so the same
// words shown again after a blank are reported again, while identical words set twice without a
// blank between are reported once.
std::string MatchPlayerView::Changed(Watched& watched) {
    const std::string now = watched.text ? watched.text->text : std::string();
    if (now == watched.shown) return {};
    watched.shown = now;
    return now;
}

void MatchPlayerView::AfterFrame() {
    FindTexts();
    const int now = static_cast<int>(hx_MPMaster::Phase());
    const bool playing = hx_MPMaster::Phase() == hx_MPMaster::GamePhase::Playing;
    const bool paused = hx_MPMaster::Phase() == hx_MPMaster::GamePhase::BetweenGames;
    // phase starts at -1, so the first look always counts as a change: a device that arrives
    // mid-game prints a start, but one that arrives during a pause records no end, since it never
    // saw Playing.
    if (now != phase) {
        const bool ended = phase == static_cast<int>(hx_MPMaster::GamePhase::Playing) && paused;
        phase = now;
        // Must happen before WatchClock runs below, which takes a negative value as the sign to
        // print the first reading of a game.
        shownClock = -1;
        if (ended) {
            // Entries are only ever appended; the match run finds a game's record by its index in
            // this list.
            ends.push_back(ReadGameEnd());
            const GameEnd& end = ends.back();
            print("the game ends: " + std::string(TEAM_A) + " " + std::to_string(end.teamAKills) + " : " +
                  std::to_string(end.teamBKills) + " " + TEAM_B + ", " +
                  (end.winner == "draw" ? std::string("a draw") : end.winner + " wins"));
        } else if (playing) {
            print("a game starts");
        }
    }
    WatchBanners();
    WatchClock(playing);
    WatchBoard();
    WatchOwnPlayer();
    WatchProgress(paused);
    WatchToast();
}

// Prints on the step from hidden to shown, so a toast that stays up for many frames gives one
// line.
void MatchPlayerView::WatchToast() {
    const InfoText* toast = InfoText::Instance.Get();
    const bool shown = toast != nullptr && toast->textLabel && toast->textLabel->IsEnabled();
    if (shown && !toastShown && !toast->textLabel->text.empty()) print("toast: " + toast->textLabel->text);
    toastShown = shown;
}

void MatchPlayerView::WatchBanners() {
    // The welcome banner is a title over a text; both change together, the text last.
    Changed(welcomeTitle);
    if (const std::string text = Changed(welcome); !text.empty())
        print("banner: " + welcomeTitle.shown + " " + text);
    if (const std::string text = Changed(join); !text.empty()) print("banner: " + text);
    if (const std::string text = Changed(kill); !text.empty()) print("kill feed: " + text);
    // Called for its side effect: it stores the title in shown, which the result line below
    // prints, so it has to come first.
    Changed(resultTitle);
    if (const std::string text = Changed(result); !text.empty())
        print("result: " + resultTitle.shown + ": " + text);
}

// The window counts as shown only if its parents are active too. PrintBoard dereferences board
// without a check and relies on the one made here.
void MatchPlayerView::WatchBoard() {
    const bool shown = board && board->EndGameWindow && board->EndGameWindow->ActiveInHierarchy();
    if (shown && !boardShown) PrintBoard();
    boardShown = shown;
}

void MatchPlayerView::WatchClock(bool playing) {
    if (!playing) return;
    // Rounding up makes 239.4 s read as 240, which prints as a whole minute; the following frames
    // still round to 240 and stop at the comparison with shownClock.
    const int left = static_cast<int>(std::ceil(hx_MPClock::TimeLeft()));
    if (left <= 0 || left == shownClock) return;
    // The first reading of a game, then each whole minute.
    const bool first = shownClock < 0;
    shownClock = left;
    if (first || left % 60 == 0)
        print("clock " + hx_DMDemoScoreBoard::GetFormattedTime(static_cast<float>(left)));
}

// Without an own player the remembered values stay as they were, so the next look compares with
// the last one that succeeded. The first look only records.
void MatchPlayerView::WatchOwnPlayer() {
    const hx_MPNetworkPlayer* own = hx_MPLocalPlayer::Instance();
    if (own == nullptr) return;
    const float health = own->Health();
    const bool alive = health > 0.0f;
    const Vector3 at = own->Position();
    const Vector3 moved = at - ownPosition;
    // No walk covers this in a frame: the player was put somewhere, as a respawn does (a new game's too).
    const bool placed = moved.x * moved.x + moved.z * moved.z > RESPAWN_JUMP * RESPAWN_JUMP;
    if (ownSeen && ownAlive && !alive) {
        print("dies");
    } else if (ownSeen && alive && (!ownAlive || placed)) {
        char where[64];
        std::snprintf(where, sizeof(where), "respawns at (%.1f, %.1f)", at.x, at.z);
        print(where);
    } else if (ownSeen && alive && health > ownHealth) {
        print("heals to " + std::to_string(static_cast<int>(std::lround(health))));
    }
    ownSeen = true;
    ownAlive = alive;
    ownHealth = health;
    ownPosition = at;
}

std::string MatchPlayerView::Progress() const {
    const ScoreManager* score = ScoreManager::InstanceSM.Get();
    if (score == nullptr) return "no score manager";
    return "XP " + std::to_string(score->GetHighScore()) + ", coins " + std::to_string(score->GetCoinScore());
}

// The first reading is only a baseline, so XP and coins already held are not printed as paid.
// Afterwards 400 to 450 XP and 100 to 110 coins gives "paid: +50 XP, +10 coins (XP 450, coins
// 110)"; the same change seen between games is labelled a bonus.
void MatchPlayerView::WatchProgress(bool paused) {
    const ScoreManager* score = ScoreManager::InstanceSM.Get();
    if (score == nullptr) return;
    const int nowXp = score->GetHighScore();
    const int nowCoins = score->GetCoinScore();
    if (progressSeen && (nowXp != xp || nowCoins != coins)) {
        print(std::string(paused ? "bonus paid: " : "paid: ") + Signed(nowXp - xp) + " XP, " +
              Signed(nowCoins - coins) + " coins (" + Progress() + ")");
    }
    progressSeen = true;
    xp = nowXp;
    coins = nowCoins;
}

// Without a team manager the totals stay 0 and the winner "none"; the rows are gathered either
// way.
MatchPlayerView::GameEnd MatchPlayerView::ReadGameEnd() {
    GameEnd end;
    end.winner = "none";
    if (hx_MPTeamManager* teams = hx_MPTeamManager::Instance()) {
        // The totals as the board shows them at the pause: it refreshes them from the players' stats too.
        teams->RefreshTeams();
        end.teamAKills = teams->teamA;
        end.teamBKills = teams->teamB;
        end.winner = teams->teamAwon && teams->teamBwon ? "draw"
                     : teams->teamAwon                  ? TEAM_A
                     : teams->teamBwon                  ? TEAM_B
                                                        : "none";
    }
    for (const hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
        if (player == nullptr) continue;
        BoardRow row{hx_MPNetworkPlayer::GetName(player->ID()), player->TeamNumber, 0, 0};
        // Stats that are null or of another type fail the cast, and the row keeps 0 kills and 0
        // deaths.
        if (const auto* stats = dynamic_cast<const hx_DMPlayerStats*>(player->Stats())) {
            row.kills = stats->Kills;
            row.deaths = stats->Deaths;
        }
        end.rows.push_back(row);
    }
    // Team 2 comes before team 1, then names ascend. GameEnd equality compares rows position by
    // position, so a fixed order is needed for devices whose player lists are ordered differently
    // to match.
    std::stable_sort(end.rows.begin(), end.rows.end(), [](const BoardRow& a, const BoardRow& b) {
        return a.team != b.team ? a.team > b.team : a.name < b.name;
    });
    return end;
}

// Each player reads kills/deaths, as in "ALPHA 3 : 1 BRAVO, winner ALPHA; Ana 3/1; Ben 1/3".
std::string MatchPlayerView::Describe(const GameEnd& end) {
    std::string text = std::string(TEAM_A) + " " + std::to_string(end.teamAKills) + " : " +
                       std::to_string(end.teamBKills) + " " + TEAM_B + ", winner " + end.winner;
    for (const BoardRow& row : end.rows)
        text += "; " + row.name + " " + std::to_string(row.kills) + "/" + std::to_string(row.deaths);
    return text;
}

void MatchPlayerView::PrintBoard() {
    // Reads a cell by its child's name; a missing child or one without a Text gives an empty
    // string, which in the first column marks the row as blank.
    const auto cell = [](const GameObject& row, const char* name) {
        const Transform* child = row.GetTransform().Find(name);
        const Text* text = child != nullptr ? child->GetGameObject().GetComponent<Text>() : nullptr;
        return text != nullptr ? text->text : std::string();
    };
    print("scoreboard:");
    // The pairs hold pointers to the board's row lists, so the lists are not copied.
    for (const auto& [side, rows] : {std::pair{SideName(hx_DMTeamManager::TEAM_A), &board->teamAPlayers},
                                     std::pair{SideName(hx_DMTeamManager::TEAM_B), &board->teamBPlayers}}) {
        print("  " + side);
        for (const Ref<GameObject>& row : *rows) {
            if (!row || cell(*row, hx_DMDemoScoreBoard::ROW_TEXTS[0]).empty()) continue;  // a blank row
            char line[128];
            // Names are padded to 8 characters but not cut at 8; snprintf bounds the whole line to
            // the buffer.
            std::snprintf(line, sizeof(line), "    %-8s kills %3s  deaths %3s  total %3s",
                          cell(*row, hx_DMDemoScoreBoard::ROW_TEXTS[0]).c_str(),
                          cell(*row, hx_DMDemoScoreBoard::ROW_TEXTS[1]).c_str(),
                          cell(*row, hx_DMDemoScoreBoard::ROW_TEXTS[2]).c_str(),
                          cell(*row, hx_DMDemoScoreBoard::ROW_TEXTS[3]).c_str());
            print(line);
        }
    }
}

void MatchPlayerView::OnHUDText(Ref<Transform> recipient, std::string text) {
    const hx_MPNetworkPlayer* own = hx_MPLocalPlayer::Instance();
    // Compares hierarchy roots by address, so a message sent to any part of the own player's
    // object tree is accepted and one for another player is dropped.
    if (!recipient || own == nullptr ||
        &hx_Hierarchy::Root(*recipient) != &hx_Hierarchy::Root(const_cast<Transform&>(own->GetTransform())))
        return;
    print("hud: " + text);
}
