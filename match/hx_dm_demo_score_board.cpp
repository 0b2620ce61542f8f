/*
 * Update drives the score board: it keeps the HUD clock, fills the board's texts for the master's
 * current phase and has the end-of-game bonus paid. Two device-wide switches say whether the board
 * shows and whether the end window is held hidden; the statistics button sets both. Two guards on
 * each board stop Update from repeating work every frame: opening the board re-arms the row
 * filling, and ClearGuards re-arms both the filling and the bonus.
 */
#include "match/hx_dm_demo_score_board.h"

#include <algorithm>
#include <cmath>

#include "match/hx_dm_player_stats.h"
#include "match/hx_dm_team_manager.h"
#include "match/hx_mp_clock.h"
#include "match/hx_mp_master.h"
#include "match/hx_mp_network_player.h"
#include "match/show_statistics_event.h"
#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_instance.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_simple_crosshair.h"
#include "platform/fps/hx_simple_hud.h"
#include "platform/room/room_client.h"
#include "platform/ui/widgets.h"
#include "shell/score_manager.h"

// FillRow pairs these cells by position with the name, kills, deaths and score that FillInResults
// collects, so a change of count or order needs a change there too.
static_assert(std::size(hx_DMDemoScoreBoard::ROW_TEXTS) == 4);

