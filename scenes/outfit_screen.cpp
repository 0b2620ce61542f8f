/*
 * Builds the outfit scene and registers the template for one row of its lists. Build sets up the
 * camera, the tagged soldier and the canvas, then walks the part codes and has AddPart make a view
 * for each. The lists get data and a template name here, not finished rows, so the row's look is
 * settled in AddTemplates and its contents in AddPart.
 */
#include "scenes/outfit_screen.h"

#include <string>

#include "meta/inventory_scroll_list.h"
#include "meta/on_off_inventory.h"
#include "platform/engine/template_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/match_level_outfit.h"
#include "scenes/menu_screens.h"
#include "scenes/ui_builder.h"
#include "shell/constante_moje.h"
#include "shell/generic_dialog.h"
#include "shell/scene_buttons.h"
#include "shell/scene_names.h"

using namespace ui_builder;

namespace outfit_screen {

namespace {

// Raising the row count also needs new columns in the table below: a name left out there would be
// a null pointer, which this check does not catch.
static_assert(ROWS_PER_PART <= match_scenes::OUTFIT_ROWS, "every row needs a material on the soldier");

// The rows' names of each part, in code order.
const char* const ROW_NAMES[OutfitCode::PART_COUNT][ROWS_PER_PART] = {
    {"Desert", "Woodland", "Urban", "Arctic"},  // uniform
    {"Clear", "Amber", "Mirror", "Night"},      // goggles
    {"Shaved", "Beard", "Cap", "Bandana"},      // head
    {"Combat", "Tactical", "Pilot", "Riot"},    // helmet top
    {"Cloth", "Skull", "Gas", "Balaclava"},     // mask
    {"Hooded", "Ghillie", "Rain", "Winter"},    // hood
};

// The part's number picks its line in ROW_NAMES, so that table has to stay in the order of the
// enum.
void AddPart(OutfitPart part, Transform* parent) {
    const OutfitPartRule& rule = OutfitCode::Rule(part);
    const std::string name = OutfitCode::Name(part);
    auto view = MakeObject(name + " view", parent);
    view->AddComponent<ScrollRect>();
    MakeText("Title", &view->GetTransform(), name);
    auto listObject = MakeObject(name + " list", &view->GetTransform());
    // The part's key goes on the list as its object tag, not as a field of the list.
    listObject->SetTag(rule.key);
    auto* list = listObject->AddComponent<InventoryScrollList>();
    list->contentPanel = &MakeObject("Content", &listObject->GetTransform())->GetTransform();
    list->inventoryButtonPref = ObjectTemplate(ROW);
    for (int r = 0; r < ROWS_PER_PART; ++r) {
        // Icons count from 0 and prices from 100: the first row has icon suffix "0" and costs 100,
        // the fourth has "3" and costs 400.
        list->inventoryItemList.push_back({.itemName = ROW_NAMES[static_cast<size_t>(part)][r],
                                           .icon = name + std::to_string(r),
                                           .price = static_cast<float>(100 * (r + 1))});
    }
    // A part that must be worn ends here, with its title and list but no switch.
    if (!rule.canBeOff) return;
    Button* toggle = MakeButton(name + " on/off", &view->GetTransform(), "ON");
    toggle->GetGameObject().AddComponent<OnOffInventory>()->buttonComponent = toggle;
}

}  // namespace

void AddTemplates(TemplateRegistry& templates) {
    // The labels start empty because one template serves the rows of all parts.
    templates.Add(ROW, [](GameObject& root) {
        auto* row = root.AddComponent<InventoryButton>();
        row->buttonComponent = root.AddComponent<Button>();
        Transform* t = &root.GetTransform();
        row->nameLabel = MakeText("Name", t, "");
        row->iconImage = MakeImage("Icon", t);
        row->priceText = MakeText("Price", t, "");
    });
}

void Build() {
    menu_screens::AddMenuCamera(false);
    auto soldier = MakeObject("OutfitPreview");
    soldier->SetTag(ConstanteMoje::PLAYER_TAG);
    match_scenes::AddOutfit(*soldier);
    auto canvasObject = MakeObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = &canvasObject->GetTransform();
    CanvasGroup* panel = Panel(SCENE, canvas, true);
    Transform* t = &panel->GetTransform();
    // The cast relies on the parts being numbered from 0 to PART_COUNT - 1 without gaps.
    for (size_t p = 0; p < OutfitCode::PART_COUNT; ++p) AddPart(static_cast<OutfitPart>(p), t);
    Button* back = MakeButton("BackButton", t, "Back");
    auto* script = back->GetGameObject().AddComponent<MenuButtonScript>();
    script->button = back;
    script->sceneToOpen = SceneNames::MENU;
    // The dialog hangs on the canvas beside the panel, so it is not tied to the panel's own
    // visibility.
    MakeGenericDialog(canvas);
}

}  // namespace outfit_screen
