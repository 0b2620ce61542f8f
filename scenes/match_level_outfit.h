#pragma once
// The soldier's outfit as an editor would hold it on both player templates: the model's parts, each with a
// renderer, and the material lists every soldier on a device shares, so that a row of a received outfit code
// means the same look on the owner's device and on every other.

class GameObject;
struct OutfitModel;

namespace match_scenes {

// Rows 0 to OUTFIT_ROWS - 1 in every material list; 99 switches a part off.
inline constexpr int OUTFIT_ROWS = 12;

// Gives `root` its outfit parts (the rig's "Body" when it has one) and a PlayerSetInventory dressed from the
// device's stored outfit choices when the copy wakes.
void AddOutfit(GameObject& root);
// The same parts and lists, `rows` long, for any outfit model on `root` (an enemy soldier's random look).
void AddOutfitParts(GameObject& root, OutfitModel& outfit, int rows);

}  // namespace match_scenes
