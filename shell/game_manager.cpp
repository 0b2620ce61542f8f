/*
 * Keeps one manager alive across scenes and lets it decide music, banner and loading scene from
 * the name of the next scene. Awake claims the single instance and finds the sibling components;
 * Start then opens the store and copies the saved settings into fields. GoToNextScene records the
 * target through setNivo before it starts a loading scene. The sign-in path ends in the menu when
 * a needed piece is absent, and the dialogs store the player's choice from their button callbacks.
 */
#include "shell/game_manager.h"

#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/generic_dialog.h"
#include "shell/scene_names.h"
#include "shell/sign_in_dialog.h"
#include "shell/single_instance.h"

DeviceInstance<GameManager> GameManager::Instance;

namespace {
constexpr float DEFAULT_MUSIC_VOLUME = 0.3f;
constexpr int TARGET_FRAME_RATE = 60;
constexpr int TEST_COINS = 10000;
constexpr float CONSENT_MESSAGE_SIZE = 24.0f;

// On unless the key is stored with a value other than 1.
bool FlagOnUnlessOff(const char* key) {
    return !(SecurePrefs::HasKey(key) && SecurePrefs::GetInt(key) != 1);
}
}  // namespace

void GameManager::Awake() {
    // A duplicate leaves here, before it can make itself persistent or change the frame rate.
    if (!ClaimSingleInstance(Instance, this)) return;
    GetGameObject().OwnerWorld().DontDestroyOnLoad(&GetGameObject());
    Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    // References already set are kept; only empty ones are looked up on this object.
    if (!quilletServices) quilletServices = GetComponent<GameServicesSignIn>();
    if (!monetizationManager) monetizationManager = GetComponent<AdvertisingService>();
    if (!rewardTimeInternet) rewardTimeInternet = GetComponent<NetworkTimeSource>();
}

void GameManager::Start() {
    // Must stay ahead of the SecurePrefs reads below, since the store's settings are prepared
    // here.
    GameStore::Init();
    musVolume = SecurePrefs::HasKey(ConstanteMoje::musicVolumeKey)
                    ? SecurePrefs::GetFloat(ConstanteMoje::musicVolumeKey)
                    : DEFAULT_MUSIC_VOLUME;
    if (AudioSource* music = MusicSource()) {
        music->SetEnabled(!(SecurePrefs::HasKey(ConstanteMoje::musicKey) &&
                            SecurePrefs::GetInt(ConstanteMoje::musicKey) == 0));
        music->volume = musVolume;
    }
    musicOn = FlagOnUnlessOff(ConstanteMoje::musicKey);
    soundOn = FlagOnUnlessOff(ConstanteMoje::soundKey);
    vibrationOn = FlagOnUnlessOff(ConstanteMoje::vibrationButtonOnOff);
    gyroscopeOn = SecurePrefs::HasKey(ConstanteMoje::gyroButtonOnOff) &&
                  SecurePrefs::GetInt(ConstanteMoje::gyroButtonOnOff) == 1;
    if (giveCashForTesting) {
        SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, TEST_COINS);
        SecurePrefs::Save();
    }
}

// Looked up on each call and null when the object has no audio source, so callers check the
// result.
AudioSource* GameManager::MusicSource() const {
    return GetComponent<AudioSource>();
}

void GameManager::GoToNextScene(const std::string& sceneName) {
    setNivo(sceneName);
    // While firstLoadPassed is false, a trip to MENU goes through FIRST_LOADING; any other target,
    // or MENU later on, goes through LOADING.
    const bool firstMenuTrip = sceneName == SceneNames::MENU && !firstLoadPassed;
    SceneManager::LoadSceneAsync(firstMenuTrip ? SceneNames::FIRST_LOADING : SceneNames::LOADING);
}

// An offline map silences the music and hides the banner, the multiplayer menu hides only the
// banner, and the two other menus bring both back. For any other scene just the name changes.
void GameManager::setNivo(const std::string& nivoName) {
    nivo = nivoName;
    if (SceneNames::IsOfflineMap(nivoName)) {
        if (AudioSource* music = MusicSource()) music->SetEnabled(false);
        HideBanner();
    } else if (nivoName == SceneNames::MULTIPLAYER_MODE_MENU) {
        HideBanner();
    } else if (nivoName == SceneNames::MENU || nivoName == SceneNames::SINGLE_MODE_MENU) {
        ApplyMenuMusic();
        ShowBanner();
    }
}

