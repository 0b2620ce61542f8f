#pragma once
// How the menus' dialog panels come and go: a 0.3 s fade of their canvas group and a short shake of their
// scale. A shown panel takes input at once; a hidden one stops taking input at once and stops blocking
// touches when its fade has ended.

#include "platform/ui/canvas_group.h"
#include "platform/ui/tween.h"

class Transform;

class DialogFade {
public:
    static constexpr float FADE_SECONDS = 0.3f;
    static constexpr float SHAKE_SECONDS = 0.2f;
    static constexpr float SHAKE_STRENGTH = 0.1f;
    static constexpr int SHAKE_VIBRATO = 2;
    static constexpr float SHAKE_RANDOMNESS = 1.0f;

    // Moves the panel last among its siblings (drawn on top), fades it in and shakes it. `fade` holds the
    // running fade, which the next Show or Hide replaces.
    static void Show(Transform& panel, CanvasGroup* group, TweenHandle& fade);
    static void Hide(Transform& panel, CanvasGroup* group, TweenHandle& fade);
    static void Shake(Transform& panel);
};
