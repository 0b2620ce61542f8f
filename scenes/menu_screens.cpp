/*
 * Builds the menu screens from objects and components and wires their controls, leaving the
 * behaviour to the shell's own components. The main menu's screens are CanvasGroup panels that
 * trade places: a button hides the panel it sits on and shows another, with no scene change. The
 * lists get an empty content transform and a row template's name, which AddTemplates must
 * register. Lambdas that act on a control hold it by Ref and test it when the event comes.
 * AddMainMenuScreens looks up the mode buttons by name, so they must be on the main panel before
 * it runs.
 */
#include "scenes/menu_screens.h"

#include <tuple>

#include "platform/engine/audio_listener.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/editor_listeners.h"
#include "platform/engine/light.h"
#include "platform/engine/template_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/physics_raycaster.h"
#include "platform/ui/ui_settings.h"
#include "scenes/offline_level.h"
#include "scenes/ui_builder.h"
#include "shell/constante_moje.h"
#include "shell/cosmetic_effects.h"
#include "shell/map_chooser.h"
#include "shell/menu_markers.h"
#include "shell/rank_ladder.h"
#include "shell/rank_widgets.h"
#include "shell/save_player_name.h"
#include "shell/scene_buttons.h"
#include "shell/scene_names.h"
#include "shell/settings_switches.h"

using namespace ui_builder;

