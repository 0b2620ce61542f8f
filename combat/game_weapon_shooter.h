#pragma once
// The framework's first-person shooter as the game changed it. Its default fire point is the object tagged
// "Projectil" for the rocket launcher ("12RPG"), the one tagged "Arrows" for the crossbow ("6 Crossbow"),
// and the camera's for every other weapon. Each time it is drawn it takes the silencer the shop stored for
// the weapon it belongs to (Silencer()).

#include <optional>

#include "platform/fps/hx_fp_weapon_shooter.h"

class GameWeaponShooter : public hx_FPWeaponShooter {
public:
    static constexpr const char* ROCKET_LAUNCHER = "12RPG";
    static constexpr const char* CROSSBOW = "6 Crossbow";
    static constexpr const char* ROCKET_TAG = "Projectil";
    static constexpr const char* ARROW_TAG = "Arrows";

    struct SilencerState {
        int silencer = 0;
        bool silencerOn = false;
    };
    // The rule for weapon k: weapons 1 and 2 are silenced by any extra but 0 ("Weapon"+k+"Extra"; absent:
    // silencer 0 and the state they had), the others only by the silencer key stored as 1
    // ("Weapon"+k+"Silencer"; absent: not silenced). `stored` is the key's value, none when it is absent.
    static SilencerState Silencer(int k, std::optional<int> stored, const SilencerState& before);
    // The same, reading the key from the store.
    static SilencerState StoredSilencer(int k, const SilencerState& before);

protected:
    Transform* ChooseDefaultSpawnPoint() override;
    void RefreshSilencer() override;
};
