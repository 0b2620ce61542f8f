/*
 * Builds the team deathmatch's canvas: a total for each team, and a scoreboard with an end-of-game
 * window and an info window, both hidden at first. The totals are stored in the team manager
 * passed in, while windows, rows and texts are stored in the board's own fields. Both teams' rows
 * come from one helper that differs only in list name, offset and target.
 */
#include "scenes/match_level_tdm.h"

#include <string>

#include "match/hx_dm_demo_score_board.h"
#include "match/hx_dm_team_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "scenes/ui_builder.h"

namespace match_scenes {

namespace {

constexpr float ROW_HEIGHT = 40.0f;
constexpr float CELL_WIDTH = 160.0f;

// One list of rows; each row's four texts side by side.
void AddRows(Transform& window, const char* listName, float x, std::vector<Ref<GameObject>>& rows) {
    Transform& list = ui_builder::MakeObject(listName, &window)->GetTransform();
    list.localPosition = Vector3(x, 0.0f, 0.0f);
    for (int r = 0; r < hx_DMDemoScoreBoard::ROWS_PER_TEAM; ++r) {
        Ref<GameObject> row = ui_builder::MakeObject("Row" + std::to_string(r + 1), &list);
        // Rows go downwards from the list's origin: the first at y = 0, the second at -40, the
        // third at -80.
        row->GetTransform().localPosition = Vector3(0.0f, -ROW_HEIGHT * static_cast<float>(r), 0.0f);
        float cellX = 0.0f;
        // Each text is named after its entry in the board's ROW_TEXTS, so names and order follow
        // that table. Cells start at x = 0, 160, 320 and so on.
        for (const char* cell : hx_DMDemoScoreBoard::ROW_TEXTS) {
            Text* text = ui_builder::MakeText(cell, &row->GetTransform(), "");
            text->GetTransform().localPosition = Vector3(cellX, 0.0f, 0.0f);
            cellX += CELL_WIDTH;
        }
        rows.push_back(row);
    }
}

}  // namespace

void AddTeamDeathmatch(hx_DMTeamManager& teams) {
    Ref<GameObject> canvas = ui_builder::MakeObject("ScoreBoardCanvas");
    canvas->AddComponent<Canvas>();
    Transform* root = &canvas->GetTransform();
    // Each name is paired with the address of the field it fills, so the loop writes straight into
    // the team manager.
    for (auto [name, holder] :
         {std::pair{"TeamAText", &teams.teamAText}, std::pair{"TeamBText", &teams.teamBText}})
        *holder = &ui_builder::MakeText(name, root, "0")->GetGameObject();

    auto* board = ui_builder::MakeObject(SCORE_BOARD, root)->AddComponent<hx_DMDemoScoreBoard>();
    Transform* boardRoot = &board->GetTransform();
    Ref<GameObject> window = ui_builder::MakeObject("EndGameWindow", boardRoot);
    window->SetActive(false);
    board->EndGameWindow = window;
    board->gameOverText = &ui_builder::MakeText("GameOverText", &window->GetTransform(), "")->GetGameObject();
    board->timeLeftText = &ui_builder::MakeText("TimeLeftText", &window->GetTransform(), "")->GetGameObject();
    // Four cells of 160 make a row 640 wide. Starting at -640, team A's rows end at x = 0, just
    // where team B's begin.
    AddRows(window->GetTransform(), "TeamAPlayers", -4.0f * CELL_WIDTH, board->teamAPlayers);
    AddRows(window->GetTransform(), "TeamBPlayers", 0.0f, board->teamBPlayers);
    Ref<GameObject> info = ui_builder::MakeObject("EndResultInfoWindow", boardRoot);
    info->SetActive(false);
    board->infoWindow = info;
    board->infoTitleText = ui_builder::MakeText("InfoTitleText", &info->GetTransform(), "");
    board->infoText = ui_builder::MakeText("InfoText", &info->GetTransform(), "");
}

}  // namespace match_scenes
