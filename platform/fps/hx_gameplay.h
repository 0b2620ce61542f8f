#pragma once
// The first-person framework's static gameplay flags, one set per device: whether a multiplayer game is on,
// whether this device is its master, and the player's name. The master flag is kept only while the
// multiplayer flag is on (a write made while it is off is dropped), and reads true outside multiplayer,
// where the device is its own authority.

#include <string>

#include "platform/core/device_context.h"

class hx_Gameplay {
public:
    static bool IsMultiplayer() { return State().multiplayer; }
    static void SetMultiplayer(bool on) {
        State().multiplayer = on;
        if (!on) State().master = false;
    }
    static bool IsMaster() { return !State().multiplayer || State().master; }
    static void SetMaster(bool on) {
        if (State().multiplayer) State().master = on;
    }
    static const std::string& PlayerName() { return State().playerName; }
    static void SetPlayerName(std::string name) { State().playerName = std::move(name); }

private:
    struct Flags {
        bool multiplayer = false;
        bool master = false;
        std::string playerName = "Player";
    };
    static Flags& State();
};
