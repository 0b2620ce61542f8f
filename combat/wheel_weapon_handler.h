#pragma once
// The first-person weapon handler with the game's weapon wheel: while the rig shows either half of the
// wheel, the first of the rig buttons "Weapon1Button" to "Weapon16Button" pressed this frame draws that
// weapon and closes the wheel; the held weapon's own button changes nothing. Only a first-person player's
// handler chooses (its player marked LOCAL, or with the first-person body animator), and only once the rig
// and the main camera's "WeaponCamera" child exist.

#include "platform/engine/game_object.h"
#include "platform/fps/hx_fp_weapon_handler.h"
#include "platform/touch/input_rig.h"

class WheelWeaponHandler : public hx_FPWeaponHandler {
public:
    static constexpr int WHEEL_WEAPONS = 16;
    static constexpr const char* WEAPON_CAMERA_NAME = "WeaponCamera";

    Ref<InputRig> rig;             // taken when first needed
    Ref<GameObject> weaponCamera;  // the main camera's child of that name, taken when first needed

protected:
    void UpdateWeaponChange() override;

private:
    bool IsFirstPerson();
    bool FindRigAndCamera();

    int firstPerson = -1;  // whether the player is the first-person one, once known: 1 or 0
};
