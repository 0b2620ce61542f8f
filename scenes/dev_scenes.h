#pragma once
// The multiplayer kit's development scenes, kept in the build: the map menu ("ORMAMP_HelipadEscape_Menu")
// and the start menu with the demo chat and a lone test player ("Map2_Menu"). Each has the crash pop-up and
// the touch controls' "Pause" back to the map menu.

// The builders of the two scenes.
void BuildKitMapMenu();
void BuildKitStartMenu();
