/*
 * Replaces width and height together or not at all: a call with 0 x 1080 changes neither, so the
 * stored size is not half updated.
 */
#include "platform/engine/screen.h"

#include <string>

#include "platform/core/log.h"

DeviceLocal<Screen::Size> Screen::size;

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Debug::LogError("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                        " is not a screen size; the size stays " + std::to_string(Width()) + " x " +
                        std::to_string(Height()) + ".");
        return;
    }
    size = Size{width, height};
}
