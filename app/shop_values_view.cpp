/*
 * Reads the shop, outfit, wheel and daily-reward widgets and adds their state as text lines to the
 * end of the caller's list, in a fixed order of three groups. Widgets that give one line each go
 * through Each, which skips those under a hidden panel. Those that may give several lines, or need
 * a visibility test of their own, are walked through Found. The code only reads the world, as
 * Found requires while its list is walked.
 */
#include "app/shop_values_view.h"

#include "app/screen_lines.h"
#include "meta/buy_weapon_item_script.h"
#include "meta/daily_reward_tile.h"
#include "meta/daily_rewards_window.h"
#include "meta/inventory_scroll_list.h"
#include "meta/on_off_inventory.h"
#include "meta/shop_labels.h"
#include "meta/spin_wheel.h"
#include "meta/weapon_shop_button.h"
#include "platform/store/secure_prefs.h"

using screen_lines::Each;
using screen_lines::Number;
using screen_lines::OnScreen;
using screen_lines::TextOf;

namespace shop_values_view {

namespace {

const char* KindOf(ButtonType type) {
    switch (type) {
        case ButtonType::WEAPON_BUTTON:
            return "weapon";
        case ButtonType::SKIN_BUTTON:
            return "skin";
        case ButtonType::EXTRA_BUTTON:
            return "extra";
    }
    // A value outside the enumerators ends here and gives a row with no kind.
    return "";
}

// The status is joined with a space only when there is one, so an empty status leaves no trailing
// blank.
std::string PriceLine(const char* what, const ItemPriceLabel& label) {
    const std::string status = label.statusText ? label.statusText->text : "";
    return std::string(what) + " price: " + TextOf(label.GetGameObject()) +
           (status.empty() ? "" : " " + status);
}

template <typename Bar>
void BarLine(std::vector<std::string>& lines, const char* what) {
    Each<Bar>(lines, [what](const Bar& bar) {
        // The length comes from the Scrollbar on the same object as the bar; without one the line
        // reads 0.00.
        const auto* shown = bar.template GetComponent<Scrollbar>();
        return std::string(what) + ": " + Number(shown != nullptr ? shown->Size() : 0.0f);
    });
}

void ShopLines(std::vector<std::string>& lines) {
    Each<WeaponShopButton>(lines, [](const WeaponShopButton& row) {
        return std::string("  ") + KindOf(row.buttonType) + " " + (row.nameLabel ? row.nameLabel->text : "") +
               ": " + (row.priceText ? row.priceText->text : "");
    });
    Each<WeaponName>(lines, [](const WeaponName& name) { return "weapon: " + TextOf(name.GetGameObject()); });
    BarLine<FireRateScroll>(lines, "fire rate");
    BarLine<DamageScroll>(lines, "damage");
    BarLine<AccuracyScroll>(lines, "accuracy");
    Each<WeaponPrice>(lines, [](const WeaponPrice& p) { return PriceLine("weapon", p); });
    Each<SkinPrice>(lines, [](const SkinPrice& p) { return PriceLine("skin", p); });
    Each<ExtraPrice>(lines, [](const ExtraPrice& p) { return PriceLine("extra", p); });
    Each<TotalPrice>(lines, [](const TotalPrice& t) { return "total: " + TextOf(t.GetGameObject()); });
    Each<AvailableCash>(lines, [](const AvailableCash& c) { return "coins: " + TextOf(c.GetGameObject()); });
    for (BuyWeaponItemScript* buy : screen_lines::Found<BuyWeaponItemScript>()) {
        if (buy->buttonWithGlint && buy->buttonWithGlint->ActiveInHierarchy() && OnScreen(*buy)) {
            const Image* image = buy->buttonWithGlint->GetComponent<Image>();
            // An exact colour match: a missing image or another colour is worded as yellow.
            const bool green = image != nullptr && image->color == ShopRules::GREEN;
            lines.push_back("buy button: " + TextOf(*buy->buttonWithGlint) +
                            (green ? ", green" : ", yellow"));
        }
        for (const Ref<GameObject>& panel : {buy->notEnoughMoneyButton, buy->notEnoughMoneyPlayMore}) {
            if (panel && panel->ActiveInHierarchy()) lines.push_back("panel: " + TextOf(*panel));
        }
    }
}

void OutfitLines(std::vector<std::string>& lines) {
    Each<InventoryButton>(lines, [](const InventoryButton& row) {
        // The list object's tag is both the printed category and the preference key that holds the
        // chosen position. With nothing stored -1 comes back, so a row at position 0 or above is
        // not marked as chosen.
        const std::string key = row.inventoryScrollList ? row.inventoryScrollList->GetGameObject().Tag() : "";
        const bool chosen = SecurePrefs::GetInt(key, -1) == row.buttonPosition;
        return "  " + key + " " + std::to_string(row.buttonPosition) + " " + row.inventoryItem.itemName +
               ": " + (row.priceText ? row.priceText->text : "") + (chosen ? ", chosen" : "");
    });
    Each<OnOffInventory>(lines, [](const OnOffInventory& s) {
        return s.inventoryName + " switch: " + TextOf(s.GetGameObject());
    });
}

// The window's count-down to the minute: it would otherwise print a line every second.
std::string ToTheMinute(const std::string& text) {
    const size_t at = text.find(':');
    // Looks for two digits' room and a second colon after the first: "02:15:40 left" has colons at
    // 2 and 5, so the first 5 characters stay, ":40" is dropped and "02:15 left" remains. A
    // shorter text such as "5:07" comes back unchanged, and the size test keeps text[at + 3] in
    // range.
    if (at == std::string::npos || at + 6 > text.size() || text[at + 3] != ':') return text;
    return text.substr(0, at + 3) + text.substr(at + 6);
}

void RewardLines(std::vector<std::string>& lines) {
    Each<SpinWheel>(lines, [](const SpinWheel& wheel) {
        // The order of the tests ranks the states: a shown reward hides the others, then spinning,
        // then any angle other than exactly 0 as stopped. The range test guards the index into
        // prize; a number outside it falls through to the later states.
        if (wheel.yourReward && wheel.yourReward->ActiveSelf() && wheel.itemNumber >= 0 &&
            wheel.itemNumber < static_cast<int>(wheel.prize.size()))
            return "wheel: your reward " + wheel.prize[static_cast<size_t>(wheel.itemNumber)];
        if (wheel.spinning) return std::string("wheel: spinning");
        if (wheel.WheelAngle() != 0.0f) return std::string("wheel: stopped");
        return "wheel: " + std::to_string(wheel.prize.size()) + " prizes, ready to spin";
    });
    Each<DailyRewardTile>(lines, [](const DailyRewardTile& tile) {
        return "  " + (tile.textDay ? tile.textDay->text : "") + ": " +
               (tile.textReward ? tile.textReward->text : "") + ", " +
               DAILY_REWARD_TILE_STATE_NAMES[static_cast<size_t>(tile.state)];
    });
    for (DailyRewardsWindow* window : screen_lines::Found<DailyRewardsWindow>()) {
        if (!window->IsShown()) continue;
        // One window can give both lines, as each depends on its own object being active.
        if (window->textTimeDue && window->textTimeDue->GetGameObject().ActiveInHierarchy())
            lines.push_back("daily reward: " + ToTheMinute(window->textTimeDue->text));
        if (window->panelReward && window->panelReward->ActiveInHierarchy() && window->textReward)
            lines.push_back("daily reward: " + window->textReward->text);
    }
}

}  // namespace

void Append(std::vector<std::string>& lines) {
    ShopLines(lines);
    OutfitLines(lines);
    RewardLines(lines);
}

}  // namespace shop_values_view
