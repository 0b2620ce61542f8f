#pragma once
// The outfit screen's lists, one per outfit part; the list object's tag is the part's stored key. A click
// on a row stores the row's index as the part's value, switches the part on where it can be off, saves,
// and dresses the preview character at once. Outfits cost nothing: the price is only shown.

#include <string>
#include <vector>

#include "platform/core/subscription.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/ui/widgets.h"
#include "shell/outfit_code.h"

struct InventoryItem {
    std::string itemName;
    std::string icon;  // sprite
    float price = 1.0f;
};

class InventoryScrollList;

class InventoryButton : public Behaviour, public OutfitKeyNames {
public:
    Ref<Button> buttonComponent;  // the template's parts
    Ref<Text> nameLabel;
    Ref<Image> iconImage;
    Ref<Text> priceText;
    InventoryItem inventoryItem;
    Ref<InventoryScrollList> inventoryScrollList;
    int buttonPosition = 0;  // the row's place in its list

    void Setup(const InventoryItem& currentItem, InventoryScrollList& currentScrollList, int position);
    void Start() override;
    void HandleClick();

private:
    Subscription click;
};

class InventoryScrollList : public Behaviour {
public:
    std::vector<InventoryItem> inventoryItemList;  // editor values
    Ref<Transform> contentPanel;
    ObjectTemplate inventoryButtonPref;

    void Start() override { AddButtons(); }
    void AddButtons();
    // Adds the rows again, beside the ones already there.
    void RefreshDisplay() { AddButtons(); }
    const std::vector<Ref<InventoryButton>>& Rows() const { return rows; }

private:
    std::vector<Ref<InventoryButton>> rows;
};
