#pragma once
// What an item is, as an asset the editor makes: its texts for messages and its icon. The kind of item
// goes by class: a plain item, a unit (ammunition, counted in banks) or a unit bank (a weapon with a
// magazine of some unit).

#include <iterator>
#include <string>

#include "platform/engine/resources.h"

enum class hx_ItemKind { Item, Unit, UnitBank, Count };
constexpr const char* HX_ITEM_KIND_NAMES[] = {"Item", "Unit", "UnitBank"};
static_assert(std::size(HX_ITEM_KIND_NAMES) == static_cast<size_t>(hx_ItemKind::Count));

class hx_ItemType : public ScriptableObject {
public:
    std::string IndefiniteArticle = "a";
    std::string DisplayName;      // empty: the asset's name
    std::string DisplayNameFull;  // empty: the display name
    std::string Description;
    std::string Icon;  // the icon texture's name

    virtual hx_ItemKind Kind() const { return hx_ItemKind::Item; }
    const std::string& ShownName() const { return DisplayName.empty() ? GetName() : DisplayName; }
    const std::string& ShownFullName() const {
        return DisplayNameFull.empty() ? ShownName() : DisplayNameFull;
    }
};
