#pragma once
// The pointer's lock state and visibility of one device. Headless there is no pointer to draw: the state
// is kept so the game can set it and a test or driver can read what it asked for.

#include <iterator>

enum class CursorLockMode { None, Locked, Confined, Count };
constexpr const char* CURSOR_LOCK_MODE_NAMES[] = {"None", "Locked", "Confined"};
static_assert(std::size(CURSOR_LOCK_MODE_NAMES) == static_cast<size_t>(CursorLockMode::Count));

// The engine's static cursor calls, on the current device; outside any device they log and change nothing.
class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool shown);
};
