#pragma once
// The zoom toggle of the touch controls. Toggled on, it zooms for the weapon held at that moment: a scoped
// weapon (3, 6, 7, 10, 12, 14, 16) looks through the optic the shop stored for it ("Weapon"+n+"Extra";
// absent, 0 or the silencer's 1 give optic 1, and weapon 12 always has optic 1), with the scope overlay
// showing that optic, the optic zoom's field-of-view range, the first-person weapon's camera off and the
// layer "Buildings" left out of the main camera's view; any other weapon zooms without optics (weapon 11
// keeps its crosshair). Toggled off, the view goes back as the level started (ZoomView). The optics are
// read once, when it starts; a weapon change while zoomed changes nothing until the next toggle.

#include <array>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/touch/input_rig.h"
#include "platform/touch/touch_button.h"

class BlurWhenZoom : public Behaviour {
public:
    static constexpr int SCOPED_WEAPONS[] = {3, 6, 7, 10, 12, 14, 16};  // by slot of weaponOptics
    static constexpr int FIXED_OPTIC_WEAPON = 12;                       // always optic 1
    static constexpr int CROSSHAIR_WEAPON = 11;                         // zooms with its crosshair
    static constexpr int WEAPONS = 16;

    Ref<GameObject> crosshair;
    Ref<GameObject> optics;         // the scope overlay, with its SetOpticsScript
    Ref<InputRig> rig;              // taken at start
    Ref<GameObject> weaponHandler;  // the framework weapon handler's object, among the main camera's parents
    std::array<int, 7> weaponOptics{};
    int oldMask = -1;  // the main camera's culling mask at start

    // The slot of weapon n in weaponOptics; -1 for a weapon without optics.
    static int SlotOf(int weapon);
    // The optic weapon n's stored extra gives: 1 unless it names an optic (2 and up).
    static int StoredOptic(int weapon);

    void Start() override;
    void Update() override;

private:
    void FindWeaponHandler();
    void ZoomOn();
    void ZoomOff();

    Ref<TouchButton> button;
    bool ready = false;  // started with a rig
};
