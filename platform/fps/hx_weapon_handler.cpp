/*
 * Turns the player's SetWeapon activity and Fire attempt into drawing and firing one of the listed
 * weapons. Awake finds the player and the weapons, and OnEnable binds the handler to that player.
 * A weapon change is only requested by starting SetWeapon; Update carries it out and stops the
 * activity. The drawn index is the shared state: it decides which weapon object is active and
 * which shooter answers Fire.
 */
#include "platform/fps/hx_weapon_handler.h"

#include <string>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/fps/hx_shooter.h"

hx_FPWeapon* hx_WeaponHandler::GetWeapon(int index) const {
    if (index < 1 || index > WeaponCount()) return nullptr;
    return Weapons[static_cast<size_t>(index - 1)].Get();
}

hx_Shooter* hx_WeaponHandler::CurrentShooter() const {
    hx_FPWeapon* weapon = CurrentWeapon();
    return weapon != nullptr ? weapon->GetComponent<hx_Shooter>() : nullptr;
}

int hx_WeaponHandler::GetWeaponIndex(const hx_Shooter& shooter) const {
    for (int k = 1; k <= WeaponCount(); ++k) {
        if (hx_FPWeapon* weapon = GetWeapon(k);
            weapon != nullptr && &weapon->GetGameObject() == &shooter.GetGameObject())
            return k;
    }
    return 0;
}

int hx_WeaponHandler::CurrentType() const {
    const hx_FPWeapon* weapon = CurrentWeapon();
    return weapon != nullptr ? static_cast<int>(weapon->AnimationType) : 0;
}

void hx_WeaponHandler::Awake() {
    player = GetComponentInParent<hx_PlayerEventHandler>();
    if (player == nullptr)
        Debug::LogError("hx_WeaponHandler on " + GetGameObject().GetName() +
                        " has no hx_PlayerEventHandler above it; it draws and fires nothing.");
    // Decided once, here: a list that was filled beforehand is never rebuilt by RefreshWeapons,
    // only shown again.
    weaponsFound = Weapons.empty();
    RefreshWeapons();
}

void hx_WeaponHandler::RefreshWeapons() {
    if (weaponsFound) {
        Weapons.clear();
        for (hx_FPWeapon* weapon : GetGameObject().GetComponentsInChildren<hx_FPWeapon>(true))
            Weapons.emplace_back(weapon);
    }
    // If the list shrank below the drawn index, nothing is drawn; ShowOnly(0) then hides every
    // weapon, since its indices start at 1.
    if (current > WeaponCount()) current = 0;
    ShowOnly(current);
}

void hx_WeaponHandler::OnEnable() {
    if (player != nullptr) RegisterWithPlayer();
}

void hx_WeaponHandler::OnDisable() {
    if (player != nullptr) player->Unregister(*this);
}

void hx_WeaponHandler::Start() {
    if (player == nullptr || StartWeapon == 0) return;
    if (!player->SetWeapon.TryStart(StartWeapon))
        Debug::LogWarning("hx_WeaponHandler on " + GetGameObject().GetName() +
                          " could not draw its start weapon " + std::to_string(StartWeapon) + ".");
}

void hx_WeaponHandler::Update() {
    if (player == nullptr) return;
    // Firing comes first, so a shot in the frame of a change still leaves from the weapon drawn
    // until then.
    UpdateFiring();
    UpdateWeaponChange();
}

void hx_WeaponHandler::UpdateFiring() {
    // The result is dropped because a refused attempt is simply tried again next frame while
    // Attack stays active.
    if (FireWhileAttacking && player->Attack.Active()) (void)player->Fire.Try();
}

void hx_WeaponHandler::UpdateWeaponChange() {
    if (!player->SetWeapon.Active()) return;
    // No argument and -1 both mean no weapon.
    const int wanted = player->SetWeapon.Argument() < 0 ? 0 : player->SetWeapon.Argument();
    // Started without asking (Start rather than TryStart): the index is checked here too.
    if (!CanStart_SetWeapon(wanted)) {
        player->SetWeapon.Stop();
        return;
    }
    // Asking for the weapon already drawn neither wields it again nor calls OnWeaponChanged; the
    // activity just stops.
    if (wanted != current) {
        current = wanted;
        ShowOnly(current);
        if (hx_FPWeapon* weapon = CurrentWeapon()) weapon->Wield();
        OnWeaponChanged();
    }
    // Stopped last, so SetWeapon is still active while OnWeaponChanged runs.
    player->SetWeapon.Stop();
}

bool hx_WeaponHandler::CanStart_SetWeapon(int index) {
    if (IsValidIndex(index)) return true;
    Debug::LogError("hx_WeaponHandler on " + GetGameObject().GetName() + ": there is no weapon " +
                    std::to_string(index) + " (it holds " + std::to_string(WeaponCount()) +
                    "; 0 is none); the weapon stays as it is.");
    return false;
}

bool hx_WeaponHandler::OnAttempt_Fire() {
    hx_FPWeapon* weapon = CurrentWeapon();
    hx_Shooter* shooter = CurrentShooter();
    // A weapon can be drawn yet inactive, for instance when an object above it is switched off; it
    // must not fire then.
    if (weapon == nullptr || shooter == nullptr || !weapon->GetGameObject().ActiveInHierarchy()) return false;
    if (!CanFire(*weapon, *shooter)) return false;
    shooter->Fire();
    OnFired(*weapon, *shooter);
    return true;
}

bool hx_WeaponHandler::CanFire(hx_FPWeapon& /*weapon*/, hx_Shooter& shooter) {
    return shooter.IsReady();
}

void hx_WeaponHandler::ShowOnly(int index) {
    for (int k = 1; k <= WeaponCount(); ++k) {
        if (hx_FPWeapon* weapon = GetWeapon(k)) weapon->GetGameObject().SetActive(k == index);
    }
}
