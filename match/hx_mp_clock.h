#pragma once
// The match clock of one device, on its unscaled real time (seconds since start), so a paused or slowed
// game does not stretch a match. The master sets it at every phase step; the other peers take it from the
// master's game state, so all clocks end within a message's travel of each other.

class hx_MPClock {
public:
    // True while no period was ever set, otherwise until the end time passes.
    static bool Running();
    // Seconds until the end; negative once it has run out.
    static float TimeLeft();
    static float Duration();
    static void Set(float duration);
    static void Set(float timeLeft, float totalDuration);
    // Back to "no period set": a new room does not inherit the last match's clock.
    static void Reset();
};
