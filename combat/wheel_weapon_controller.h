#pragma once
// One half of the weapon wheel: eight buttons for the weapons at wheelStartNo to wheelStartNo + 7 of the
// player's weapon list. A weapon the player's inventory holds gets an enabled button in cyan; one it does
// not hold (or a position past the list) a disabled button in black. Refreshed whenever it is enabled.

#include <array>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_weapon_handler.h"

class WheelWeaponController : public Behaviour {
public:
    static constexpr int BUTTONS = 8;
    static constexpr Color HELD{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color NOT_HELD{0.0f, 0.0f, 0.0f, 1.0f};

    std::array<Ref<GameObject>, BUTTONS> weaponButtons;  // each with a touch button and an image
    int wheelStartNo = 0;                                // list position of the first button's weapon
    Ref<hx_WeaponHandler> weaponHandler;                 // found from the main camera when empty
    Ref<hx_Inventory> playerInventory;                   // found from the main camera when empty

    void OnEnable() override;
    void ShowWeapons();

private:
    bool Holds(const hx_FPWeapon* weapon) const;
};
