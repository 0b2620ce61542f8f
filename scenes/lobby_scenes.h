#pragma once
// The online lobby's objects in the online-mode menu scene ("MultiplayerModeMenu"): the connection object
// with its networked view, loading view and "left the game" notice; the lobby canvas with the create screen
// and the room list (each row has its own password field); the current-room canvas with the leave buttons;
// and the holder that wires the canvases.

#include "platform/engine/scene_system.h"

// Adds the lobby's objects to the scene being built; call from the online-mode menu's builder.
void AddLobbyObjects();

// The waiting-room road's lobby scene: the connection (which asks for the spawn only once the match level
// has loaded for the room), the create-or-join menu with the online menu's buttons, and the current-room
// canvas holding the waiting room with its two teams, countdown and leave button, and the starting canvas.
inline constexpr const char* WAITING_ROOM_SCENE = "WaitingRoomMenu";
void BuildWaitingRoomMenu();
