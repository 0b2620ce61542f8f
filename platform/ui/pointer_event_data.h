#pragma once
// One pointer's state as the event system hands it to a handler.

#include "platform/core/math_types.h"

struct PointerEventData {
    // In screen pixels from the lower-left corner. On a screen-overlay canvas (and for UI objects under no
    // canvas) world x and y are screen pixels, so this is also the world point of the touch there.
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};  // where the pointer went down
    Vector2 delta{0.0f};          // moved since the previous event
    bool dragging = false;        // a drag has begun and not yet ended
};
