/*
 * Assembles the weapon shop's scene: sixteen preview models, the lists that sell weapons, skins
 * and extras, and the panel that shows prices and buys. The tables are turned into Item lists,
 * which MakeList stores on ShopScrollList components along with the name of the row template that
 * AddTemplates registers. One zero-based weapon index ties a weapon's table row, model, skin list
 * and extra list together, while object names and item keys use that index plus one.
 * BuildWeaponShopMenu runs the whole assembly; the offer panels, the per-weapon lists, the models
 * and the free spin button start inactive.
 */
#include "scenes/weapon_shop_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "meta/buy_weapon_item_script.h"
#include "meta/configure_weapon_script.h"
#include "meta/rewarded_ads_on_off.h"
#include "meta/shop_labels.h"
#include "meta/shop_leftovers.h"
#include "meta/shop_scroll_list.h"
#include "meta/touch_rotate_weapon.h"
#include "meta/watch_rev_video500.h"
#include "meta/watch_rev_wof.h"
#include "meta/weapon_set_inventory.h"
#include "meta/weapon_shop_button.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/editor_listeners.h"
#include "platform/engine/mouse_pointer.h"
#include "platform/engine/renderer.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "scenes/ui_builder.h"
#include "shell/generic_dialog.h"
#include "shell/menu_markers.h"
#include "shell/scene_buttons.h"
#include "shell/scene_names.h"

using namespace ui_builder;

