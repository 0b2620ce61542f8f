// The shooting range's chooser: a button per range level, which opens its level only once the level's key
// is stored as 1 (the lock picture hides then), and a way back to the menu.

#include <string>

#include "combat/lock_image.h"
#include "combat/shoot_range_level_buttons.h"
#include "platform/engine/transform.h"
#include "platform/touch/input_rig.h"
#include "platform/ui/widgets.h"
#include "scenes/offline_level.h"
#include "scenes/ui_builder.h"
#include "shell/scene_buttons.h"
#include "shell/scene_names.h"
#include "shell/score_manager.h"

namespace offline_level {

void BuildShootingRangeChooser() {
    // The score manager stores the range keys that are missing (the first open, the others locked) when it
    // starts, before the buttons read them; it keeps progress only beside a touch rig.
    Ref<GameObject> scores = ui_builder::MakeObject(SCORE_MANAGER);
    scores->AddComponent<InputRig>();
    scores->AddComponent<ScoreManager>()->inputLevels.assign(std::begin(SceneNames::SHOOTING_RANGES),
                                                             std::end(SceneNames::SHOOTING_RANGES));
    Transform* canvas = &ui_builder::MakeObject("Canvas")->GetTransform();
    CanvasGroup* panel = ui_builder::Panel(SceneNames::CHOOSE_SHOOTING_RANGE, canvas, true);
    Transform* t = &panel->GetTransform();
    int k = 0;
    for (const char* level : SceneNames::SHOOTING_RANGES) {
        Button* button = ui_builder::MakeButton(std::string(level) + RANGE_BUTTON_SUFFIX, t,
                                                "Range " + std::to_string(++k));
        auto* script = button->GetGameObject().AddComponent<ShootRangeLevelButtons>();
        script->buttonComponent = Ref<Button>(button);
        script->levelKey = level;
        ui_builder::MakeImage("Lock", &button->GetTransform())->GetGameObject().AddComponent<LockImage>();
    }
    Button* back = ui_builder::MakeButton("BackButton", t, "Back");
    auto* script = back->GetGameObject().AddComponent<MenuButtonScript>();
    script->button = back;
    script->sceneToOpen = SceneNames::MENU;
    ui_builder::MakeGenericDialog(canvas);
}

}  // namespace offline_level
