/*
 * Fills three registries: scene builders by name, object templates and component types. A scene's
 * entry holds only a function; the objects are made when that function runs, and the builder
 * leaves them in the current world instead of returning them. The private builders here cover the
 * splash, sign-in, loading and menu scenes, while the others come from the neighbouring scene
 * modules. Consent texts, advertising settings and policy links are named assets shared through
 * the world, so their helpers look for an existing one before filling in a new one.
 */
#include "scenes/game_scenes.h"

#include "chat/chat_window.h"
#include "combat/vehicle_templates.h"
#include "meta/monetization_manager.h"
#include "meta/quillet_service.h"
#include "meta/reward_time_internet.h"
#include "meta/show_achievements.h"
#include "meta/show_leaderboard.h"
#include "meta/velvo_settings.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/world.h"
#include "platform/ui/text_generator.h"
#include "scenes/dev_scenes.h"
#include "scenes/level_decor.h"
#include "scenes/lobby_scenes.h"
#include "scenes/match_scenes.h"
#include "scenes/menu_screens.h"
#include "scenes/offline_level.h"
#include "scenes/outfit_screen.h"
#include "scenes/pack_level.h"
#include "scenes/reward_scenes.h"
#include "scenes/ui_builder.h"
#include "scenes/weapon_shop_scene.h"
#include "shell/eye_toggle.h"
#include "shell/game_manager.h"
#include "shell/generic_dialog.h"
#include "shell/loading_bars.h"
#include "shell/menu_manager.h"
#include "shell/options_panel_links.h"
#include "shell/scene_buttons.h"
#include "shell/scene_names.h"
#include "shell/sign_in_dialog.h"
#include "shell/start_up_screens.h"

using namespace ui_builder;

