#include "scenes/weapon_shop_scene.h"

#include <string>

#include "meta/configure_weapon_script.h"
#include "meta/rewarded_ads_on_off.h"
#include "meta/touch_rotate_weapon.h"
#include "meta/watch_rev_wof.h"
#include "meta/weapon_set_inventory.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/editor_listeners.h"
#include "platform/engine/mouse_pointer.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "scenes/ui_builder.h"
#include "shell/generic_dialog.h"
#include "shell/scene_buttons.h"
#include "shell/scene_names.h"

using namespace ui_builder;

namespace weapon_shop_scene {

namespace {

constexpr int SKINS_PER_WEAPON = 2;
const Vector3 FRONT_POSITION(0.0f, 0.0f, 2.0f);  // before the camera at the origin

// The extra objects a model carries: the base sight, then for the weapons that take them a silencer and
// two optics.
int ExtraCount(int weaponIndex) {
    return ConfigureWeaponScript::GroupOf(weaponIndex) == ConfigureWeaponScript::ExtraGroup::NoExtras ? 1 : 4;
}

Ref<Material> Skin(int weaponNumber, int skin) {
    const std::string name = "Weapon" + std::to_string(weaponNumber) + "Skin" + std::to_string(skin);
    AssetStore& assets = World::Current().Assets();
    Material* material = assets.Find<Material>(name);
    return material != nullptr ? material : assets.Create<Material>(name);
}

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
    for (int s = 0; s < SKINS_PER_WEAPON; ++s) configuration->weaponSkinMaterial.push_back(Skin(number, s));
    static const char* const EXTRA_NAMES[] = {"BaseSight", "Silencer", "Optic2", "Optic3"};
    for (int e = 0; e < ExtraCount(index); ++e)
        configuration->extraWeaponObjects.push_back(MakeObject(EXTRA_NAMES[e], &model->GetTransform()));
    model->AddComponent<TouchRotateWeapon>()->weaponRotationType = WeaponRotationType::Y_ROTATED_WEAPON;
    model->SetActive(false);  // the preview set shows the stored one
    return model;
}

void AddPreview() {
    auto eye = MakeObject("Main Camera");
    eye->SetTag(Camera::MAIN_CAMERA_TAG);
    eye->AddComponent<Camera>();
    MakeObject("MousePointer")->AddComponent<MousePointer>();
    auto holder = MakeObject("WeaponInventory");
    holder->SetTag(WeaponSetInventory::TAG);
    auto* set = holder->AddComponent<WeaponSetInventory>();
    set->defWeaponSet = DEFAULT_MODEL;
    auto front = MakeObject("CameraFrontPosition", &eye->GetTransform());
    front->GetTransform().localPosition = FRONT_POSITION;
    set->cameraFrontPosition = &front->GetTransform();
    auto models = MakeObject("WeaponModels");
    for (int i = 0; i < WEAPON_COUNT; ++i) {
        set->weaponShopItems.push_back(MakeModel(i, &models->GetTransform()));
        // The rows of each model's skins and extras: filled by the shop's lists.
        auto skins = MakeObject("SkinList" + std::to_string(i + 1), &holder->GetTransform());
        auto extras = MakeObject("ExtraList" + std::to_string(i + 1), &holder->GetTransform());
        skins->SetActive(false);
        extras->SetActive(false);
        set->weaponShopSkinLists.push_back(skins);
        set->weaponShopExtraLists.push_back(extras);
    }
}

}  // namespace

void BuildWeaponShopMenu() {
    AddPreview();
    auto canvasObject = MakeObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = &canvasObject->GetTransform();
    CanvasGroup* panel = Panel(SceneNames::WEAPON_SHOP_MENU, canvas, true);
    Transform* t = &panel->GetTransform();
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
    panel->GetGameObject().AddComponent<RewardedAdsOnOff>()->rewardedButton = &wheel->GetGameObject();
    MakeGenericDialog(canvas);
}

}  // namespace weapon_shop_scene
