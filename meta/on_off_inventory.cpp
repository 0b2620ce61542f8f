/*
 * Switches an outfit part on or off and redresses the preview character after any change. The
 * switch and the part's list find each other through the ScrollRect above them, and the list's tag
 * gives the key both write. A click here and a row click both end in DressPreview, so the store
 * has to be written first.
 */
#include "meta/on_off_inventory.h"

#include <utility>

#include "meta/inventory_scroll_list.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/scroll_rect.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/player_set_inventory.h"

namespace {
constexpr Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
}

void OnOffInventory::DressPreview(const std::string& key) {
    using Setter = void (PlayerSetInventory::*)();
    // Holds parts that cannot be switched off too, because row clicks of any list come through
    // here.
    static const std::pair<OutfitPart, Setter> SETTERS[] = {
        {OutfitPart::Uniform, &PlayerSetInventory::UniformSet},
        {OutfitPart::Head, &PlayerSetInventory::HeadSet},
        {OutfitPart::Mask, &PlayerSetInventory::HelmetBottomSet},
        {OutfitPart::HelmetTop, &PlayerSetInventory::HelmetTopSet},
        {OutfitPart::Hood, &PlayerSetInventory::HoodSet},
        {OutfitPart::Goggles, &PlayerSetInventory::GooglSet},
    };
    Ref<GameObject> player = GameObject::FindWithTag(ConstanteMoje::PLAYER_TAG);
    PlayerSetInventory* outfit = player ? player->GetComponentInChildren<PlayerSetInventory>(true) : nullptr;
    if (outfit == nullptr) {
        Debug::LogWarning(
            "OnOffInventory: no outfit on an object tagged \"Player\"; the preview is not dressed.");
        return;
    }
    for (const auto& [part, setter] : SETTERS) {
        if (key == OutfitCode::Rule(part).key) (outfit->*setter)();
    }
}

void OnOffInventory::Start() {
    GameStore::Init();
    const ScrollRect* view = GetComponentInParent<ScrollRect>();
    auto* list = view != nullptr ? view->GetComponentInChildren<InventoryScrollList>(true) : nullptr;
    inventoryScrollList = list;
    if (list != nullptr) inventoryName = list->GetGameObject().Tag();
    // A part with no stored value reads 0, which differs from OFF_VALUE, so it shows as on.
    offOrNot = SecurePrefs::GetInt(inventoryName, 0);
    Show(offOrNot == OFF_VALUE);
    if (!buttonComponent) buttonComponent = GetComponent<Button>();
    if (buttonComponent) click = buttonComponent->onClick.Add(this, &OnOffInventory::HandleClick);
}

void OnOffInventory::Show(bool isOff) {
    // Set before the text is looked up, so the next click toggles correctly even when there is no
    // text to update.
    off = isOff;
    Text* text = GetGameObject().GetComponentInChildren<Text>(true);
    if (text == nullptr) return;
    text->text = isOff ? "OFF" : "ON";
    text->color = BLACK;
}

void OnOffInventory::ShowOn() {
    Show(false);
}

void OnOffInventory::HandleClick() {
    // Taken before Show overwrites `off`. With row 3 chosen, one click stores 99 and the next
    // stores 1, not 3.
    const bool wasOff = off;
    Show(!wasOff);
    SecurePrefs::SetInt(inventoryName, wasOff ? ON_VALUE : OFF_VALUE);
    SecurePrefs::Save();
    DressPreview(inventoryName);
}
