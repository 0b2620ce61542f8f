#pragma once
// The on/off switch of an outfit part that can be off (goggles, helmet top, mask, hood), beside its list
// under the same scroll view. Off stores 99, the value by which the outfit leaves the part off; on again
// stores row 1, whatever row was chosen before.

#include <string>

#include "platform/core/subscription.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/widgets.h"
#include "shell/outfit_code.h"

class InventoryScrollList;

class OnOffInventory : public Behaviour, public OutfitKeyNames {
public:
    static constexpr int OFF_VALUE = OutfitCode::OFF;
    static constexpr int ON_VALUE = 1;

    Ref<Button> buttonComponent;
    Ref<InventoryScrollList> inventoryScrollList;
    std::string inventoryName;  // the part's key: its list's tag
    bool off = false;
    int offOrNot = 0;  // the stored value read when it starts

    void Start() override;
    void HandleClick();
    // Shows the part as on, as a row click does; nothing is stored.
    void ShowOn();

    // Dresses the part of `key` on the preview character tagged "Player" (or a child of it) from its stored
    // value; nothing for a key that names no part.
    static void DressPreview(const std::string& key);

private:
    void Show(bool isOff);
    Subscription click;
};
