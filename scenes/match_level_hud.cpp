/*
 * Builds the HUD as two trees: displays under the canvas, touch controls under the rig. The
 * displays come first because the controls need references to them: the leaving view goes to the
 * menu's leave button, the crosshair and scope overlay to both the wheel button and the zoom
 * toggle. TouchControl makes every touch button here, and a button acts through a named rig
 * button, a component added by the caller, or both. The menu, the wheel halves, the scope overlay
 * and the leaving view start hidden.
 */
#include "scenes/match_level_hud.h"

#include <string>

#include "combat/ammo_text_new.h"
#include "combat/back_to_menu_button.h"
#include "combat/blur_when_paused.h"
#include "combat/blur_when_zoom.h"
#include "combat/camera_controlled_zoom.h"
#include "combat/crosshair_script.h"
#include "combat/game_hud.h"
#include "combat/health_bar.h"
#include "combat/in_game_menu.h"
#include "combat/info_text.h"
#include "combat/mp_menu_from_game.h"
#include "combat/restart_game_button.h"
#include "combat/resume_game_button.h"
#include "combat/set_optics_script.h"
#include "combat/show_statistics.h"
#include "combat/show_wheel.h"
#include "combat/vehicle_controls.h"
#include "combat/wheel_weapon_controller.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"
#include "platform/touch/touch_button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "scenes/ui_builder.h"

