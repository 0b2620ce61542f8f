#pragma once
// The framework's touch-input bridge with the game's look sensitivities: when it starts it reads the two
// the settings screen stored on a 0-to-1 scale, times 10 ("unzoomedTouchValue", absent 4;
// "zoomedTouchValue", absent 2), and while the rig button "Zoom" is held the zoomed one turns the view.

#include "platform/fps/hx_fp_input_mobile.h"

class TouchLookInput : public hx_FPInputMobile {
public:
    static constexpr float SCALE = 10.0f;
    static constexpr float UNZOOMED_DEFAULT = 4.0f;
    static constexpr float ZOOMED_DEFAULT = 2.0f;

    float unzoomedSensitivity = UNZOOMED_DEFAULT;
    float zoomedSensitivity = ZOOMED_DEFAULT;

    // The stored value of `key` times 10, or `fallback` when it is absent.
    static float StoredSensitivity(const char* key, float fallback);

    void Start() override;

protected:
    void InputCamera() override;
};
