#pragma once
// The game's build: every scene by name, in build order, with the objects and editor values it holds.

#include <memory>

#include "platform/engine/scene_system.h"

// The loading scene that the connection manager can name to reach the menu after a disconnect.
inline constexpr const char* DISCONNECT_LOADING_SCENE = "DisconnectLoadingScene";

std::shared_ptr<SceneRegistry> MakeGameScenes();
