#pragma once
// The touch-controls rig of a play scene, as far as the game uses it so far: named switch states that
// screens and controls read to know what is shown. A switch the rig has never been given reads as on.

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"

class InputRig : public Behaviour {
public:
    bool GetSwitchState(std::string_view switchName) const {
        const auto found = switches.find(switchName);
        return found == switches.end() || found->second;
    }
    void SetSwitchState(std::string_view switchName, bool on) {
        switches.insert_or_assign(std::string(switchName), on);
    }

private:
    std::map<std::string, bool, std::less<>> switches;
};