namespace {

// Held per device rather than per board, so the static setters work without a board at hand.
struct BoardStatics {
    bool showScore = false;
    bool hideEndScore = false;
};
DeviceLocal<BoardStatics> statics;
DeviceInstance<hx_SimpleHUD> hudInstance;
DeviceInstance<hx_SimpleCrosshair> crosshairInstance;

// Longer times (and infinity) show as this, so the truncation to whole seconds stays defined.
constexpr double LONGEST_SHOWN_SECONDS = 1e9;
constexpr float NEW_ROW_STEP = -40.0f;  // down from a lone row

Text* TextIn(const Ref<GameObject>& holder) {
    return holder ? holder->GetComponentInChildren<Text>(true) : nullptr;
}

void SetText(Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

Text* RowText(GameObject& row, const char* name) {
    Transform* child = row.GetTransform().Find(name);
    return child != nullptr ? child->GetGameObject().GetComponent<Text>() : nullptr;
}

// Writes every cell, blanking those without a value: a player without deathmatch stats shows a
// name only, and an empty list clears the row.
void FillRow(GameObject& row, const std::vector<std::string>& values) {
    for (size_t i = 0; i < std::size(hx_DMDemoScoreBoard::ROW_TEXTS); ++i)
        SetText(RowText(row, hx_DMDemoScoreBoard::ROW_TEXTS[i]), i < values.size() ? values[i] : "");
}

std::string TwoDigits(long long value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Finds the player whose ID is this device's actor number; null outside a room or before that
// player is registered.
hx_MPNetworkPlayer* LocalPlayer() {
    const RoomClient* client = RoomClient::Current();
    if (client == nullptr || !client->InRoom()) return nullptr;
    for (hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
        if (player->ID() == client->LocalActor()) return player;
    }
    return nullptr;
}

}  // namespace

bool hx_DMDemoScoreBoard::ShowScore() {
    return statics->showScore;
}

// The crosshair and HUD are switched opposite to the board, so closing it brings them back.
void hx_DMDemoScoreBoard::SetShowScore(bool on) {
    statics->showScore = on;
    if (hx_SimpleCrosshair* shown = crosshairInstance.OrFound()) shown->SetEnabled(!on);
    if (hx_SimpleHUD* shown = hudInstance.OrFound()) shown->ShowHUD = !on;
}

bool hx_DMDemoScoreBoard::HideEndScore() {
    return statics->hideEndScore;
}

void hx_DMDemoScoreBoard::SetHideEndScore(bool on) {
    statics->hideEndScore = on;
}

// Needed between games: opening the board does not re-arm resultShown, so a board that has handled
// one game's bonus would skip the next one's.
void hx_DMDemoScoreBoard::ClearGuards() {
    World* world = DeviceContext::CurrentWorld();
    if (world == nullptr) return;
    for (hx_DMDemoScoreBoard* board : world->FindObjectsOfType<hx_DMDemoScoreBoard>(true)) {
        board->resultShown = false;
        board->fillInResultsShown = false;
    }
}

// No value means a player of neither team, who is shown nothing; a bonus of zero still carries a
// message. With ALPHA winning 5 to 3, an ALPHA player gets the win score and coins, a BRAVO player
// the loss score alone, and both read that ALPHA won. At 0 to 0 nobody is paid.
std::optional<hx_DMDemoScoreBoard::Bonus> hx_DMDemoScoreBoard::DecideBonus(int localTeam, int teamA,
                                                                           int teamB, bool teamAwon,
                                                                           bool teamBwon) {
    struct Side {
        const char* name;
        int total;
        bool won;
    };
    const Side alpha{"ALPHA", teamA, teamAwon};
    const Side bravo{"BRAVO", teamB, teamBwon};
    if (localTeam != hx_DMTeamManager::TEAM_B && localTeam != hx_DMTeamManager::TEAM_A) return std::nullopt;
    const Side& own = localTeam == hx_DMTeamManager::TEAM_B ? bravo : alpha;
    const Side& other = localTeam == hx_DMTeamManager::TEAM_B ? alpha : bravo;
    // A game counts only when its winners scored a kill. Equal totals set both flags, so a draw with kills
    // pays both teams the win.
    if (own.won) {
        if (own.total <= 0) return Bonus{NO_BONUS};
        return Bonus{std::string(own.name) + " TEAM WON! YOUR BONUS IS " + std::to_string(WIN_SCORE) +
                         " XP + " + std::to_string(WIN_COINS) + " C",
                     WIN_SCORE, WIN_COINS};
    }
    // Only the own side's flag is read: if it is not set, the other side counts as the winner.
    if (other.total <= 0) return Bonus{NO_BONUS};
    return Bonus{std::string(other.name) + " TEAM WON! YOUR BONUS IS " + std::to_string(LOSS_SCORE) + " XP",
                 LOSS_SCORE, 0};
}

// Leading parts are left out while they are zero: 45 s reads 45, 65 s reads 01:05. Fractions are
// dropped, and NaN and negative times read 00.
std::string hx_DMDemoScoreBoard::GetFormattedTime(float seconds) {
    const double shown = std::isnan(seconds) ? 0.0 : std::clamp<double>(seconds, 0.0, LONGEST_SHOWN_SECONDS);
    const auto s = static_cast<long long>(shown);
    const long long hours = s / 3600;
    const long long rest = s % 3600;
    std::string formatted;
    if (hours > 0) {
        // With hours the minutes always show, so 3605 s reads 1:00:05.
        formatted = std::to_string(hours) + ":" + TwoDigits(rest / 60) + ":";
    } else if (rest >= 60) {
        formatted = TwoDigits(rest / 60) + ":";
    }
    return formatted + TwoDigits(s % 60);
}

void hx_DMDemoScoreBoard::Start() {
    statisticsButton =
        ShowStatisticsEvent::OnShowStatistics.Register(this, &hx_DMDemoScoreBoard::OnStatisticButtonPressed);
}

void hx_DMDemoScoreBoard::Update() {
    ScoreManager* scores = ScoreManager::InstanceSM.Get();
    // Must come before the clock is written, which would otherwise go through a dead reference;
    // with the mark cleared, the branch below can pick up a new clock in the same frame.
    if (hudScoreTextSet && !timeText) hudScoreTextSet = false;  // the score manager's clock went with it
    if (hudScoreTextSet) {
        timeText->text = GetFormattedTime(hx_MPClock::TimeLeft());
    } else if (scores != nullptr && scores->timeText) {
        timeText = scores->timeText;
        hudScoreTextSet = true;  // the clock shows from the next frame on
    }

    // The bonus depends on this too: if a game ends with the board closed, it is handled on the
    // first frame the board shows between games.
    if (ShowScore()) {
        switch (hx_MPMaster::Phase()) {
            case hx_MPMaster::GamePhase::Playing:
                // Called each frame, but the guard lets it through once per opening, so the rows
                // are a snapshot while the time left keeps running.
                FillInResults();
                SetText(TextIn(gameOverText), CURRENT_SCOREBOARD);
                SetText(TextIn(timeLeftText), "Time Left: " + GetFormattedTime(hx_MPClock::TimeLeft()));
                break;
            case hx_MPMaster::GamePhase::BetweenGames:
                SetText(TextIn(gameOverText), GAME_OVER);
                SetText(TextIn(timeLeftText), "Next game in: " + GetFormattedTime(hx_MPClock::TimeLeft()));
                // The HUD clock stays empty while the board shows.
                if (scores != nullptr) SetText(scores->timeText.Get(), "");
                if (!resultShown) {
                    // Set before paying, so a payment that returns early is not tried, and its
                    // warning not logged, on every frame.
                    resultShown = true;
                    PayEndOfGameBonus();
                }
                break;
            case hx_MPMaster::GamePhase::NotStarted:
            case hx_MPMaster::GamePhase::COUNT:
                break;
        }
    }
    // Runs whether or not the board shows, so while the switch is on it hides the window again
    // even after EndResultInfo has opened it.
    if (HideEndScore()) SetShown(EndGameWindow, false);
}

void hx_DMDemoScoreBoard::PayEndOfGameBonus() {
    auto* teams = dynamic_cast<hx_DMTeamManager*>(hx_MPTeamManager::Instance());
    if (teams == nullptr) {
        Debug::LogWarning("hx_DMDemoScoreBoard: no deathmatch team manager; no end-of-game bonus.");
        return;
    }
    const hx_MPNetworkPlayer* local = LocalPlayer();
    if (local == nullptr) return;  // nobody of ours played this game
    // Refreshed first, as the totals and winner flags are read from the manager right below.
    teams->RefreshTeams();
    const std::optional<Bonus> bonus =
        DecideBonus(local->TeamNumber, teams->teamA, teams->teamB, teams->teamAwon, teams->teamBwon);
    if (!bonus) return;
    ShowEndResultInfo(GAME_OVER, bonus->message);
    // A game without a bonus still shows its message, but needs no score manager.
    if (bonus->score == 0 && bonus->coins == 0) return;
    ScoreManager* scores = ScoreManager::InstanceSM.Get();
    if (scores == nullptr) {
        Debug::LogWarning("hx_DMDemoScoreBoard: no score manager; the end-of-game bonus is not paid.");
        return;
    }
    // Paid at once, not after the message.
    scores->addScore(bonus->score);
    if (bonus->coins != 0) scores->addCoins(bonus->coins);
}

void hx_DMDemoScoreBoard::ShowEndResultInfo(const std::string& title, const std::string& info) {
    // A message still running is stopped, or its end would close the window and blank the new text
    // too early. Zero stands for none running.
    if (resultInfo != 0) StopCoroutine(resultInfo);
    resultInfo = StartCoroutine(EndResultInfo(title, info));
}

// Takes the strings by value, because the coroutine can outlive the call and references to the
// caller's strings could then dangle.
Routine hx_DMDemoScoreBoard::EndResultInfo(std::string title, std::string info) {
    SetShown(infoWindow, true);
    SetText(infoTitleText.Get(), title);
    SetText(infoText.Get(), info);
    co_await Wait(RESULT_INFO_SECONDS);
    // Fills the rows before their window opens; if the guard is already set they stay as last
    // filled.
    FillInResults();
    SetShown(EndGameWindow, true);
    SetShown(infoWindow, false);
    SetText(infoTitleText.Get(), "");
    SetText(infoText.Get(), "");
    resultInfo = 0;
}

void hx_DMDemoScoreBoard::OnStatisticButtonPressed(bool pressed) {
    SetShown(EndGameWindow, pressed);
    SetShowScore(pressed);
    // Without this, Update would hide the window just opened.
    SetHideEndScore(false);
    if (pressed) fillInResultsShown = false;
}

// Follows the last row that still exists and continues the spacing of the final two: rows at -80
// and -120 give a step of -40 and a new row at -160. If the slot before it is empty or missing,
// the default step serves. Returns null when no row is left to copy.
GameObject* hx_DMDemoScoreBoard::AddRow(std::vector<Ref<GameObject>>& rows) {
    auto last =
        std::find_if(rows.rbegin(), rows.rend(), [](const Ref<GameObject>& row) { return bool(row); });
    if (last == rows.rend()) {
        Debug::LogWarning("hx_DMDemoScoreBoard: a team has more players than rows, and no row to follow.");
        return nullptr;
    }
    const Transform& model = (*last)->GetTransform();
    Vector3 step(0.0f, NEW_ROW_STEP, 0.0f);
    if (auto before = std::next(last); before != rows.rend() && *before)
        step = model.localPosition.Value() - (*before)->GetTransform().localPosition.Value();
    World& world = GetGameObject().OwnerWorld();
    Ref<GameObject> row = world.CreateObject("Row" + std::to_string(rows.size() + 1), model.Parent());
    row->GetTransform().localPosition = model.localPosition.Value() + step;
    for (const char* cellName : ROW_TEXTS) {
        Ref<GameObject> cell = world.CreateObject(cellName, &row->GetTransform());
        Text* text = cell->AddComponent<Text>();
        // A cell the model row lacks is still created, with the default place and look, so FillRow
        // finds all of them.
        if (const Text* like = RowText(**last, cellName)) {
            cell->GetTransform().localPosition = like->GetTransform().localPosition.Value();
            text->fontSize = like->fontSize;
            text->color = like->color;
        }
    }
    // Comes after the last use of the iterator, which growing the vector can invalidate.
    rows.push_back(row);
    return row.Get();
}

void hx_DMDemoScoreBoard::FillInResults() {
    if (fillInResultsShown) return;
    fillInResultsShown = true;
    if (hx_MPTeamManager* teams = hx_MPTeamManager::Instance()) teams->RefreshTeams();
    size_t filledA = 0;
    size_t filledB = 0;
    for (hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
        // Anyone not in team B is listed with team A, including a player without a team.
        const bool bravo = player->TeamNumber == hx_DMTeamManager::TEAM_B;
        std::vector<Ref<GameObject>>& rows = bravo ? teamBPlayers : teamAPlayers;
        size_t& next = bravo ? filledB : filledA;
        while (next < rows.size() && !rows[next]) ++next;  // a row that went is passed over
        GameObject* row = next < rows.size() ? rows[next].Get() : AddRow(rows);
        // A player who gets no row is left out; the others are still listed.
        if (row == nullptr) continue;
        // Counts slots, not players: with a row, a lost row and a row, two players bring it to 3,
        // and clearing starts there.
        ++next;
        std::vector<std::string> values{hx_MPNetworkPlayer::GetName(player->ID())};
        if (const auto* stats = dynamic_cast<const hx_DMPlayerStats*>(player->Stats()))
            values.insert(values.end(), {std::to_string(stats->Kills), std::to_string(stats->Deaths),
                                         std::to_string(stats->Score)});
        FillRow(*row, values);
    }
    // Blanks the rows after the last one used, so players who have left or changed team do not
    // linger from an earlier filling.
    for (auto [rows, filled] : {std::pair{&teamAPlayers, filledA}, std::pair{&teamBPlayers, filledB}}) {
        for (size_t i = filled; i < rows->size(); ++i) {
            if ((*rows)[i]) FillRow(*(*rows)[i], {});
        }
    }
}
