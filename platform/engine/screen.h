#pragma once
// The size of the device's screen in pixels, per device; a test sets it to the phone it stands for.

#include "platform/core/device_context.h"

class Screen {
public:
    struct Size {
        int width = 1920;
        int height = 1080;
    };

    static int Width() { return size->width; }
    static int Height() { return size->height; }
    // Both at once, with one look-up of the device (for a caller that needs the two).
    static Size Dimensions() { return size.Get(); }
    // A size below one pixel is refused and logged.
    static void SetResolution(int width, int height);

private:
    static DeviceLocal<Size> size;
};
