#pragma once
// What a pickup shows when the first-person player takes it: its success message and its item's icon in
// the info toast, for the toast's time. Pickups taken by anyone else (a remote player's copy, an agent)
// show nothing. The game's pickup calls this from its success step.

class Transform;
class hx_ItemPickup;

namespace PickupToast {

// Whether the toast was shown: false for a recipient that is no first-person player, or without a toast.
bool Show(const hx_ItemPickup& pickup, const Transform& recipient, int amount);

}  // namespace PickupToast
