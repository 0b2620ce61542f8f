#pragma once
// The wheel-of-fortune scene and the daily reward's object with its window, as the editor holds them.

#include "platform/engine/transform.h"

namespace reward_scenes {
// "WofScene": the wheel with its prizes, the spin button, the arrow and the reward panel.
void BuildWheelOfFortune();
// The daily reward's object (kept across scenes; the menu builds it on every visit and later copies go
// away) and, under `menuPanel`, the menu's button that opens its window.
void AddDailyRewards(Transform* menuPanel);
}  // namespace reward_scenes
