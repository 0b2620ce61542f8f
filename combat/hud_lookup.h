#pragma once
// How the HUD's behaviours find what they work on: the scene's touch rig, the framework weapon handler and
// inventory of the player who holds the main camera, and the advertising manager.

class Component;
class InputRig;
class hx_Inventory;
class hx_WeaponHandler;

namespace HudLookup {

inline constexpr const char* NO_RIG = "InputRig is null";

// The active touch rig of the component's world; null when there is none.
InputRig* Rig(const Component& asker);
// The same, with the line "InputRig is null" when there is none.
InputRig* RigOrLog(const Component& asker);
// The weapon handler of the main camera's player: among the camera's parents, else below the camera
// (where the match's soldier keeps it); null without a main camera or a handler.
hx_WeaponHandler* MainCameraWeaponHandler();
// The inventory among the main camera's parents; null when there is none.
hx_Inventory* MainCameraInventory();
// Asks the game manager's advertising manager for an interstitial; a line and nothing else without them.
void ShowInterstitial();

}  // namespace HudLookup
