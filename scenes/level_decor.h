#pragma once
// The shell's pieces of the levels and the waiting screens as the editor places them: the level music and
// ambient loop, the rank bar, the moving decoration, and the spinners of the loading and connecting
// screens.

class Transform;

namespace level_decor {

inline constexpr const char* LEVEL_MUSIC = "LevelMusic";

// In a level: music, wind, the HUD's rank bar, a fan, a windmill, a rocking lamp, water with caustics and
// a spawn effect that clears itself.
void AddLevelDecor();
// A torch whose flicker starts at a random point of its noise (a draw from the device's random numbers).
void AddTorch();
// On a loading screen: the radial screen's dial turning at random rates (drawn from the device's random
// numbers), or the linear one's two counter-turning rings.
void AddLoadingSpinners(Transform& parent, bool radial);
// On the online menu: the turning connection sprite.
void AddConnectionSpinner(Transform& parent);

}  // namespace level_decor