namespace weapon_shop_scene {

namespace {

// Sets both the number of materials on a model and the number of rows in its skin list, so skin s
// in the list stands for material s on the model. SkinItems needs a name for each.
constexpr int SKINS_PER_WEAPON = 2;
const Vector3 FRONT_POSITION(0.0f, 0.0f, 2.0f);  // before the camera at the origin

// The extra objects a model carries: the base sight, then for the weapons that take them a silencer and
// two optics.
int ExtraCount(int weaponIndex) {
    // The result must not exceed 4, the length of both EXTRA_NAMES and EXTRAS, because loops index
    // those arrays up to it.
    return ConfigureWeaponScript::GroupOf(weaponIndex) == ConfigureWeaponScript::ExtraGroup::NoExtras ? 1 : 4;
}

// Looks the material up by name before creating it, so building the shop again in the same world
// reuses it. The weapon number counts from 1 and the skin from 0: the second skin of weapon 8 is
// "Weapon8Skin1".
Ref<Material> Skin(int weaponNumber, int skin) {
    const std::string name = "Weapon" + std::to_string(weaponNumber) + "Skin" + std::to_string(skin);
    AssetStore& assets = World::Current().Assets();
    Material* material = assets.Find<Material>(name);
    return material != nullptr ? material : assets.Create<Material>(name);
}

// Takes the zero-based index and names the model by index + 1. Index 2, for example, becomes
// "WeaponModel3", waiting at x = 9, z = 10, while DEFAULT_MODEL gets FRONT_POSITION.
Ref<GameObject> MakeModel(int index, Transform* parent) {
    const int number = index + 1;
    auto model = MakeObject("WeaponModel" + std::to_string(number), parent);
    // The default model stands at the front; the others wait off to the side until a row moves them.
    model->GetTransform().localPosition =
        index == DEFAULT_MODEL ? FRONT_POSITION : Vector3(3.0f * static_cast<float>(index + 1), 0.0f, 10.0f);
    model->AddComponent<Renderer>();
    model->AddComponent<BoxCollider>(Vector3(1.5f, 0.6f, 0.4f));
    auto* configuration = model->AddComponent<ConfigureWeaponScript>();
    configuration->weaponNumber = number;
    // Materials are pushed in skin order, so a position in this vector is the skin's number.
    for (int s = 0; s < SKINS_PER_WEAPON; ++s) configuration->weaponSkinMaterial.push_back(Skin(number, s));
    static const char* const EXTRA_NAMES[] = {"BaseSight", "Silencer", "Optic2", "Optic3"};
    // The children follow the order of EXTRAS: "Silencer" and the silencer's row are both entry 1,
    // "Optic3" and the scope both entry 3.
    for (int e = 0; e < ExtraCount(index); ++e)
        configuration->extraWeaponObjects.push_back(MakeObject(EXTRA_NAMES[e], &model->GetTransform()));
    model->AddComponent<TouchRotateWeapon>()->weaponRotationType = WeaponRotationType::Y_ROTATED_WEAPON;
    model->SetActive(false);  // the preview set shows the stored one
    return model;
}

// The weapons of the main list, in model order: name, price, fire rate, damage, accuracy.
struct WeaponRow {
    const char* name;
    // In coins; 0 marks a weapon that costs nothing, as with the pistol and the battle rifle.
    int price;
    // Fractions from 0 to 1, not real units such as rounds or metres.
    float fireRate, damage, accuracy;
};
// A row's place is its identity: row i becomes key "Weapon" plus i + 1 and belongs to model i.
// Inserting or moving a row therefore shifts the keys and models of the rows after it. The entry
// at DEFAULT_MODEL, the battle rifle, is priced 0 because that weapon is owned from the start.
// With the size fixed by WEAPON_COUNT, a missing row would compile but be filled with zeros and a
// null name.
constexpr WeaponRow WEAPONS[WEAPON_COUNT] = {
    {"Pistol", 0, 0.4f, 0.3f, 0.6f},
    {"Magnum", 400, 0.3f, 0.6f, 0.6f},
    {"Assault Rifle", 900, 0.8f, 0.5f, 0.5f},
    {"Shotgun", 700, 0.3f, 0.9f, 0.2f},
    {"Grenade Launcher", 1500, 0.2f, 1.0f, 0.3f},
    {"SMG", 800, 0.9f, 0.4f, 0.4f},
    {"Carbine", 1000, 0.7f, 0.5f, 0.6f},
    {"Battle Rifle", 0, 0.6f, 0.6f, 0.6f},
    {"Sniper Rifle", 1800, 0.2f, 0.9f, 0.9f},
    {"Light MG", 1600, 1.0f, 0.6f, 0.3f},
    {"Marksman Rifle", 1400, 0.4f, 0.8f, 0.8f},
    {"Rocket Launcher", 2000, 0.1f, 1.0f, 0.4f},
    {"Crossbow", 1200, 0.2f, 0.8f, 0.7f},
    {"Heavy SMG", 1100, 0.9f, 0.5f, 0.4f},
    {"Tactical Rifle", 1300, 0.7f, 0.6f, 0.7f},
    {"Compact SMG", 600, 1.0f, 0.3f, 0.4f},
};
// An extra carries accuracy as its only statistic; ExtraItems leaves the fire rate and damage of
// its items at their defaults.
struct ExtraRow {
    const char* name;
    int price;
    float accuracy;
};
// Entries must keep the order of EXTRA_NAMES in MakeModel, since both are addressed by the same
// extra number.
constexpr ExtraRow EXTRAS[] = {
    {"Base sight", 0, 0.5f}, {"Silencer", 300, 0.55f}, {"Red dot", 400, 0.7f}, {"Scope", 600, 0.9f}};
constexpr int SOLD_EXTRAS = 2;  // base sight and silencer on every list; the optics where the model has them

// Turns the table into shop items; the item order name and the icon name both come from the row's
// place, so the first row gives "Weapon1" and "WeaponIcon1".
std::vector<Item> WeaponItems() {
    std::vector<Item> items;
    for (int i = 0; i < WEAPON_COUNT; ++i) {
        const WeaponRow& w = WEAPONS[i];
        items.push_back({.itemName = w.name,
                         .itemOrderName = "Weapon" + std::to_string(i + 1),
                         .icon = "WeaponIcon" + std::to_string(i + 1),
                         .price = w.price,
                         .fireRate = w.fireRate,
                         .damage = w.damage,
                         .accuracy = w.accuracy});
    }
    return items;
}

// Keys join the weapon's number and the skin's index, so they differ between weapons even though
// the display names repeat: index 2 with skin 1 gives "Weapon3SkinItem1".
std::vector<Item> SkinItems(int index) {
    static const char* const NAMES[SKINS_PER_WEAPON] = {"Standard", "Camo"};
    std::vector<Item> items;
    for (int s = 0; s < SKINS_PER_WEAPON; ++s) {
        const std::string key = "Weapon" + std::to_string(index + 1) + "SkinItem" + std::to_string(s);
        // The price grows by 250 a step from zero, so Standard is free and Camo costs 250.
        items.push_back({.itemName = NAMES[s], .itemOrderName = key, .icon = "SkinIcon", .price = s * 250});
    }
    return items;
}

// A weapon without extras gets max(2, 1) = 2 rows, the base sight and the silencer; the others get
// max(2, 4) = 4, which adds the red dot and the scope.
std::vector<Item> ExtraItems(int index) {
    const int count = std::max(SOLD_EXTRAS, ExtraCount(index));
    std::vector<Item> items;
    for (int e = 0; e < count; ++e) {
        const std::string key = "Weapon" + std::to_string(index + 1) + "ExtraItem" + std::to_string(e);
        items.push_back({.itemName = EXTRAS[e].name,
                         .itemOrderName = key,
                         .icon = "ExtraIcon",
                         .price = EXTRAS[e].price,
                         .accuracy = EXTRAS[e].accuracy});
    }
    return items;
}

// Creates no rows itself: it leaves the list with its items, the template for a row and the
// "Content" transform to hold them. The index says which weapon a skin or extra list belongs to.
ShopScrollList* MakeList(const std::string& name, Transform* parent, ButtonType type, int index,
                         std::vector<Item> items) {
    auto object = MakeObject(name, parent);
    auto* list = object->AddComponent<ShopScrollList>();
    list->itemList = std::move(items);
    list->contentPanel = &MakeObject("Content", &object->GetTransform())->GetTransform();
    // Must be the same name that AddTemplates registers.
    list->weaponShopButtonPref = ObjectTemplate(SHOP_ROW);
    list->buttonType = type;
    list->buttonWeaponIndex = index;
    return list;
}

// Builds the camera, the pointer and the tagged inventory object, then fills the inventory's three
// vectors with models, skin lists and extra lists.
void AddPreview(Transform* listParent) {
    auto eye = MakeObject("Main Camera");
    eye->SetTag(Camera::MAIN_CAMERA_TAG);
    eye->AddComponent<Camera>();
    MakeObject("MousePointer")->AddComponent<MousePointer>();
    auto holder = MakeObject("WeaponInventory");
    holder->SetTag(WeaponSetInventory::TAG);
    auto* set = holder->AddComponent<WeaponSetInventory>();
    set->defWeaponSet = DEFAULT_MODEL;
    // The front marker is a child of the camera, while the default model is placed under
    // "WeaponModels" with the same coordinates. The two spots agree as long as both the camera and
    // that parent stay at the origin without rotation.
    auto front = MakeObject("CameraFrontPosition", &eye->GetTransform());
    front->GetTransform().localPosition = FRONT_POSITION;
    set->cameraFrontPosition = &front->GetTransform();
    auto models = MakeObject("WeaponModels");
    // Each pass adds one entry to each of the three vectors, so entry i in all of them means the
    // same weapon.
    for (int i = 0; i < WEAPON_COUNT; ++i) {
        set->weaponShopItems.push_back(MakeModel(i, &models->GetTransform()));
        // The rows of each model's skins and extras: filled by the shop's lists.
        Ref<GameObject> skins(&MakeList("SkinList" + std::to_string(i + 1), listParent,
                                        ButtonType::SKIN_BUTTON, i, SkinItems(i))
                                   ->GetGameObject());
        Ref<GameObject> extras(&MakeList("ExtraList" + std::to_string(i + 1), listParent,
                                         ButtonType::EXTRA_BUTTON, i, ExtraItems(i))
                                    ->GetGameObject());
        // The weapon lists for skins and extras start inactive, so sixteen of each do not show at
        // once.
        skins->SetActive(false);
        extras->SetActive(false);
        set->weaponShopSkinLists.push_back(skins);
        set->weaponShopExtraLists.push_back(extras);
    }
}

// A panel hidden until the buy button opens it, with a button that hides it again.
GameObject* MakeOfferPanel(const std::string& name, Transform* parent, const std::string& message,
                           const std::string& closeLabel) {
    auto panel = MakeObject(name, parent);
    MakeText("Message", &panel->GetTransform(), message);
    Button* close = MakeButton("CloseButton", &panel->GetTransform(), closeLabel);
    // The click handler captures a counted or checked reference by value and tests it, since the
    // handler may outlive the panel.
    Ref<GameObject> hidden = panel;
    EditorListeners::Keep(close->GetGameObject(), close->onClick.Add([hidden] {
        if (hidden) hidden->SetActive(false);
    }));
    panel->SetActive(false);
    return panel.Get();
}

// Works for any component type that has priceText and statusText fields. The price text is created
// before the status text, and that order has to stay, because the price is expected to be the
// first text under the label.
template <typename Label>
Label* MakePriceLabel(const std::string& name, Transform* parent) {
    auto object = MakeObject(name, parent);
    auto* label = object->AddComponent<Label>();
    label->priceText = MakeText("Price", &object->GetTransform(), "");  // the first text: the price
    label->statusText = MakeText("Status", &object->GetTransform(), "");
    return label;
}

// The bars are built alike, so the marker type is what tells fire rate, damage and accuracy apart.
template <typename Marker>
void MakeBar(const std::string& name, Transform* parent) {
    auto object = MakeObject(name, parent);
    object->AddComponent<Scrollbar>();
    object->AddComponent<Marker>();
}

// Takes two parents: the detail panel goes under the player info object, while the two offer
// panels go directly under the screen's panel.
void AddDetailPanel(Transform* info, Transform* t) {
    auto panel = MakeObject("WeaponItem", info);
    panel->SetTag(BuyWeaponItemScript::PANEL_TAG);
    Transform* p = &panel->GetTransform();
    MakeText("WeaponName", p, "")->GetGameObject().AddComponent<WeaponName>();
    MakeBar<FireRateScroll>("FireRate", p);
    MakeBar<DamageScroll>("Damage", p);
    MakeBar<AccuracyScroll>("Accuracy", p);
    auto* weaponPrice = MakePriceLabel<WeaponPrice>("WeaponPrice", p);
    auto* skinPrice = MakePriceLabel<SkinPrice>("SkinPrice", p);
    auto* extraPrice = MakePriceLabel<ExtraPrice>("ExtraPrice", p);
    auto total = MakeObject("TotalPrice", p);
    total->AddComponent<TotalPrice>()->priceText = MakeText("Text", &total->GetTransform(), "0 C");
    auto cash = MakeObject("AvailableCash", p);
    cash->AddComponent<AvailableCash>()->cashText = MakeText("Text", &cash->GetTransform(), "");
    // The buying script sits on an outer object and the clickable button is its child, so the
    // script can refer to the button object separately from its own.
    auto* buy = MakeObject("BuyButton", p)->AddComponent<BuyWeaponItemScript>();
    Button* glint = MakeButton("BuyButtonWithGlint", &buy->GetTransform(), BuyWeaponItemScript::SAVE_TEXT);
    // MakeButton already adds an Image, so that one is reused and a second is not added.
    Image* glintImage = glint->GetComponent<Image>();
    if (glintImage == nullptr) glintImage = glint->GetGameObject().AddComponent<Image>();
    glintImage->color = ShopRules::GREEN;  // nothing to pay yet
    buy->buttonWithGlint = &glint->GetGameObject();
    buy->buttonComponent = glint;
    buy->buttonClickFx = Asset<AudioClip>(CLICK_SOUND);
    // The script gets the same label components that were placed in the panel above, so those must
    // be created first.
    buy->weaponStatus = weaponPrice;
    buy->skinStatus = skinPrice;
    buy->extraStatus = extraPrice;
    // The offer of coins for a rewarded video, and the panel for when no video is loaded.
    GameObject* offer =
        MakeOfferPanel("NotEnoughMoney", t, "Not enough coins! Watch a video for 500 coins?", "No thanks");
    offer->AddComponent<NotEnoughMoneyButton>();
    Button* watch = MakeButton("WatchVideoButton", &offer->GetTransform(), "Watch video");
    // The video script lives on the button that triggers it, and its method is registered as the
    // click listener.
    EditorListeners::Keep(watch->GetGameObject(),
                          watch->onClick.Add(watch->GetGameObject().AddComponent<WatchRevVideo500>(),
                                             &WatchRevVideo500::ShowRewardedVideo));
    buy->notEnoughMoneyButton = offer;
    buy->notEnoughMoneyPlayMore =
        MakeOfferPanel("NotEnoughMoneyPlayMore", t, "Not enough coins! Play more to earn coins.", "OK");
}

}  // namespace

// The registered function receives a bare root object and dresses it as one shop row, filling the
// row script's references to its button, texts and pictures.
void AddTemplates(TemplateRegistry& templates) {
    templates.Add(SHOP_ROW, [](GameObject& root) {
        auto* row = root.AddComponent<WeaponShopButton>();
        row->buttonComponent = root.AddComponent<Button>();
        Transform* t = &root.GetTransform();
        row->nameLabel = MakeText("Name", t, "");
        row->iconImage = MakeImage("Icon", t);
        row->lockImage = MakeImage("Lock", t);
        row->priceText = MakeText("Price", t, "");
        // Asset finds the clip by name or creates it once, so rows and the buy button in one world
        // share it.
        row->buttonClickFx = Asset<AudioClip>(CLICK_SOUND);
    });
}

// Creates the canvas and its visible panel first, since everything but the preview's camera,
// pointer, inventory and models is parented below them.
void BuildWeaponShopMenu() {
    auto canvasObject = MakeObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = &canvasObject->GetTransform();
    CanvasGroup* panel = Panel(SceneNames::WEAPON_SHOP_MENU, canvas, true);
    Transform* t = &panel->GetTransform();
    auto info = MakeObject("PlayerInfoMenu", t);
    info->AddComponent<PlayerInfoMenu>();
    // This is the one list flagged as main; the skin and extra lists keep the flag's default.
    MakeList("WeaponList", &info->GetTransform(), ButtonType::WEAPON_BUTTON, 0, WeaponItems())
        ->isMainWeaponList = true;
    AddPreview(&info->GetTransform());
    AddDetailPanel(&info->GetTransform(), t);
    // What the editor's scene still carries from earlier versions of the shop; nothing calls it.
    auto leftovers = MakeObject("Leftovers", t);
    leftovers->AddComponent<WeaponInfoButton>();
    leftovers->AddComponent<SampleButton>();
    leftovers->AddComponent<PooledObject>();
    leftovers->AddComponent<WeaponUpgradeSelector>();
    leftovers->AddComponent<WheelOfFortuneScript>();
    leftovers->SetActive(false);
    Button* back = MakeButton("BackButton", t, "Back");
    auto* backScript = back->GetGameObject().AddComponent<MenuButtonScript>();
    backScript->button = back;
    backScript->sceneToOpen = SceneNames::MENU;
    // A free spin of the wheel for a rewarded video, offered once a video has loaded.
    Button* wheel = MakeButton("WatchVideoForSpinButton", t, "Free spin");
    EditorListeners::Keep(
        wheel->GetGameObject(),
        wheel->onClick.Add(wheel->GetGameObject().AddComponent<WatchRevWOF>(), &WatchRevWOF::SpinTheWheel));
    wheel->GetGameObject().SetActive(false);
    // The switch sits on the panel, which stays active, and points at the button, which starts
    // inactive.
    panel->GetGameObject().AddComponent<RewardedAdsOnOff>()->rewardedButton = &wheel->GetGameObject();
    // The dialog goes under the canvas and not the panel, so it is not bound to the panel's canvas
    // group.
    MakeGenericDialog(canvas);
}

}  // namespace weapon_shop_scene
