/*
 * Builds one row per outfit item and turns a row click into a stored choice. AddButtons makes each
 * row and hands it its item, its list and its index; Start then binds the click. The list's tag
 * serves as the storage key, and the index is the value that DressPreview later works from.
 */
#include "meta/inventory_scroll_list.h"

#include <cstdio>

#include "meta/on_off_inventory.h"
#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/scroll_rect.h"
#include "shell/game_store.h"
#include "shell/template_rows.h"

namespace {
// Six significant digits without trailing zeros: 1.0 shows as "1", 2.5 as "2.5".
std::string PriceShown(float price) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(price));
    return buffer;
}

// A tag that matches no outfit part counts as one that cannot be off.
bool CanBeOff(const std::string& key) {
    for (const OutfitPartRule& rule : OutfitCode::PARTS) {
        if (key == rule.key) return rule.canBeOff;
    }
    return false;
}
}  // namespace

void InventoryScrollList::AddButtons() {
    for (size_t i = 0; i < inventoryItemList.size(); ++i) {
        auto* row = MakeRow<InventoryButton>(inventoryButtonPref, contentPanel.Get(), "InventoryScrollList");
        if (row == nullptr) return;
        row->Setup(inventoryItemList[i], *this, static_cast<int>(i));
        rows.emplace_back(row);
    }
}

void InventoryButton::Setup(const InventoryItem& currentItem, InventoryScrollList& currentScrollList,
                            int position) {
    inventoryItem = currentItem;
    inventoryScrollList = &currentScrollList;
    buttonPosition = position;
    if (nameLabel) nameLabel->text = currentItem.itemName;
    if (iconImage) iconImage->sprite = currentItem.icon;
    if (priceText) priceText->text = PriceShown(currentItem.price);
}

void InventoryButton::Start() {
    GameStore::Init();
    if (!buttonComponent) buttonComponent = GetComponent<Button>();
    if (buttonComponent) click = buttonComponent->onClick.Add(this, &InventoryButton::HandleClick);
}

// The index must be stored before DressPreview, which dresses from the stored value. ShowOn
// changes only the switch's look, so the index stays the value that is saved.
void InventoryButton::HandleClick() {
    if (!inventoryScrollList) return;
    const std::string key = inventoryScrollList->GetGameObject().Tag();
    SecurePrefs::SetInt(key, buttonPosition);
    if (CanBeOff(key)) {
        // Choosing a row switches the part on.
        const ScrollRect* view = inventoryScrollList->GetComponentInParent<ScrollRect>();
        OnOffInventory* toggle =
            view != nullptr ? view->GetComponentInChildren<OnOffInventory>(true) : nullptr;
        if (toggle != nullptr) toggle->ShowOn();
    }
    SecurePrefs::Save();
    OnOffInventory::DressPreview(key);
}
