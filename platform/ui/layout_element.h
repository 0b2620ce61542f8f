#pragma once
// What a layout group reads to size an object: its minimum, preferred and flexible width and height, or
// that it stays out of the layout (an image placed by hand over text). A size below 0 is not set.

#include "platform/engine/behaviour.h"

class LayoutElement : public Behaviour {
public:
    static constexpr float UNSET = -1.0f;

    bool ignoreLayout = false;
    float minWidth = UNSET;
    float minHeight = UNSET;
    float preferredWidth = UNSET;
    float preferredHeight = UNSET;
    float flexibleWidth = UNSET;  // share of the space left over
    float flexibleHeight = UNSET;
    int layoutPriority = 1;  // of two elements on one object, the higher one's set sizes count
};