namespace match_level_hud {

namespace {

constexpr const char* CLICK_CLIP = "ButtonClick";
// Tied to the two wheel fields that AddMatchHud fills, and also sets how many weapon icons are
// listed.
constexpr int WHEEL_HALVES = 2;
constexpr int OPTICS = 4;  // the reticles of the scope overlay

// A touch button under `parent`, driving the rig button `rigButton` when one is named.
Ref<GameObject> TouchControl(const std::string& name, Transform& parent, const std::string& rigButton = "",
                             bool toggle = false) {
    Ref<GameObject> object = ui_builder::MakeObject(name, &parent);
    auto* touch = object->AddComponent<TouchButton>();
    // An empty name ties the button to no rig button, which leaves the press to the component the
    // caller adds, as with the pause and statistics buttons.
    touch->rigButton = rigButton;
    touch->toggle = toggle;
    object->AddComponent<Image>();
    return object;
}

Ref<AudioClip> ClickClip() {
    AssetStore& assets = World::Current().Assets();
    // Looked up before it is made, so building another HUD against the same asset store reuses the
    // clip instead of adding a second one of that name.
    AudioClip* clip = assets.Find<AudioClip>(CLICK_CLIP);
    return Ref<AudioClip>(clip != nullptr ? clip : assets.Create<AudioClip>(CLICK_CLIP));
}

// The in-match menu, hidden: resume, restart, back to the range chooser, leave the match.
Ref<GameObject> AddMenu(Transform& rig, const Ref<GameObject>& leavingView,
                        const Ref<GameObject>& wheelButton) {
    Ref<GameObject> menu = ui_builder::MakeObject("InGameMenu", &rig);
    menu->AddComponent<InGameMenu>();
    const Ref<AudioClip> click = ClickClip();
    TouchControl("ResumeButton", menu->GetTransform())
        ->AddComponent<ResumeGameButton>()
        ->click.buttonClickFx = click;
    TouchControl("RestartButton", menu->GetTransform())
        ->AddComponent<RestartGameButton>()
        ->click.buttonClickFx = click;
    TouchControl("BackToMenuButton", menu->GetTransform())
        ->AddComponent<BackToMenuButton>()
        ->click.buttonClickFx = click;
    auto* leave = TouchControl("LeaveMatchButton", menu->GetTransform())->AddComponent<MPMenuFromGame>();
    leave->isMultiplay = true;
    // The leave button works on objects outside the menu, so the caller must have made the leaving
    // view and the wheel button before this call.
    leave->blackLoadingCamera = leavingView;
    leave->buttonShowWheel = wheelButton;
    menu->SetActive(false);
    return menu;
}

// One half of the wheel, hidden: eight buttons for the weapons from `startNo` + 1 on.
Ref<GameObject> AddWheelHalf(Transform& rig, int half) {
    // With eight buttons a half, half 0 starts at 0 and holds weapons 1 to 8, while half 1 starts
    // at 8 and holds 9 to 16.
    const int startNo = half * WheelWeaponController::BUTTONS;
    Ref<GameObject> object = ui_builder::MakeObject("WeaponWheel" + std::to_string(half + 1), &rig);
    auto* controller = object->AddComponent<WheelWeaponController>();
    controller->wheelStartNo = startNo;
    for (int i = 0; i < WheelWeaponController::BUTTONS; ++i) {
        const std::string weapon = "Weapon" + std::to_string(startNo + i + 1) + "Button";
        // One string names both the object and the rig button it drives, so renaming one renames
        // the other. In half 1, i = 0 gives 8 + 0 + 1, "Weapon9Button".
        controller->weaponButtons[i] = TouchControl(weapon, object->GetTransform(), weapon);
    }
    object->SetActive(false);
    return object;
}

}  // namespace

Transform& HudCanvas() {
    // Each call makes another canvas, so call it once per level and pass the result on to
    // AddMatchHud.
    Ref<GameObject> canvas = ui_builder::MakeObject(HUD_CANVAS_NAME);
    canvas->AddComponent<Canvas>();
    return canvas->GetTransform();
}

void AddMatchHud(Transform& rig, Transform& hudCanvas) {
    Image* crosshair = ui_builder::MakeImage("Crosshair", &hudCanvas);
    crosshair->GetGameObject().AddComponent<Animator>();
    crosshair->GetGameObject().AddComponent<CrosshairScript>();
    ui_builder::MakeText("AmmoText", &hudCanvas, "")->GetGameObject().AddComponent<AmmoTextNew>();
    Ref<GameObject> healthbar = ui_builder::MakeObject("Healthbar", &hudCanvas);
    healthbar->AddComponent<Slider>();
    // The fill image is a child of the slider's object, and the bar gets it by reference rather
    // than by name.
    healthbar->AddComponent<HealthBar>()->Fill =
        Ref<Image>(ui_builder::MakeImage("Fill", &healthbar->GetTransform()));
    ui_builder::MakeText("HealthText", &healthbar->GetTransform(), "")
        ->GetGameObject()
        .AddComponent<HealthTextNew>();
    // The text and image are in place before InfoText is added, and no field set here links it to
    // them. Check InfoText before renaming or reordering them.
    Ref<GameObject> toast = ui_builder::MakeObject("PickupInfo", &hudCanvas);
    ui_builder::MakeText("PickupText", &toast->GetTransform(), "");
    ui_builder::MakeImage("PickupImage", &toast->GetTransform());
    toast->AddComponent<InfoText>();
    Ref<GameObject> scope = ui_builder::MakeObject("ScopeOverlay", &hudCanvas);
    auto* reticles = scope->AddComponent<SetOpticsScript>();
    // Names count from 1 but the list from 0: "Optic1" is entry 0 and "Optic4" is entry 3.
    for (int optic = 1; optic <= OPTICS; ++optic)
        reticles->opticsObjects.push_back(
            Ref<GameObject>(&ui_builder::MakeImage("Optic" + std::to_string(optic), &scope->GetTransform())
                                 ->GetGameObject()));
    scope->SetActive(false);
    Ref<GameObject> leavingView = ui_builder::MakeObject("LeavingView", &hudCanvas);
    leavingView->SetActive(false);

    TouchControl("StatisticsButton", rig)->AddComponent<ShowStatistics>();
    // A toggle with no rig button. It is made ahead of the menu, whose leave button refers to it,
    // and gets its ShowWheel only further down.
    Ref<GameObject> wheelButton = TouchControl(WHEEL_BUTTON, rig, "", true);
    auto* pause = TouchControl("PauseButton", rig)->AddComponent<BlurWhenPaused>();
    pause->menuButtons = AddMenu(rig, leavingView, wheelButton);

    auto* wheel = wheelButton->AddComponent<ShowWheel>();
    wheel->weaponWheel1 = AddWheelHalf(rig, 0);
    wheel->weaponWheel2 = AddWheelHalf(rig, 1);
    // ShowWheel is given exactly two halves above. Raising WHEEL_HALVES stops the build here until
    // the new half is wired, where the icon loop below would otherwise list icons for weapons
    // without buttons.
    static_assert(WHEEL_HALVES == 2);
    wheel->crosshair = Ref<GameObject>(&crosshair->GetGameObject());
    wheel->optics = scope;
    // Icon k lands at index k - 1, in the order of the wheel buttons: "Weapon9Button", the first
    // of the second half, goes with entry 8, "Weapon9Icon".
    for (int k = 1; k <= WHEEL_HALVES * WheelWeaponController::BUTTONS; ++k)
        wheel->weaponPic.push_back("Weapon" + std::to_string(k) + "Icon");
    // The zoom toggle, which also holds the rig's "Zoom" (the zoomed look sensitivity) while toggled on.
    auto* zoom = TouchControl(ZOOM_BUTTON, rig, "Zoom", true)->AddComponent<BlurWhenZoom>();
    // The same crosshair and scope objects that the wheel button holds, so a change to how either
    // control shows or hides them affects the other.
    zoom->crosshair = Ref<GameObject>(&crosshair->GetGameObject());
    zoom->optics = scope;
    // From here on the buttons get no component of their own, so a press takes effect only through
    // the rig button named last.
    TouchControl("ZoomInButton", rig, CameraControlledZoom::ZOOM_IN);
    TouchControl("ZoomOutButton", rig, CameraControlledZoom::ZOOM_OUT);
    // These drive the rig buttons "Wheel1" and "Wheel2" and are separate from the "WeaponWheel1"
    // and "WeaponWheel2" objects that hold the weapon buttons.
    TouchControl("Wheel1", rig, "Wheel1");
    TouchControl("Wheel2", rig, "Wheel2");
    // Gets into the vehicle the use ray meets, and out while held.
    TouchControl("InteractButton", rig, VehicleControls::INTERACT);
}

}  // namespace match_level_hud
