#pragma once
// Drives the crosshair's animator from the touch controls: "Shoot" while the fire control is held, and
// "Moving" set when a sprint or move control goes down and cleared when one comes up. The rig is looked up
// each frame until it is there, since a level may switch it on after the HUD starts.

#include "platform/engine/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/touch/input_rig.h"

class CrosshairScript : public Behaviour {
public:
    Ref<Animator> anim;   // on its own object, taken at start
    bool isORMA = false;  // the kit's control names instead of the game's

    // Fire, then the three controls that move the player, in the order they are tested.
    struct Controls {
        const char* fire;
        const char* move[3];
    };
    static constexpr Controls GAME_CONTROLS{"Fire", {"Sprint", "Joystick Move X", "Joystick Move Y"}};
    static constexpr Controls KIT_CONTROLS{"Attack", {"Run", "Horizontal", "Vertical"}};

    void Start() override;
    void Update() override;

private:
    Ref<InputRig> rig;
};
