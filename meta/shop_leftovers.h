#pragma once
// Behaviours the shop scene carries that no path of the shop uses: an older row whose texts end in " $"
// and that nothing sets up, a sample row whose click does nothing, a pool reference, and three empty ones.

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"

class WeaponInfoButton : public Behaviour {
public:
    Ref<Text> nameLabel;
    Ref<Text> priceText;  // "<price> $"
    Ref<Image> iconImage;
    static std::string PriceShown(int price) { return std::to_string(price) + " $"; }
};

class SampleButton : public Behaviour {
public:
    Ref<Button> buttonComponent;
    Ref<Text> nameLabel;
    void HandleClick() {}
};

class PooledObject : public Behaviour {
public:
    Ref<GameObject> pool;  // the pool it came from; nothing uses it
};

class NotEnoughMoneyButton : public Behaviour {};
class WeaponUpgradeSelector : public Behaviour {};
class WheelOfFortuneScript : public Behaviour {};
