#pragma once
// The weapon-wheel toggle. Toggled on it opens the wheel on its first half, toggled off it closes both
// halves, and either way it ends any zoom (crosshair and weapon camera back, scope hidden, the main
// camera's mask and optic limits reset). The rig buttons "Wheel1" and "Wheel2" switch halves. Its picture
// shows the weapon held. It keeps looking for the weapon camera, and for the weapon handler once the
// player's camera exists, until it finds them.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_weapon_handler.h"
#include "platform/touch/input_rig.h"
#include "platform/touch/touch_button.h"

class ShowWheel : public Behaviour {
public:
    static constexpr const char* WEAPON_CAMERA_TAG = "WeaponCamera";
    static constexpr const char* PLAYER_CAMERA_NAME = "FPSCamera";

    Ref<InputRig> rig;  // taken at start
    Ref<GameObject> weaponCamera;
    Ref<GameObject> weaponWheel1;
    Ref<GameObject> weaponWheel2;
    Ref<GameObject> crosshair;
    Ref<GameObject> optics;
    std::vector<std::string> weaponPic;  // sprite per weapon, weapon 1 first
    Ref<hx_WeaponHandler> weaponHandler;
    int weaponIndex = 0;  // the held weapon's entry of weaponPic
    int oldMask = -1;     // the main camera's culling mask at start

    void Start() override;
    void Update() override;

private:
    void FindMissing();
    void OpenWheel();
    void CloseWheel();
    void SetHalves(bool first, bool second);
    void RefreshHalves();
    void EndZoom();

    Ref<TouchButton> button;
    bool ready = false;  // started with a rig
};
