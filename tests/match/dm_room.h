/*
 * Builds parts of a match scene on a chosen device and hands back references to the widgets, so
 * that a test can read what they show. Each builder switches to device i, creates its objects
 * within a construction bracket, links them to the component's fields and returns a small struct.
 * The builders don't use one another's results, so a test can give a device just the parts it
 * needs. The fixture keeps none of these structs; the test has to hold on to them.
 */
#pragma once
// Devices in one room playing the deathmatch: besides the match object, each can get the level's team
// manager ("Red" is team 1, "Blue" team 2) with its total texts, the HUD's score manager with its team and
// clock texts, and the scoreboard with its rows, windows and texts, as the match level holds them.

#include <string>
#include <vector>

#include "match/hx_dm_demo_score_board.h"
#include "match/hx_dm_team_manager.h"
#include "platform/engine/world.h"
#include "platform/ui/widgets.h"
#include "shell/level_ladder.h"
#include "tests/match/match_room.h"

class DMRoomTest : public MatchRoomTest {
protected:
    explicit DMRoomTest(int deviceCount = 3) : MatchRoomTest(deviceCount) {}

    // Without texts both `Text` references stay empty, and so do the manager's two label fields.
    struct Teams {
        Ref<hx_DMTeamManager> manager;
        Ref<Text> teamAText;  // team 2's total
        Ref<Text> teamBText;  // team 1's total
    };
    Teams MakeTeams(int i, bool withTexts = true) {
        return On(i, [&] {
            World& world = World::Current();
            world.BeginConstruction();
            Teams made;
            auto object = GameObject::Create("TeamManager");
            made.manager = object->AddComponent<hx_DMTeamManager>();
            // `AddTeam` takes no number, so the order of the two calls is what makes Red team 1
            // and Blue team 2.
            made.manager->AddTeam("Red", Color{1, 0, 0, 1}, "Soldier");
            made.manager->AddTeam("Blue", Color{0, 0, 1, 1}, "Soldier");
            if (withTexts) {
                // The total texts sit below their objects, as the level's labels do.
                for (auto [name, holder, text] :
                     {std::tuple{"TeamAScore", &made.manager->teamAText, &made.teamAText},
                      std::tuple{"TeamBScore", &made.manager->teamBText, &made.teamBText}}) {
                    // The manager is given the label object, while the test keeps the `Text` on
                    // its "Value" child. The manager must therefore search below the label to
                    // write a total. The loop carries the addresses of both targets, so one body
                    // fills both teams.
                    auto label = world.CreateObject(name, &object->GetTransform());
                    *holder = label;
                    *text = world.CreateObject("Value", &label->GetTransform())->AddComponent<Text>();
                }
            }
            world.EndConstruction();
            return made;
        });
    }

    // The HUD's score manager of an online match, keeping progress, with thresholds far above any bonus so
    // that no level-up coins mix into what a test counts.
    struct Hud {
        Ref<ScoreManager> scores;
        Ref<Text> red, blue, clock;
    };
    Hud MakeHud(int i) {
        return On(i, [&] {
            World& world = World::Current();
            world.BeginConstruction();
            GameObject::Create("TouchRig")->AddComponent<InputRig>();
            auto object = GameObject::Create("ScoreManager");
            Hud made;
            made.scores = object->AddComponent<ScoreManager>();
            // Set within the construction bracket, so the score manager is already in online mode
            // when its first frame runs.
            made.scores->isMultiPlayer = true;
            // Starts at 1 and leaves the entry for level 0 as it was. Level 1 then needs 1,000,000
            // points and level 2 needs 2,000,000.
            for (size_t level = 1; level < LevelLadder::LEVEL_COUNT; ++level)
                made.scores->levelSetPoints[level] = static_cast<int>(level) * 1'000'000;
            auto red = world.CreateObject("TeamRed", &object->GetTransform());
            made.red = red->AddComponent<Text>();
            // Here the `Text` sits on the label object itself, unlike the team manager's totals.
            // The clock field takes the text component, whereas the team fields take the objects.
            made.scores->teamRedScoreText = red;
            auto blue = world.CreateObject("TeamBlue", &object->GetTransform());
            made.blue = blue->AddComponent<Text>();
            made.scores->teamBlueScoreText = blue;
            made.clock = world.CreateObject("Time", &object->GetTransform())->AddComponent<Text>();
            made.scores->timeText = made.clock;
            world.EndConstruction();
            return made;
        });
    }