void GameManager::ApplyMenuMusic() {
    AudioSource* music = MusicSource();
    // Music already playing is left alone, so moving between menus neither restarts the track nor
    // resets its volume.
    if (music == nullptr || music->IsPlaying()) return;
    if (SecurePrefs::HasKey(ConstanteMoje::musicKey) && SecurePrefs::GetInt(ConstanteMoje::musicKey) != 1) {
        music->SetEnabled(false);
        return;
    }
    float volume = DEFAULT_MUSIC_VOLUME;
    // The saved volume is used only when musicKey is stored too. With 0.8 saved but no musicKey,
    // the music starts at 0.3 and musVolume is left as it was.
    if (SecurePrefs::HasKey(ConstanteMoje::musicKey) && SecurePrefs::HasKey(ConstanteMoje::musicVolumeKey)) {
        musVolume = SecurePrefs::GetFloat(ConstanteMoje::musicVolumeKey);
        volume = musVolume;
    }
    music->volume = volume;
    music->SetEnabled(true);
    // Enabling the source may already have started it, so Play is called only if it hasn't.
    if (!music->IsPlaying()) music->Play();
}

// Acts on the audio source alone; musicOn and the stored settings are not touched.
void GameManager::SetPlayMusic(bool play) {
    AudioSource* music = MusicSource();
    if (music == nullptr) return;
    music->volume = musVolume;
    music->SetEnabled(play);
}

void GameManager::ShowBanner() {
    if (monetizationManager) monetizationManager->showBanner();
}

void GameManager::HideBanner() {
    if (monetizationManager) monetizationManager->hideBanner();
}

DateTime GameManager::GetInternetDateTime() {
    // Without a time source the last value handed out is returned again.
    if (rewardTimeInternet) internetDateTime = rewardTimeInternet->LastSyncedServerTime();
    return internetDateTime;
}

void GameManager::ShowSignInDialog() {
    if (SecurePrefs::HasKey(ConstanteMoje::USER_ACCEPTED_TERMS) &&
        SecurePrefs::GetInt(ConstanteMoje::USER_ACCEPTED_TERMS) == 1) {
        SignInDirectly();
        return;
    }
    // Going on to the menu keeps a scene without the dialog from leaving the player stuck.
    if (!SignInDialog::Instance) {
        Debug::LogError("GameManager: no sign-in dialog in this scene; going on to the menu.");
        GoToNextScene(SceneNames::MENU);
        return;
    }
    SignInDialog::Instance->Show();
}

void GameManager::SignInDirectly() {
    if (!quilletServices) {
        Debug::LogError("GameManager: no game-services component; going on to the menu without signing in.");
        GoToNextScene(SceneNames::MENU);
        return;
    }
    quilletServices->SignIn();
}

void GameManager::SignOutDirectly() {
    if (quilletServices) quilletServices->SignOut();
}

void GameManager::ShowGDPRConsentDialog(bool checkAgain) {
    // The offer is made once; checkAgain skips this test, so the choice can be reopened later.
    if (!checkAgain && SecurePrefs::GetInt(ConstanteMoje::GDPR_CONSENT_OFFERED, 0) == 1) return;
    SecurePrefs::SetInt(ConstanteMoje::GDPR_CONSENT_OFFERED, 1);
    GenericDialog* dialog = GenericDialog::Instance();
    if (dialog == nullptr) return;
    if (gdprConsentData) {
        const GdprConsentData& texts = *gdprConsentData;
        dialog->Title(texts.title)
            .Message(texts.aboveQuestion + "<br>" + texts.question + "<br>" + texts.additionalExplanation);
        if (dialog->message) dialog->message->fontSize = CONSENT_MESSAGE_SIZE;
        // The callbacks run on a later tap, when the dialog may be gone, so they hold a checked
        // reference. The answer is stored either way. They don't capture `texts`, which refers
        // into gdprConsentData.
        Ref<GenericDialog> d(dialog);
        // Yes sits on the neutral button and no on the decline button; the accept button isn't set
        // here.
        dialog->OnNeutral(texts.yesButtonText, [d] {
            if (d) d->Hide();
            SecurePrefs::SetInt(ConstanteMoje::PERSONALIZED_ADS, 1);
        });
        dialog->OnDecline(texts.noButtonText, [d] {
            if (d) d->Hide();
            SecurePrefs::SetInt(ConstanteMoje::PERSONALIZED_ADS, 0);
        });
    }
    dialog->Show();
}

void GameManager::ShowExitDialog() {
    GenericDialog* dialog = GenericDialog::Instance();
    if (dialog == nullptr) return;
    Ref<GenericDialog> d(dialog);
    dialog->Title("Exit ZELMO?")
        .Message("Are you sure you want to exit ZELMO?")
        .OnAccept("OK",
                  [d] {
                      if (d) d->Hide();
                      // Quit is asked for first, and the process is then ended in the same tap.
                      Application::Quit();
                      Application::KillProcess();
                  })
        .OnDecline("Cancel",
                   [d] {
                       if (d) d->Hide();
                   })
        .Show();
}
