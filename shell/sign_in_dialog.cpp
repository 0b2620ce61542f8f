#include "shell/sign_in_dialog.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/tween.h"
#include "shell/game_manager.h"
#include "shell/scene_names.h"

DeviceInstance<SignInDialog> SignInDialog::Instance;

void SignInDialog::Awake() {
    if (!Instance) {
        Instance = this;
    } else if (Instance.Get() != this) {
        GetGameObject().OwnerWorld().Destroy(&GetGameObject());
        return;
    }
    cg = GetComponent<CanvasGroup>();
}

void SignInDialog::Show() {
    GetTransform().SetAsLastSibling();
    if (cg) {
        Tween::Fade(*cg, 1.0f, 0.3f);
        cg->blocksRaycasts = true;
        cg->interactable = true;
    }
    Visible = true;
}

void SignInDialog::Hide() {
    if (cg) {
        cg->interactable = false;
        Ref<CanvasGroup> group = cg;
        Tween::Fade(*cg, 0.0f, 0.3f).OnComplete([group] {
            if (group) group->blocksRaycasts = false;
        });
    }
    Visible = false;
    Debug::Log("SignIn hided");
}

void SignInDialog::HideAndContinue() {
    Hide();
    if (GameManager::Instance) GameManager::Instance->GoToNextScene(SceneNames::MENU);
}
