#pragma once
// The game's build: every scene by name, in build order, with the objects and editor values it holds.

#include <memory>

#include "platform/engine/component_type_registry.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/template_registry.h"

// The loading scene that the connection manager can name to reach the menu after a disconnect.
inline constexpr const char* DISCONNECT_LOADING_SCENE = "DisconnectLoadingScene";

std::shared_ptr<SceneRegistry> MakeGameScenes();
// The object templates the game's scenes instantiate (the match's players, bullets and level pieces); a
// device may add its own to the registry before it is shared.
std::shared_ptr<TemplateRegistry> MakeGameTemplates();
// The component classes the game's editor data names as strings.
std::shared_ptr<ComponentTypeRegistry> MakeGameComponentTypes();