namespace {

// The texts are written only when the lookup finds nothing. An asset already present under this
// name is returned as it stands, so these defaults are not put over values changed in the
// meantime.
GdprConsentData* ConsentTexts() {
    auto* data = World::Current().Assets().Find<GdprConsentData>("GdprConsentData");
    if (data != nullptr) return data;
    data = Asset<GdprConsentData>("GdprConsentData");
    data->title = "Your privacy matters";
    data->aboveQuestion = "ZELMO stays free thanks to ads.";
    data->question = "Can we show you ads that match your interests?";
    data->additionalExplanation = "You can change this choice at any time in the settings.";
    data->yesButtonText = "Yes, show relevant ads";
    data->noButtonText = "No, show less relevant ads";
    return data;
}

// Works as ConsentTexts does: settings present under this name beforehand win over all the values
// below.
VelvoSettings* AdvertisingSettings() {
    if (auto* existing = World::Current().Assets().Find<VelvoSettings>("VelvoSettings")) return existing;
    auto* settings = Asset<VelvoSettings>("VelvoSettings");
    settings->velVoEnabled = true;
    settings->test = false;
    settings->velvoTestDevices = {{"Development phone", "zelmo-dev-phone-1"}};
    settings->androidBannerId = "zelmo/menu-banner";
    settings->androidInterstitialId = "zelmo/level-exit-interstitial";
    settings->androidCoinsRewardedVideoId = "zelmo/coins-rewarded-video";
    return settings;
}

// The persistent game manager with its music, ads, game-services and time components.
void AddGameManager() {
    auto object = MakeObject("GameManager");
    auto* music = object->AddComponent<AudioSource>();
    music->clip = Asset<AudioClip>("MenuMusic");
    music->loop = true;
    music->playOnAwake = true;
    music->volume = 0.3f;
    object->AddComponent<MonetizationManager>()->velvoSettings = AdvertisingSettings();
    object->AddComponent<QuilletService>();
    // The time server is the device's setting (none unless the run names one).
    object->AddComponent<RewardTimeInternet>();
    auto* manager = object->AddComponent<GameManager>();
    manager->gdprConsentData = ConsentTexts();
}

// Makes a new root object on each call and looks for no earlier one. A builder therefore calls it
// once and passes the transform on; a second call would split the widgets over two objects named
// "Canvas".
Transform* Canvas() {
    return &MakeObject("Canvas")->GetTransform();
}

// Of the builders in this namespace, only this one calls AddGameManager. The manager is
// persistent, so calling it from the menu as well would add another on each visit.
void BuildSplash() {
    AddGameManager();
    MakeObject("SplashScreen")->AddComponent<SplashScreen>();
}

OptionsPanelLinks* PolicyLinks() {
    auto* existing = World::Current().Assets().Find<OptionsPanelLinks>("OptionsPanelLinks");
    if (existing != nullptr) return existing;
    auto* links = Asset<OptionsPanelLinks>("OptionsPanelLinks");
    links->termsOfService = "https://zelmo.example/terms";
    links->privacyPolicy = "https://zelmo.example/privacy";
    links->legalNotices = "https://zelmo.example/legal";
    links->helpCenter = "https://zelmo.example/help";
    return links;
}

// The label is a child of the toggle, so it moves and disappears with it. The toggle is returned,
// not the label, so that the caller can wire it up or put another component on its object.
Toggle* MakeLabelledToggle(const std::string& name, Transform* parent, const std::string& label) {
    Toggle* toggle = MakeToggle(name, parent, false);
    MakeText("Label", &toggle->GetTransform(), label);
    return toggle;
}

void BuildSignIn() {
    MakeObject("SignInScreen")->AddComponent<SignInScreen>();
    Transform* canvas = Canvas();
    CanvasGroup* panel = Panel("SignInDialog", canvas, false);
    Transform* t = &panel->GetTransform();
    auto* dialog = panel->GetGameObject().AddComponent<SignInDialog>();
    dialog->links = PolicyLinks();
    dialog->closeButton = MakeButton("CloseButton", t, "Continue without signing in");
    dialog->acceptTermsAndConditionsToggle =
        MakeLabelledToggle("AcceptTermsToggle", t, "I accept the Terms of Use and the Privacy Policy");
    dialog->acceptWarning =
        MakeText("AcceptWarning", t, "Please accept the Terms of Use and the Privacy Policy to sign in.");
    dialog->agreeToTCandPP = MakeText("AgreeToTCandPP", t, "");
    // A character cell is fontSize * ADVANCE wide, so this width holds 40 cells; at a font size of
    // 14 it comes to 560 * ADVANCE. At 0 the text would break only at its own line breaks. The
    // width is worked out once, so code that changes fontSize later has to set it again to keep 40
    // a line.
    dialog->agreeToTCandPP->width =
        40 * dialog->agreeToTCandPP->fontSize * TextGenerator::ADVANCE;  // 40 a line
    dialog->kavoBtn = MakeButton("SignInButton", t, "Sign in");
    // The account fields of the panel; nothing reads them.
    MakeInputField("EmailField", t);
    InputField* password = MakeInputField("PasswordField", t);
    // With this type Displayed() gives one '*' per character, while GetText() still returns the
    // text itself.
    password->contentType = InputField::ContentType::PASSWORD;
    Toggle* eye = MakeLabelledToggle("ShowPasswordToggle", t, "Show password");
    eye->GetGameObject().AddComponent<EyeToggle>()->passwordField = password;
}

void BuildRadialLoading(bool withDial) {
    Transform* canvas = Canvas();
    auto* bar = MakeObject("RadialProgressBar", canvas)->AddComponent<RadialProgressBar>();
    bar->firstLoad = true;
    bar->LoadingBar = MakeObject("LoadingBar", &bar->GetTransform());
    bar->TextLoading = &MakeText("TextLoading", &bar->GetTransform(), "Loading...")->GetGameObject();
    if (withDial) level_decor::AddLoadingSpinners(bar->GetTransform(), true);
}

void BuildLinearLoading() {
    Transform* canvas = Canvas();
    auto* bar = MakeObject("LinearProgressBar", canvas)->AddComponent<LinearProgressBar>();
    bar->loadingBar = MakeImage("LoadingBar", &bar->GetTransform());
    // An Image has a fillAmount of 1 by default, a full bar, so it is emptied here to agree with
    // the "0%" of the indicator.
    bar->loadingBar->fillAmount = 0.0f;
    bar->TextIndicator = MakeText("TextIndicator", &bar->GetTransform(), "0%");
    Text* label = MakeText("TextLoading", &bar->GetTransform(), "Loading...");
    // The label starts switched off but is still handed to the bar; showing it takes activating
    // the object, not just setting a text.
    label->GetGameObject().SetActive(false);
    bar->TextLoading = &label->GetGameObject();
    level_decor::AddLoadingSpinners(bar->GetTransform(), false);
}

// Reached by name: AddConnection in the lobby scenes gives DISCONNECT_LOADING_SCENE as the scene
// to load on a disconnect, so the entry in MakeGameScenes has to use the same constant.
void BuildDisconnectLoading() {
    Transform* canvas = Canvas();
    auto* bar =
        MakeObject("RadialProgressBarOnDisconnect", canvas)->AddComponent<RadialProgressBarOnDisconnect>();
    bar->LoadingBar = MakeImage("LoadingBar", &bar->GetTransform());
    bar->TextIndicator = MakeText("TextIndicator", &bar->GetTransform(), "0%");
    Text* label = MakeText("TextLoading", &bar->GetTransform(), "Disconnected. Loading...");
    label->GetGameObject().SetActive(false);
    bar->TextLoading = &label->GetGameObject();
}

// The object's name is the label plus "Button", so "Shop" gives "ShopButton", and that is the name
// Button::AnyClicked reports. Changing a label therefore also changes the name that a name-based
// handler has to ask for. `scene` has to be a name that MakeGameScenes registers.
void AddSceneButton(Transform* parent, const std::string& label, const std::string& scene) {
    Button* button = MakeButton(label + "Button", parent, label);
    auto* script = button->GetGameObject().AddComponent<MenuButtonScript>();
    script->button = button;
    script->sceneToOpen = scene;
}

void BuildMenu() {
    MakeObject("MenuManager")->AddComponent<MenuManager>();
    Transform* canvas = Canvas();
    CanvasGroup* main = Panel("MainMenu", canvas, true);
    // The buttons and the daily rewards go under the main panel and so share its CanvasGroup. The
    // generic dialog hangs on the canvas itself, so blocking or hiding the main panel does not
    // take the dialog with it.
    Transform* t = &main->GetTransform();
    AddSceneButton(t, "SinglePlayer", SceneNames::SINGLE_MODE_MENU);
    AddSceneButton(t, "Multiplayer", SceneNames::MULTIPLAYER_MODE_MENU);
    AddSceneButton(t, "Shop", SceneNames::WEAPON_SHOP_MENU);
    AddSceneButton(t, "Outfit", outfit_screen::SCENE);
    // These two answer the UI's click event by their object names; nothing is bound to their onClick.
    MakeButton(ShowAchievements::BUTTON_NAME, t, "Achievements")
        ->GetGameObject()
        .AddComponent<ShowAchievements>();
    MakeButton(ShowLeaderboard::BUTTON_NAME, t, "Leaderboard")
        ->GetGameObject()
        .AddComponent<ShowLeaderboard>();
    Button* exit = MakeButton("XButton", t, "X");
    exit->GetGameObject().AddComponent<XButtonScript>()->button = exit;
    reward_scenes::AddDailyRewards(t);
    menu_screens::AddMainMenuScreens(*canvas, *main);
    menu_screens::AddMenuCamera(true);
    menu_screens::AddMenuProps();
    MakeGenericDialog(canvas);
}

// The online menu: the lobby with its own way back, and the menus' dialog.
void BuildMultiplayerMenu() {
    AddLobbyObjects();
    // AddLobbyObjects has already made a "LobbyCanvas" of its own; this second root canvas carries
    // just the spinner and the dialog.
    Transform* canvas = Canvas();
    level_decor::AddConnectionSpinner(*canvas);
    MakeGenericDialog(canvas);
}

}  // namespace

