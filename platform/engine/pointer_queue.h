#pragma once
// The driver's pointer input between frames: presses, moves and releases, queued in order and taken whole
// by the frame that applies them. The UI's event system and the pointer over colliders both read it.

#include <utility>
#include <vector>

#include "platform/core/math_types.h"

class PointerQueue {
public:
    enum class Action { Down, Move, Up };
    struct Step {
        Action action;
        Vector2 at;
    };

    void Down(Vector2 screen) { steps.push_back({Action::Down, screen}); }
    void Move(Vector2 screen) { steps.push_back({Action::Move, screen}); }
    void Up(Vector2 screen) { steps.push_back({Action::Up, screen}); }
    void Clear() { steps.clear(); }

    // Everything queued so far. Taken before it is applied, so input that a handler queues meanwhile waits
    // for the next frame.
    std::vector<Step> Take() {
        std::vector<Step> taken = std::move(steps);
        steps.clear();
        return taken;
    }

private:
    std::vector<Step> steps;
};
