#pragma once
// The framework's item pickup as the game changed it. A success shows the pickup's message and icon in the
// info toast when the first-person player took it (PickupToast), not as a HUD text. A weapon pickup that
// cannot be given (the player holds the weapon already) leaves its ammunition pickup in its place, silently
// and without the failure message: decided on the authority only (the master in a match, every device
// offline), whose relay has the other peers leave it too; a replayed give that fails on a peer leaves
// nothing of its own.

#include "platform/engine/object_template.h"
#include "platform/fps/hx_item_pickup.h"

class GameItemPickup : public hx_ItemPickup {
public:
    ObjectTemplate ammoPickup;   // what a weapon pickup leaves when it cannot be given
    bool isWeaponType = false;   // the pickup gives a weapon
    Ref<GameObject> leftBehind;  // the ammunition pickup it left, once it did

    void OnFail(Transform& recipient) override;
    void LeaveFallback() override;

protected:
    void ShowSuccess(Transform& recipient, int amount) override;
};
