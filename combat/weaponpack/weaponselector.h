#pragma once
// The weapon pack's weapon selector, on the rig root: which weapon object is active (a change takes
// CHANGE_SECONDS), cycling through the weapons, hiding the weapon while the player climbs, the reserve rounds
// per weapon, the grenade count, the labels and the crosshair, and the pickup sound.
//
// One hide or unhide runs at a time and carries out the state asked for when it began; the next frame
// compares again, so a climb of any length ends with the weapon shown. A hide waits while a weapon's reload
// holds `canswitch` clear, so a ladder never puts a weapon away in the middle of its reload. A change that
// comes due while the weapons are put away (or a hide or unhide runs) leaves the drawing to the unhide.

#include <string>
#include <vector>

#include "combat/weaponpack/pack_input.h"
#include "combat/weaponpack/pack_rules.h"
#include "platform/core/object.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/widgets.h"

class weaponselector : public Behaviour {
public:
    static constexpr float CHANGE_SECONDS = 0.5f;  // put-away clip to the swap
    static constexpr float HIDE_SECONDS = 0.15f;   // either way, for ladders
    static constexpr int START_GRENADES = 10;
    static constexpr const char* RIG_NAME = "playerController";  // the rig root's object

    int currentWeapon = 0;                // index into Weapons
    std::vector<Ref<Transform>> Weapons;  // the weapon objects, in cycling order
    std::vector<bool> HaveWeapons;        // which weapons the player owns, by weapon number
    std::vector<int> WeaponsAmmo;         // reserve rounds per weapon number; NO_RESERVE for none
    int grenade = 0;                      // grenades held: read by the weapons, spent by the thrower
    float lastGrenade = 0.0f;             // time since the level loaded at the last grenade throw
    float selectInterval = 2.0f;          // seconds between two cycling steps
    float nextselect = 2.0f;              // engine time before which no cycling step is taken
    int previousWeapon = 0;               // the weapon before the last change
    Ref<AudioClip> switchsound;           // the switch and pickup sound
    Ref<AudioSource> myaudioSource;
    bool canswitch = true;        // cleared by a weapon for the length of its reload
    bool hideweapons = false;     // set by the rig controller while the player climbs
    bool oldhideweapons = false;  // the hide state last carried out
    Ref<Text> ammotext;           // "magazine / reserve" of the current weapon
    Ref<Text> grenadetext;
    int currentammo = 10;   // the current weapon's magazine count, written by that weapon
    Ref<GameObject> AIM;    // the crosshair
    bool soundOn = true;    // the selector's and the pickups' sounds allowed
    int oldAmmo = -1;       // magazine count last shown
    int oldTotalAmmo = -1;  // reserve last shown
    int oldGrenade = -1;    // grenade count last shown

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // A weapon's first readying: makes the table if it is empty, then adds the weapon's reserve to the
    // current weapon's entry; a negative amount marks the entry NO_RESERVE instead, and a marked entry stays
    // marked.
    void InitCurrentWeaponAmmo(int amountAmmo);
    // A weapon's reload: the current weapon's entry := its reserve (a marked entry stays marked).
    void UpdateCurrentWeaponAmmo(int amountAmmo);
    void showAIM(bool show);
    // Rounds picked up for a weapon: added to its entry, and handed to it as its new reserve when it is the
    // current weapon. A weapon number outside the list, or a weapon without a reserve, is logged and skipped.
    void PickAmmo(int weaponNumber, int ammo);
    void playSwithSound();
    Routine selectWeapon(int index);
    Routine hidecurrentWeapon(int index);
    Routine unhidecurrentWeapon(int index);

    // The selector on the rig root: `player` when set, else the object named RIG_NAME, which `player` then
    // keeps. Null, logged naming `asker`, when there is no rig root or it has no selector.
    static weaponselector* FindOnRig(Ref<Transform>& player, const char* asker);
    // Whether the number names a weapon of the list; logs (naming `what`) when it does not.
    bool ValidWeapon(int index, const char* what) const;
    // The number of the weapon object, or -1 when it is not in the list.
    int WeaponNumberOf(const GameObject& weapon) const;
    // The weapon's reserve-table entry by number; NO_RESERVE for a number outside the table.
    int ReserveOf(int weaponNumber) const;

private:
    GameObject* WeaponObject(int index) const;
    // The weapon's reserve-table entry; null, logged naming `what`, for a number outside the list.
    int* Entry(int index, const char* what);
    void FitTables();
    void UpdateLabels();
    void Cycle();
    void FollowHide();

    bool hideRunning = false;
    PackInput input{*this};
};
