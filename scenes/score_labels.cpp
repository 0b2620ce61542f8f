/*
 * Puts a canvas and the score manager on one object, then hangs four text objects under it and
 * stores each in the manager's matching field.
 */
#include "scenes/score_labels.h"

#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "scenes/ui_builder.h"
#include "shell/score_manager.h"

namespace score_labels {

namespace {

// MakeText returns the Text component, while the manager's fields hold objects, hence the step
// from the component to its GameObject.
Ref<GameObject> Label(const char* name, Transform& parent, const char* text) {
    return Ref<GameObject>(&ui_builder::MakeText(name, &parent, text)->GetGameObject());
}

}  // namespace

ScoreManager& AddScoreManager(GameObject& object) {
    object.AddComponent<Canvas>();
    auto* manager = object.AddComponent<ScoreManager>();
    Transform& t = object.GetTransform();
    manager->xPScoreText = Label(XP_TEXT, t, "");
    manager->moneyScoreText = Label(COINS_TEXT, t, "");
    manager->teamRedScoreText = Label(TEAM_RED_TEXT, t, "0");
    manager->teamBlueScoreText = Label(TEAM_BLUE_TEXT, t, "0");
    return *manager;
}

}  // namespace score_labels
