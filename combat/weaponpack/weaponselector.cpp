/*
 * Keeps the active weapon, the reserves and the labels in step through a per-frame update and
 * timed coroutines. A cycling step changes the current and previous numbers at once, while the
 * weapon objects are swapped later by selectWeapon. Hiding and showing have coroutines of their
 * own; hideRunning and oldhideweapons tell selectWeapon when to leave the drawing to them. Reserve
 * changes from pickups and reloads go through Entry, so a number outside the list never reaches
 * the table.
 */
#include "combat/weaponpack/weaponselector.h"

#include <string>

#include "combat/weaponpack/pack_input.h"
#include "combat/weaponpack/pack_messages.h"
#include "combat/weaponpack/pack_sound_key.h"
#include "platform/core/log.h"
#include "platform/engine/engine_clock.h"

namespace {
constexpr const char* CYCLE = "CycleWeapons";
}  // namespace

void weaponselector::Awake() {
    for (const Ref<Transform>& weapon : Weapons) {
        if (weapon) weapon->GetGameObject().SetActive(false);
    }
    currentWeapon = 0;
    grenade = START_GRENADES;
    canswitch = true;
    HaveWeapons.assign(Weapons.size(), true);
    FitTables();
}

void weaponselector::Start() {
    soundOn = PackSoundKey::SoundOn(soundOn);
    // With both weapon numbers at their default of 0, this puts away and then draws the same
    // inactive weapon, so the first one appears after CHANGE_SECONDS.
    StartCoroutine(selectWeapon(currentWeapon));
}

void weaponselector::Update() {
    UpdateLabels();
    Cycle();
    FollowHide();
}

void weaponselector::OnDisable() {
    // Deactivation stopped any hide under way; the next frame after activation compares again.
    hideRunning = false;
}

void weaponselector::FitTables() {
    // An empty table is filled without a warning. Otherwise the table is cut or extended to one
    // entry per weapon: three reserves for five weapons gain two zeros, and seven lose their last
    // two.
    if (WeaponsAmmo.empty()) WeaponsAmmo.assign(Weapons.size(), 0);
    if (WeaponsAmmo.size() != Weapons.size()) {
        Debug::LogWarning("weaponselector: the reserve table has " + std::to_string(WeaponsAmmo.size()) +
                          " entries for " + std::to_string(Weapons.size()) +
                          " weapons; it was fitted to the weapons (new entries 0).");
        WeaponsAmmo.resize(Weapons.size(), 0);
    }
}

weaponselector* weaponselector::FindOnRig(Ref<Transform>& player, const char* asker) {
    if (!player) {
        // The root found is written back through the reference, so the caller's next request needs
        // no search by name.
        if (Ref<GameObject> root = GameObject::Find(RIG_NAME)) player = &root->GetTransform();
    }
    if (!player) {
        Debug::LogError(std::string(asker) + ": no object named \"" + RIG_NAME +
                        "\" in the scene; it does nothing.");
        return nullptr;
    }
    auto* selector = player->GetComponent<weaponselector>();
    if (selector == nullptr)
        Debug::LogError(std::string(asker) + ": the rig root has no weaponselector; it does nothing.");
    return selector;
}

bool weaponselector::ValidWeapon(int index, const char* what) const {
    if (index >= 0 && index < static_cast<int>(Weapons.size())) return true;
    Debug::LogError(std::string("weaponselector: ") + what + " names weapon " + std::to_string(index) +
                    ", outside the " + std::to_string(Weapons.size()) + " weapons; it was skipped.");
    return false;
}

GameObject* weaponselector::WeaponObject(int index) const {
    if (index < 0 || index >= static_cast<int>(Weapons.size()) || !Weapons[static_cast<size_t>(index)])
        return nullptr;
    return &Weapons[static_cast<size_t>(index)]->GetGameObject();
}

int weaponselector::WeaponNumberOf(const GameObject& weapon) const {
    for (size_t i = 0; i < Weapons.size(); ++i) {
        if (Weapons[i] && &Weapons[i]->GetGameObject() == &weapon) return static_cast<int>(i);
    }
    return -1;
}

int weaponselector::ReserveOf(int weaponNumber) const {
    if (weaponNumber < 0 || weaponNumber >= static_cast<int>(WeaponsAmmo.size())) return NO_RESERVE;
    return WeaponsAmmo[static_cast<size_t>(weaponNumber)];
}

int* weaponselector::Entry(int index, const char* what) {
    if (!ValidWeapon(index, what) || index >= static_cast<int>(WeaponsAmmo.size())) return nullptr;
    // This points into the vector, so it must not be kept across anything that resizes the table.
    return &WeaponsAmmo[static_cast<size_t>(index)];
}

// The amount is added rather than assigned, which keeps rounds picked up before the weapon was
// first readied: 10 picked up and 24 of its own give 34.
void weaponselector::InitCurrentWeaponAmmo(int amountAmmo) {
    if (WeaponsAmmo.empty()) WeaponsAmmo.assign(Weapons.size(), 0);
    int* entry = Entry(currentWeapon, "a weapon's first readying");
    if (entry == nullptr) return;
    if (amountAmmo < 0) {
        *entry = NO_RESERVE;
    } else if (*entry != NO_RESERVE) {
        *entry += amountAmmo;
    }
}

void weaponselector::UpdateCurrentWeaponAmmo(int amountAmmo) {
    int* entry = Entry(currentWeapon, "a reload");
    // Assigned, not added: the caller passes the whole reserve left after its reload.
    if (entry != nullptr && *entry != NO_RESERVE) *entry = amountAmmo;
}

