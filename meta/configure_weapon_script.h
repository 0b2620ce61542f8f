#pragma once
// A weapon model's configuration: which skin it wears, which extra is mounted (base sight, silencer or an
// optic) and, for most weapons, whether a silencer is fitted. It dresses the model from the stored keys
// when it starts, previews skins and extras for the shop without storing them, and stores them on save.
// Weapons are numbered from 1 in the keys; the shop names the same weapon by its model index (number - 1).

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/material.h"

class ConfigureWeaponScript : public Behaviour {
public:
    // How SetExtra treats a model index.
    enum class ExtraGroup { OneAtATime, SilencerWithSight, NoExtras };
    static ExtraGroup GroupOf(int weaponIndex);
    // Weapons 1 and 2 mount one extra and keep no silencer key.
    static bool HasSilencerKey(int weaponNumber) { return weaponNumber != 1 && weaponNumber != 2; }

    static constexpr int BASE_SIGHT = 0;
    static constexpr int SILENCER = 1;  // extras from 2 on are optics

    std::vector<Ref<Material>> weaponSkinMaterial;    // index = skin number
    std::vector<Ref<GameObject>> extraWeaponObjects;  // 0 base sight, 1 silencer, 2 and above optics
    int weaponNumber = 0;                             // editor value: n of the keys
    int skinNumber = 0;
    int extraNumber = 0;
    int silencerOn = 0;
    std::string skinKey, weaponExtraKey, silencerExtraKey;  // built when it starts

    void Start() override;
    // Shows the stored skin and extras again (or the defaults), dropping any preview.
    void DressFromStore();

    void SetSkin(int skin);
    void SetExtra(int extraObject, int weaponIndex);
    void SaveWeaponConfiguration();

private:
    void ShowSkin(int skin);
    void SetObjectActive(int index, bool on);
    // The stored index under `key` when it is one of `count`; otherwise 0, logged.
    int StoredIndex(const std::string& key, int count, const char* what) const;
};
