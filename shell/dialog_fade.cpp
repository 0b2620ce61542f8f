/*
 * Fades and shakes dialog panels, with the caller keeping the fade handle between calls; without a
 * canvas group only the shake and reordering remain.
 */
#include "shell/dialog_fade.h"

#include "platform/engine/transform.h"

void DialogFade::Shake(Transform& panel) {
    Tween::ShakeScale(panel, SHAKE_SECONDS, SHAKE_STRENGTH, SHAKE_VIBRATO, SHAKE_RANDOMNESS, true);
}

void DialogFade::Show(Transform& panel, CanvasGroup* group, TweenHandle& fade) {
    panel.SetAsLastSibling();
    if (group != nullptr) {
        // Stops an unfinished Hide from fading the panel back out.
        fade.Kill();
        fade = Tween::Fade(*group, 1.0f, FADE_SECONDS);
        group->blocksRaycasts = true;
        group->interactable = true;
    }
    Shake(panel);
}

void DialogFade::Hide(Transform& panel, CanvasGroup* group, TweenHandle& fade) {
    Shake(panel);
    if (group == nullptr) return;
    group->interactable = false;
    fade.Kill();
    fade = Tween::Fade(*group, 0.0f, FADE_SECONDS);
    // The panel may be destroyed during the fade, hence the checked reference.
    Ref<CanvasGroup> faded(group);
    fade.OnComplete([faded] {
        if (faded) faded->blocksRaycasts = false;
    });
}
