/*
 * CrossFadeAlpha records a start, an end and a length, and Update interpolates between them until
 * the time is up.
 */
#include "platform/ui/raw_image.h"

#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/engine/engine_clock.h"

void RawImage::CrossFadeAlpha(float target, float duration) {
    const float to = Mathf::Clamp01(target);
    // Negated so that NaN also lands here; a running fade thus has a duration above 0 to divide
    // by.
    if (!(duration > 0.0f)) {
        alpha = to;
        fading = false;
        return;
    }
    fadeFrom = alpha;
    fadeTo = to;
    fadeDuration = duration;
    fadeElapsed = 0.0f;
    fading = true;
}

void RawImage::Update() {
    if (!fading) return;
    fadeElapsed += Time::deltaTime();
    const float progress = std::min(1.0f, fadeElapsed / fadeDuration);
    alpha = Mathf::LerpUnclamped(fadeFrom, fadeTo, progress);
    if (progress >= 1.0f) fading = false;
}
