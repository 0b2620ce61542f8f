#pragma once
// The match level's spawn wait, player collisions and exit, and the remote player's name tag, as an editor
// would place them.

#include "platform/core/object.h"

class GameObject;

namespace match_scenes {

// Into the level being built: the waiting camera with its spawn wait, the score manager and its HUD texts,
// the touch-controls rig and the minimap's circle (those three inactive until the own player exists), the
// player collision manager and the exit button.
void AddSpawnWaitAndExit();
// The current level's root object of this name, active or not (GameObject::Find sees active ones only): how
// other builders reach SCORE_MANAGER and TOUCH_RIG once AddSpawnWaitAndExit has placed them. Empty when none.
Ref<GameObject> FindLevelObject(const char* name);
// Onto a remote player's template: the name tag over its head, and the body renderer the tag probes.
void AddNameTag(GameObject& root);

}  // namespace match_scenes
