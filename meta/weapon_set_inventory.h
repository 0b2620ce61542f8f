#pragma once
// The shop's preview models with their skin and extra lists. When the shop opens it shows the models the
// keys "WeaponShopKey" + index mark, the marked one at the camera's front; on the first visit it marks the
// default model and stores the keys of all.

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"

class WeaponSetInventory : public Behaviour {
public:
    static constexpr const char* TAG = "WeaponInventory";

    std::vector<Ref<GameObject>> weaponShopItems;       // by model index, each with a ConfigureWeaponScript
    std::vector<Ref<GameObject>> weaponShopSkinLists;   // the skin list of each model
    std::vector<Ref<GameObject>> weaponShopExtraLists;  // the extra list of each model
    Ref<Transform> cameraFrontPosition;                 // where the shown model stands
    int defWeaponSet = 0;                               // editor value: the model of the first visit
    std::string weaponKey = "WeaponShopKey";
    Ref<GameObject> weaponScrollList;  // editor value; unused

    void Start() override;
    void WeaponSet();
};
