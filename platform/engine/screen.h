#pragma once
// The size of the device's screen in pixels, per device; a test sets it to the phone it stands for.

#include "platform/core/device_context.h"

class Screen {
public:
    static int Width() { return size->width; }
    static int Height() { return size->height; }
    // A size below one pixel is refused and logged.
    static void SetResolution(int width, int height);

private:
    struct Size {
        int width = 1920;
        int height = 1080;
    };
    static DeviceLocal<Size> size;
};
