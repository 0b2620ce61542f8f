/*
 * Reads the stored key twice, at start for the lock picture and again on each click, so a click
 * goes by what is stored at that moment.
 */
#include "combat/shoot_range_level_buttons.h"

#include "combat/lock_image.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"
#include "shell/game_store.h"
#include "shell/scene_loader.h"

bool ShootRangeLevelButtons::Unlocked() const {
    return GameStore::GetInt(levelKey, 0) == 1;
}

void ShootRangeLevelButtons::Start() {
    GameStore::Init();
    if (Unlocked()) {
        if (LockImage* lock = GetGameObject().GetComponentInChildren<LockImage>(true)) {
            // Only the picture is disabled; the lock's object stays active.
            if (Image* image = lock->GetGameObject().GetComponent<Image>()) image->SetEnabled(false);
        }
    }
    if (!buttonComponent) {
        Debug::LogWarning("ShootRangeLevelButtons: no button for level \"" + levelKey + "\".");
        return;
    }
    // Connected for a locked level too, since HandleClick makes its own test.
    onClick = buttonComponent->onClick.Add(this, &ShootRangeLevelButtons::HandleClick);
}

void ShootRangeLevelButtons::HandleClick() {
    if (Unlocked()) SceneLoader::LoadScene(levelKey);
}
