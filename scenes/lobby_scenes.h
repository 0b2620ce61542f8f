#pragma once
// The online lobby's objects in the online-mode menu scene ("MultiplayerModeMenu"): the connection object
// with its networked view, loading view and "left the game" notice; the lobby canvas with the create screen
// and the room list (each row has its own password field); the current-room canvas with the leave buttons;
// and the holder that wires the canvases.

#include "platform/engine/scene_system.h"

// Adds the lobby's objects to the scene being built; call from the online-mode menu's builder.
void AddLobbyObjects();