    struct Board {
        Ref<hx_DMDemoScoreBoard> board;
        Ref<GameObject> endGameWindow, infoWindow;
        Ref<Text> title, timeLine, infoTitle, info;
    };
    Board MakeBoard(int i) {
        return On(i, [&] {
            World& world = World::Current();
            world.BeginConstruction();
            auto hud = GameObject::Create("HUD");
            Board made;
            made.board = hud->AddComponent<hx_DMDemoScoreBoard>();
            auto window = world.CreateObject("EndGameWindow", &hud->GetTransform());
            // Starts closed, so that a test can tell when the board opens it. The info window
            // below starts the same way.
            window->SetActive(false);
            made.endGameWindow = window;
            made.board->EndGameWindow = window;
            // Loops over the addresses of the board's own two lists, so that the rows pushed below
            // land in the board and not in copies.
            for (auto* rows : {&made.board->teamAPlayers, &made.board->teamBPlayers}) {
                auto list = world.CreateObject(rows == &made.board->teamAPlayers ? "TeamA" : "TeamB",
                                               &window->GetTransform());
                for (int r = 0; r < hx_DMDemoScoreBoard::ROWS_PER_TEAM; ++r) {
                    auto row = world.CreateObject("Row" + std::to_string(r + 1), &list->GetTransform());
                    // Rows run downwards 30 units apart: the first at 0, the second at -30, the
                    // third at -60.
                    row->GetTransform().localPosition = Vector3(0.0f, -30.0f * static_cast<float>(r), 0.0f);
                    // The cells start with a marker text instead of an empty one, so a cell that
                    // the board fails to fill or clear shows up in `RowOf` as "old".
                    for (const char* cell : hx_DMDemoScoreBoard::ROW_TEXTS)
                        world.CreateObject(cell, &row->GetTransform())->AddComponent<Text>()->text = "old";
                    // Rows are added from top to bottom, so the index in the list matches the
                    // position on the screen.
                    rows->push_back(row);
                }
            }
            auto title = world.CreateObject("GameOver", &window->GetTransform());
            // The title's text lies on a child while the board gets the parent object; the time
            // line below carries its text on the very object the board gets.
            made.title = world.CreateObject("Label", &title->GetTransform())->AddComponent<Text>();
            made.board->gameOverText = title;
            auto timeLine = world.CreateObject("TimeLeft", &window->GetTransform());
            made.timeLine = timeLine->AddComponent<Text>();
            made.board->timeLeftText = timeLine;
            auto info = world.CreateObject("InfoWindow", &hud->GetTransform());
            info->SetActive(false);
            made.infoWindow = info;
            made.board->infoWindow = info;
            made.infoTitle = world.CreateObject("InfoTitle", &info->GetTransform())->AddComponent<Text>();
            made.info = world.CreateObject("Info", &info->GetTransform())->AddComponent<Text>();
            made.board->infoTitleText = made.infoTitle;
            made.board->infoText = made.info;
            world.EndConstruction();
            return made;
        });
    }

    // The four texts of a row, joined by "/".
    static std::string RowOf(const Ref<GameObject>& row) {
        // The cells are read in the order of `ROW_TEXTS`, so a row the board never wrote gives
        // "old/old/old/old".
        std::string joined;
        for (const char* cell : hx_DMDemoScoreBoard::ROW_TEXTS) {
            // Compares pointers, not characters. The loop copies the table's own pointers, so the
            // first cell equals entry 0 and gets no slash before it.
            if (cell != hx_DMDemoScoreBoard::ROW_TEXTS[0]) joined += "/";
            // The result of `Find` is used without a null check, so the row must have a child for
            // each name in `ROW_TEXTS`, as `MakeBoard` gives it.
            joined += row->GetTransform().Find(cell)->GetGameObject().GetComponent<Text>()->text;
        }
        return joined;
    }
};