// Each call makes a new registry, so what a device adds to its own does not show up in another's.
// A module that gains templates has to be called here, or its objects cannot be found by name.
std::shared_ptr<TemplateRegistry> MakeGameTemplates() {
    auto templates = std::make_shared<TemplateRegistry>();
    match_scenes::AddTemplates(*templates);
    pack_level::AddTemplates(*templates);
    menu_screens::AddTemplates(*templates);
    weapon_shop_scene::AddTemplates(*templates);
    outfit_screen::AddTemplates(*templates);
    Parlay::ChatWindow::AddTemplates(*templates);
    VehicleTemplates::AddTemplates(*templates);
    offline_level::AddTemplates(*templates);
    return templates;
}

std::shared_ptr<ComponentTypeRegistry> MakeGameComponentTypes() {
    auto types = std::make_shared<ComponentTypeRegistry>();
    match_scenes::AddComponentTypes(*types);
    return types;
}

// The order of the Add calls is the build order, so an entry put in the middle moves the place of
// those after it. Nothing is built here: builders that need an argument are wrapped in a lambda,
// as calling them directly would make their objects during registration.
std::shared_ptr<SceneRegistry> MakeGameScenes() {
    auto scenes = std::make_shared<SceneRegistry>();
    scenes->Add(SceneNames::SPLASH, BuildSplash);
    scenes->Add(SceneNames::SIGN_IN, BuildSignIn);
    scenes->Add(SceneNames::FIRST_LOADING, [] { BuildRadialLoading(false); });
    // The dial with random rates turns only on the loader's start-up screen: on the first-time screen every
    // run passes through, its draws would shift the seeded numbers the lobby and match runs repeat.
    scenes->Add(SceneNames::STARTUP_LOADING, [] { BuildRadialLoading(true); });
    scenes->Add(SceneNames::DEFAULT_ONLINE_MAP,
                [] { match_scenes::BuildLevel(SceneNames::DEFAULT_ONLINE_MAP); });
    scenes->Add(SceneNames::LOADING, BuildLinearLoading);
    scenes->Add(SceneNames::MENU, BuildMenu);
    scenes->Add(SceneNames::SINGLE_MODE_MENU, menu_screens::BuildMapChooser);
    scenes->Add(SceneNames::MULTIPLAYER_MODE_MENU, BuildMultiplayerMenu);
    scenes->Add(SceneNames::WEAPON_SHOP_MENU, weapon_shop_scene::BuildWeaponShopMenu);
    scenes->Add(SceneNames::WOF, reward_scenes::BuildWheelOfFortune);
    scenes->Add(outfit_screen::SCENE, outfit_screen::Build);
    scenes->Add(SceneNames::CHOOSE_SHOOTING_RANGE, offline_level::BuildShootingRangeChooser);
    scenes->Add(DISCONNECT_LOADING_SCENE, BuildDisconnectLoading);
    // Starts at 2 because DEFAULT_ONLINE_MAP has its own entry further up. With a count of 3 the
    // loop adds the prefix with "2" and with "3". The lobby's map list uses the same prefix but
    // counts from 1.
    for (int k = 2; k <= SceneNames::ONLINE_MAP_COUNT; ++k) {
        const std::string map = SceneNames::ONLINE_MAP_PREFIX + std::to_string(k);
        // The name is captured by value, since the string ends with this turn of the loop while
        // the builder may run much later.
        scenes->Add(map, [map] { match_scenes::BuildLevel(map); });
    }
    // Copies just the pointer into the lambda, so the characters have to live as long as the
    // registry, as string literals do.
    for (const char* map : SceneNames::OFFLINE_MAPS)
        scenes->Add(map, [map] { offline_level::BuildMap(map); });
    for (const char* range : SceneNames::SHOOTING_RANGES)
        scenes->Add(range, [range] { offline_level::BuildShootingRange(range); });
    // Names and builders are paired by position: entry 0 is the map menu and entry 1 the start
    // menu, so reordering KIT_DEMO_MENUS would swap the two scenes.
    scenes->Add(SceneNames::KIT_DEMO_MENUS[0], BuildKitMapMenu);
    scenes->Add(SceneNames::KIT_DEMO_MENUS[1], BuildKitStartMenu);
    scenes->Add(pack_level::SCENE, pack_level::Build);
    scenes->Add(WAITING_ROOM_SCENE, BuildWaitingRoomMenu);
    return scenes;
}
