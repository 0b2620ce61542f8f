#pragma once
// The game's rules inside the first-person framework, installed on the current device by each play level
// as it is built: the sound setting of the framework's sound-playing components (the stored "soundKey",
// or the game manager's flag), the score manager's multiplayer flag for the bullets' damage message, the
// player-type marker for the body animators, and the kill hook of the enemy agents that wake without one.

namespace FrameworkAdditions {

void Install();

}  // namespace FrameworkAdditions