namespace menu_screens {
namespace {

// Switches a panel through its group alone; the object stays active, so its components stay in
// place while it is hidden. The three flags move together: with only alpha at 0, an unseen panel
// would still catch the taps meant for the one that replaced it.
void Show(CanvasGroup& panel, bool shown) {
    panel.alpha = shown ? 1.0f : 0.0f;
    panel.blocksRaycasts = shown;
    panel.interactable = shown;
}

// A button that hides `from` and shows `to`; `before` runs first when given.
Button* SwitchButton(const std::string& label, CanvasGroup& from, CanvasGroup& to,
                     std::function<void()> before = {}) {
    // The object's name is built from the label, "Settings" giving "SettingsButton", so rewording
    // a label also renames the object. As a child of `from`, the button disappears with the panel
    // it closes.
    Button* button = MakeButton(label + "Button", &from.GetTransform(), label);
    Ref<CanvasGroup> hide(&from);
    Ref<CanvasGroup> show(&to);
    // `before` runs while the old panel is still shown. The two Refs are tested separately, so if
    // one panel is gone the other still switches.
    EditorListeners::Keep(button->GetGameObject(), button->onClick.Add([hide, show, before] {
        if (before) before();
        if (hide) Show(*hide, false);
        if (show) Show(*show, true);
    }));
    return button;
}

// Callers name both types because Marker appears in no parameter and cannot be deduced. On and off
// are separate buttons under the same control, told apart by their marker component and their
// handler.
template <typename Control, typename Marker>
Button* SwitchImageButton(const std::string& name, Control& control, const std::string& label,
                          void (Control::*handler)()) {
    Button* button = MakeButton(name, &control.GetTransform(), label);
    button->GetGameObject().AddComponent<Marker>();
    EditorListeners::Keep(button->GetGameObject(), button->onClick.Add(&control, handler));
    return button;
}

// Works for any control type with a ChangeVolume that takes no arguments; here SoundSettings and
// MusicSettings.
template <typename Control>
void VolumeSlider(Control& control, const std::string& name) {
    Slider* slider = MakeSlider(name, &control.GetTransform(), 0.0f, 1.0f, 1.0f);
    EditorListeners::Keep(slider->GetGameObject(),
                          slider->onValueChanged.Add([c = Ref<Control>(&control)](float) {
                              // The new value is dropped, as ChangeVolume takes none. The listener
                              // is added after the slider has its starting value of 1, so building
                              // the slider does not trigger it.
                              if (c) c->ChangeVolume();
                          }));
}

// One component class serves both look modes: exactly one of its two flags is true, and the same
// `zoomed` picks the method the listener calls, so flags and listener cannot disagree.
TouchSensitivitySettings* SensitivitySlider(Transform& parent, const std::string& name, bool zoomed) {
    auto* control = MakeObject(name, &parent)->AddComponent<TouchSensitivitySettings>();
    control->isZoomedTouchScroll = zoomed;
    control->isUnzoomedTouchScroll = !zoomed;
    // The range starts at 0.1 rather than 0, which keeps the low end of the slider from meaning no
    // look movement at all.
    Slider* slider = MakeSlider("Slider", &control->GetTransform(), 0.1f, 1.0f, 0.5f);
    EditorListeners::Keep(slider->GetGameObject(),
                          slider->onValueChanged.Add([c = Ref(control), zoomed](float) {
                              if (!c) return;
                              if (zoomed) {
                                  c->ChangeZoomedTouchValue();
                              } else {
                                  c->ChangeUnzoomedTouchValue();
                              }
                          }));
    return control;
}

// The order matters: the gyroscope control takes the objects of both sensitivity controls, and the
// Back button captures the five controls it saves, so these must exist first.
CanvasGroup* OptionsPanel(Transform& canvas, CanvasGroup& main) {
    CanvasGroup* options = Panel("Options", &canvas, false);
    Transform* t = &options->GetTransform();
    auto* sound = MakeObject("SoundSettings", t)->AddComponent<SoundSettings>();
    SwitchImageButton<SoundSettings, SoundOnButton>("SoundOn", *sound, "Sound on", &SoundSettings::SoundOn);
    SwitchImageButton<SoundSettings, SoundOffButton>("SoundOff", *sound, "Sound off",
                                                     &SoundSettings::SoundOff);
    VolumeSlider(*sound, "SoundVolume");
    auto* music = MakeObject("MusicSettings", t)->AddComponent<MusicSettings>();
    SwitchImageButton<MusicSettings, MusicOnButton>("MusicOn", *music, "Music on", &MusicSettings::MusicOn);
    SwitchImageButton<MusicSettings, MusicOffButton>("MusicOff", *music, "Music off",
                                                     &MusicSettings::MusicOff);
    VolumeSlider(*music, "MusicVolume");

    TouchSensitivitySettings* normal = SensitivitySlider(*t, "NormalSensitivity", false);
    TouchSensitivitySettings* zoomed = SensitivitySlider(*t, "ZoomedSensitivity", true);
    Button* gyroButton = MakeButton("GyroButton", t, "Gyroscope");
    auto* gyro = gyroButton->GetGameObject().AddComponent<GyroButtonSettings>();
    gyro->normalSenzitivityGO = &normal->GetGameObject();
    gyro->zoomedSensitivityGO = &zoomed->GetGameObject();
    gyro->GyroscopeOffText = MakeText("GyroscopeOffText", t, "");
    EditorListeners::Keep(gyroButton->GetGameObject(),
                          gyroButton->onClick.Add(gyro, &GyroButtonSettings::GyroButtonPressed));

    // The UI package's own music switch, which the levels' music follows.
    Toggle* levelMusic = MakeToggle("LevelMusicToggle", t, UiSettings::MusicOn());
    MakeText("Label", &levelMusic->GetTransform(), "Level music");
    // The toggle reads the setting once, when it is built; from then on changes go one way, from
    // the toggle to UiSettings.
    EditorListeners::Keep(levelMusic->GetGameObject(),
                          levelMusic->onValueChanged.Add([](bool on) { UiSettings::SetMusicOn(on); }));

    auto* name = MakeObject("PlayerName", t)->AddComponent<SavePlayerName>();
    InputField* input = MakeInputField("NameInput", &name->GetTransform());
    name->nameInputObj = input;
    name->placeHolderObj = MakeText("Placeholder", &input->GetTransform(), "");
    // The typed text is ignored here; the component has the field itself through nameInputObj.
    // Ending the edit and pressing the save button are two events with two different methods.
    EditorListeners::Keep(input->GetGameObject(), input->onEndEdit.Add([n = Ref(name)](const std::string&) {
        if (n) n->FinishedInput();
    }));
    Button* save = MakeButton("SaveNameButton", &name->GetTransform(), "Save name");
    EditorListeners::Keep(save->GetGameObject(), save->onClick.Add(name, &SavePlayerName::ChangeName));

    // Leaving the screen keeps what it shows.
    SwitchButton("Back", *options, main,
                 [s = Ref(sound), m = Ref(music), g = Ref(gyro), n = Ref(normal), z = Ref(zoomed)] {
                     // Each Ref is checked by itself, so a control that is gone skips only its own
                     // save. The level music and the nickname are not in this list, as their
                     // controls act on their own events.
                     if (s) s->SaveSoundVolume();
                     if (m) m->SaveMusicVolume();
                     if (g) g->SaveGyroState();
                     if (n) n->SaveTouchSensitivityValues();
                     if (z) z->SaveTouchSensitivityValues();
                 });
    return options;
}

CanvasGroup* LadderPanel(Transform& canvas, CanvasGroup& main) {
    CanvasGroup* ladder = Panel("RankLadder", &canvas, false);
    auto* list = ladder->GetGameObject().AddComponent<AchievementsScrollList>();
    list->achieveItemList = AchievementsScrollList::RowsOfLadder();
    list->contentPanel = &MakeObject("Content", &ladder->GetTransform())->GetTransform();
    // This only names the template; its builder is the one AddTemplates registers under the same
    // constant.
    list->achievementButtonPref = ObjectTemplate(ACHIEVEMENT_ROW);
    list->lockIcon = "Lock";
    list->rankLevelsData = Asset<RankLevelsData>("RankLevelsData");
    SwitchButton("Back", *ladder, main);
    return ladder;
}

void PlayerInfo(Transform& main) {
    auto info = MakeObject("PlayerInfoMenu", &main);
    info->AddComponent<PlayerInfoMenu>();
    auto* rank = MakeObject("Rank", &info->GetTransform())->AddComponent<LevelMenuRank>();
    // The two lists run in parallel, one entry per step of the ladder. Sprite names count from 1
    // while the index counts from 0, so levels[0] goes with "Rank1".
    for (int l = 0; l < LevelLadder::LEVEL_COUNT; ++l) {
        rank->levels.emplace_back(LevelLadder::STEPS[l].name);
        rank->rankSprites.push_back("Rank" + std::to_string(l + 1));
    }
    MakeImage("RankImage", &rank->GetTransform())->GetGameObject().AddComponent<RankImage>();
    MakeText("CurrentRank", &rank->GetTransform(), "")->GetGameObject().AddComponent<CurrentRank>();
    auto* coins = MakeObject("Coins", &info->GetTransform())->AddComponent<MenuCashPoint>();
    MakeText("Text", &coins->GetTransform(), "");
    auto* xp = MakeObject("XP", &info->GetTransform())->AddComponent<MenuXPPoint>();
    xp->GetGameObject().AddComponent<XPScoreText>();
    MakeText("Text", &xp->GetTransform(), "");
    MakeText("Version", &info->GetTransform(), "1.4.3")->GetGameObject().AddComponent<VersionNumberScript>();
}

// The lock image over a mode's button, which its lock behaviour removes.
template <typename Lock>
void AddLock(Transform& main, const std::string& buttonName) {
    // A main panel without this button simply gets no lock, and nothing is logged, so a renamed
    // mode button loses its lock silently.
    Transform* button = main.Find(buttonName);
    if (button == nullptr) return;
    button->GetGameObject().AddComponent<Lock>()->lockImage = &MakeImage("Lock", button)->GetGameObject();
}

}  // namespace

// A list row's button with its label, icon and lock image.
template <typename Row>
Row* RowParts(GameObject& root) {
    auto* row = root.AddComponent<Row>();
    // The Button sits on the row's root, not on a child, so the row as a whole is the control.
    row->buttonComponent = root.AddComponent<Button>();
    Transform* t = &root.GetTransform();
    row->nameLabel = MakeText("Name", t, "");
    row->iconImage = MakeImage("Icon", t);
    row->lockImage = MakeImage("Lock", t);
    return row;
}

void AddTemplates(TemplateRegistry& templates) {
    templates.Add(ACHIEVEMENT_ROW, [](GameObject& root) {
        auto* row = RowParts<AchievementButton>(root);
        Transform* t = &root.GetTransform();
        // Progress is a fraction from 0 to 1 and starts empty; the texts start blank too, as the
        // template knows nothing of the entry it will show.
        row->achievementSlider = MakeSlider("Progress", t, 0.0f, 1.0f, 0.0f);
        row->description = MakeText("Description", t, "");
        row->bonusQuantity = MakeText("Bonus", t, "");
    });
    templates.Add(MAP_ROW, [](GameObject& root) {
        auto* row = RowParts<MapButton>(root);
        row->buttonClickFx = Asset<AudioClip>(CLICK_SOUND);
    });
}

void AddMainMenuScreens(Transform& canvas, CanvasGroup& main) {
    Transform& t = main.GetTransform();
    PlayerInfo(t);
    AddLock<SinglePlayerLockedButton>(t, "SinglePlayerButton");
    AddLock<MultiplayerModeLockButton>(t, "MultiplayerButton");
    // Both panels go under the canvas, not under the main panel, because hiding a group also hides
    // its children. They are built before the buttons below, which need them as targets.
    CanvasGroup* options = OptionsPanel(canvas, main);
    CanvasGroup* ladder = LadderPanel(canvas, main);
    SwitchButton("Settings", main, *options);
    SwitchButton("Ranks", main, *ladder);
}

void BuildMapChooser() {
    AddMenuCamera(false);
    Transform* canvas = &MakeObject("Canvas")->GetTransform();
    CanvasGroup* panel = Panel(SceneNames::SINGLE_MODE_MENU, canvas, true);
    auto* maps = MakeObject("Maps", &panel->GetTransform())->AddComponent<MapScrollList>();
    maps->contentPanel = &MakeObject("Content", &maps->GetTransform())->GetTransform();
    maps->mapButtonPref = ObjectTemplate(MAP_ROW);
    // Display names in the order of SceneNames::OFFLINE_MAPS, matched by position through `k`. The
    // array needs at least as many names as there are scenes, and reordering one list means
    // reordering the other.
    const char* names[] = {"Desert Outpost", "Harbour", "Old Factory", "Frozen Pass", "Jungle Camp"};
    int k = 0;
    for (const char* scene : SceneNames::OFFLINE_MAPS) {
        // The first scene gets "Desert Outpost" and the icon "Map1", the second "Harbour" and
        // "Map2". mapOrderName carries the scene's name, not a number, and each entry starts out
        // locked.
        maps->mapList.push_back({.mapName = names[k],
                                 .mapOrderName = scene,
                                 .icon = std::string("Map") + std::to_string(k + 1),
                                 .unlocked = false,
                                 .lockIcon = "Lock",
                                 .isMultiplayer = false});
        ++k;
    }
    // Both tuples must deduce to the same type, three const char* values, or the braced list does
    // not compile.
    for (const auto& [name, label, scene] : {std::tuple{offline_level::SHOOTING_RANGE_BUTTON,
                                                        "Shooting range", SceneNames::CHOOSE_SHOOTING_RANGE},
                                             std::tuple{"BackButton", "Back", SceneNames::MENU}}) {
        Button* button = MakeButton(name, &panel->GetTransform(), label);
        auto* script = button->GetGameObject().AddComponent<MenuButtonScript>();
        // No click listener is added here; the script receives its button and the scene to open.
        script->button = button;
        script->sceneToOpen = scene;
    }
    canvas->GetGameObject().AddComponent<UpdateSortingLayerName>();
    MakeObject("MapPreview")->AddComponent<RotatingObject2>();
    MakeGenericDialog(canvas);
}

void AddMenuCamera(bool withHover) {
    auto camera = MakeObject("MainCamera");
    camera->SetTag(Camera::MAIN_CAMERA_TAG);
    camera->GetTransform().localPosition = Vector3(0.0f, 1.5f, -6.0f);
    camera->AddComponent<Camera>();
    camera->AddComponent<AudioListener>();
    auto* clicks = camera->AddComponent<AudioSource>();
    clicks->playOnAwake = false;
    // Without hover the camera gets no raycaster and no event system is made here, so a screen
    // that needs pointer events on 3D objects has to pass true.
    if (!withHover) return;
    camera->AddComponent<PhysicsRaycaster>();
    MakeObject("EventSystem")->AddComponent<EventSystem>();
}

void AddMenuProps() {
    // The soldier on the menu's turntable; making it sets normal time again after a stopped level.
    auto soldier = MakeObject("MenuPlayer");
    soldier->SetTag(ConstanteMoje::MENU_PLAYER_TAG);
    soldier->AddComponent<RotatingObject>();
    MakeObject("MenuBullet")->AddComponent<BulletRotation>();
    auto* light = MakeObject("MenuLight")->AddComponent<Light>();
    light->GetGameObject().AddComponent<PulsingLightEffect>();
    // A crate that lights up under the pointer.
    auto crate = MakeObject("MenuCrate");
    // Level with the menu camera at height 1.5 and straight ahead of it: the camera stands at z
    // -6, so the unit box's near face, at z -0.5, is 5.5 away.
    crate->GetTransform().localPosition = Vector3(0.0f, 1.5f, 0.0f);
    // The pointer's ray needs a collider to hit; without it the highlight would not notice the
    // pointer. It also depends on AddMenuCamera having been called with hover.
    crate->AddComponent<BoxCollider>(Vector3(1.0f));
    crate->AddComponent<Renderer>()->SetMaterial(Asset<Material>("CrateMaterial"));
    auto* highlight = crate->AddComponent<ObjectHighlight>();
    highlight->objectName = "Supply crate";
}

}  // namespace menu_screens