void weaponselector::showAIM(bool show) {
    if (AIM) AIM->SetActive(show);
}

void weaponselector::PickAmmo(int weaponNumber, int ammo) {
    int* entry = Entry(weaponNumber, "an ammunition pickup");
    if (entry == nullptr) return;
    // A marked entry must not be added to, since the sum would no longer equal the marker and
    // would read as a count.
    if (*entry == NO_RESERVE) {
        Debug::LogWarning("weaponselector: rounds picked up for weapon " + std::to_string(weaponNumber) +
                          ", which has no reserve; they were dropped.");
        return;
    }
    *entry += ammo;
    if (weaponNumber != currentWeapon) return;
    // Between the halves of a change the weapon is inactive and takes the entry when it is readied. A
    // weapon without a reserve of its own to replace (a flashlight) has no receiver.
    PackDelivery::ToObjectAndChildren(WeaponObject(weaponNumber), PackReceiver::OPTIONAL,
                                      PackMessages::PICK_AMMO, *entry);
}

void weaponselector::playSwithSound() {
    if (soundOn && myaudioSource && switchsound) myaudioSource->PlayOneShot(switchsound, 1.0f);
}

// The weapon to put away comes from previousWeapon, not from a parameter, so a caller must set
// that field before starting this.
Routine weaponselector::selectWeapon(int index) {
    if (!ValidWeapon(index, "a weapon change")) co_return;
    PackDelivery::ToObjectAndChildren(WeaponObject(previousWeapon), PackReceiver::OPTIONAL,
                                      PackMessages::DO_RETRACT);
    co_await Wait(CHANGE_SECONDS);
    if (GameObject* old = WeaponObject(previousWeapon)) old->SetActive(false);
    // Put away for a climb (or about to be): the unhide draws the current weapon when the climb ends.
    if (oldhideweapons || hideRunning) co_return;
    if (GameObject* next = WeaponObject(index)) {
        next->SetActive(true);
        PackDelivery::ToObjectAndChildren(next, PackReceiver::OPTIONAL, PackMessages::DO_NORMAL);
    }
}

Routine weaponselector::hidecurrentWeapon(int index) {
    PackDelivery::ToObjectAndChildren(WeaponObject(index), PackReceiver::OPTIONAL, PackMessages::DO_RETRACT);
    co_await Wait(HIDE_SECONDS);
    if (GameObject* weapon = WeaponObject(index)) weapon->SetActive(false);
    // Recorded only once the weapon is inactive. Clearing hideRunning then lets FollowHide compare
    // again, so a climb that ended during the wait is followed by an unhide.
    oldhideweapons = true;
    hideRunning = false;
}

Routine weaponselector::unhidecurrentWeapon(int index) {
    co_await Wait(HIDE_SECONDS);
    if (GameObject* weapon = WeaponObject(index)) {
        weapon->SetActive(true);
        PackDelivery::ToObjectAndChildren(weapon, PackReceiver::OPTIONAL, PackMessages::DO_NORMAL);
    }
    oldhideweapons = false;
    hideRunning = false;
}

void weaponselector::UpdateLabels() {
    const int reserve = ReserveOf(currentWeapon);
    // The label is rebuilt only on a change. The last-shown values start at -1, so a default
    // magazine count of 10 makes the first update write it.
    if (currentammo != oldAmmo || reserve != oldTotalAmmo) {
        oldAmmo = currentammo;
        oldTotalAmmo = reserve;
        if (ammotext) ammotext->text = PackRules::AmmoLabel(currentammo, reserve);
    }
    // The count is remembered only when there is a text to show it, so a text assigned later still
    // gets the current number.
    if (grenadetext && grenade != oldGrenade) {
        oldGrenade = grenade;
        grenadetext->text = std::to_string(grenade);
    }
}

void weaponselector::Cycle() {
    const InputRig* rig = input.Rig();
    if (rig == nullptr) return;
    const float axis = rig->GetAxis(CYCLE);
    const bool open = Time::time() > nextselect && canswitch;
    int direction = 0;
    if (axis > 0.0f && open) {
        direction = 1;
    } else if (rig->GetButtonDown(CYCLE) && open && !hideweapons) {
        direction = 1;
    } else if (axis < 0.0f && open && !hideweapons) {
        direction = -1;
    }
    if (direction == 0) return;
    // Set before the same-weapon test, so a step that finds no other weapon also uses up the
    // interval: with an interval of 2, a step at time 10 blocks others until after 12.
    nextselect = Time::time() + selectInterval;
    const int index = direction > 0 ? PackRules::NextWeapon(currentWeapon, HaveWeapons)
                                    : PackRules::PreviousWeapon(currentWeapon, HaveWeapons);
    previousWeapon = currentWeapon;
    currentWeapon = index;
    if (previousWeapon == currentWeapon) return;
    playSwithSound();
    StartCoroutine(selectWeapon(currentWeapon));
}

void weaponselector::FollowHide() {
    if (hideRunning || hideweapons == oldhideweapons) return;
    // A reload holds canswitch clear for its whole length; the weapon is put away once it is over.
    if (hideweapons && !canswitch) return;
    // Set before the routine starts, so a weapon change that comes due during its wait sees it and
    // does not draw a weapon.
    hideRunning = true;
    StartCoroutine(hideweapons ? hidecurrentWeapon(currentWeapon) : unhidecurrentWeapon(currentWeapon));
}
