#pragma once
// The bridge from the touch-controls rig to the player: each frame it puts the rig's move axes into the
// player's input move vector and its look axes, times the look sensitivity, into InputRawLook, and turns the
// rig's buttons into tries of the player's activities (jump, crouch, run, attack, reload, zoom). The names
// of the rig's controls are editor values. Without gameplay input it gives no move, no look, no tries.

#include <string>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/fps/hx_activity.h"
#include "platform/touch/input_rig.h"

class hx_PlayerEventHandler;

class hx_FPInputMobile : public Behaviour {
public:
    Vector2 MouseLookSensitivity{5.0f, 5.0f};  // degrees per unit of look axis, horizontal and vertical
    std::string moveXAxis = "Horizontal";
    std::string moveYAxis = "Vertical";
    std::string lookXAxis = "Mouse X";
    std::string lookYAxis = "Mouse Y";
    std::string jumpButton = "Jump";
    std::string crouchButton = "Crouch";
    std::string runButton = "Run";
    std::string attackButton = "Attack";
    std::string reloadButton = "Reload";
    std::string zoomButton = "Zoom";

    float HorizontalLookSensitivity() const { return MouseLookSensitivity.x; }
    void SetHorizontalLookSensitivity(float value);

    void Awake() override;
    void Update() override;

protected:
    // The steps of a frame, in this order; the game's touch look replaces the camera step.
    virtual void InputMove();
    virtual void InputCamera();
    virtual void InputActivities();
    // Tries to start `activity` while `held`, to stop it otherwise.
    static void Hold(hx_Activity& activity, bool held);

    InputRig* Rig();
    hx_PlayerEventHandler* player = nullptr;

private:
    Ref<InputRig> rig;
};
