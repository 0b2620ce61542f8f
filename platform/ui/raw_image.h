#pragma once
// A texture drawn in a UI rectangle. Besides its colour it has the alpha its renderer draws it with, which
// CrossFadeAlpha fades over scaled game time (a screen flash that fades out, a hurt overlay).

#include <string>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"

class RawImage : public Behaviour {
public:
    std::string texture;  // texture name
    Color color;
    bool raycastTarget = true;  // the event system's raycast hits it

    // The renderer's alpha, 0..1, on top of the colour's.
    float Alpha() const { return alpha; }
    // Moves the alpha from where it is now to `target` over `duration` seconds of scaled time, replacing any
    // fade under way; a duration of 0 or less sets it at once.
    void CrossFadeAlpha(float target, float duration);
    bool Fading() const { return fading; }

    void Update() override;

private:
    float alpha = 1.0f;
    float fadeFrom = 1.0f;
    float fadeTo = 1.0f;
    float fadeDuration = 0.0f;
    float fadeElapsed = 0.0f;
    bool fading = false;
};
