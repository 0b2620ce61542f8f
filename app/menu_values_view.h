#pragma once
// Prints what the shell's menu screens show beside their buttons: the options screen's switches, volumes,
// gyroscope state, look sensitivities and nickname, the menu's rank, coins and XP, the rank ladder's rows
// and the map chooser's rows, and in a level its music and rank bar. A screen's values are printed when they
// change; only what is on screen (its panel shown) counts.

#include <ostream>
#include <string>
#include <vector>

#include "platform/device/device.h"

class MenuValuesView {
public:
    MenuValuesView(Device& device, std::ostream& out);
    // Call after every frame of the device.
    void AfterFrame();
    // The lines the screen shows now, in place of those in `lines`.
    static void Shown(std::vector<std::string>& lines);

private:
    Device& device;
    std::ostream& out;
    std::vector<std::string> reading;  // this frame's, read into the storage of an earlier frame's
    std::vector<std::string> pending;  // as of the last frame
    std::vector<std::string> last;     // as printed
};
