#pragma once
// The multiplayer kit's debug line writer: a line for this device's demo chat, never sent to the room.

#include <string>

class hx_MPDebug {
public:
    static void Log(const std::string& text);
};
