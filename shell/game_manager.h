#pragma once
// The one object that lives for the whole run: fixes the frame rate, reads the stored settings flags once,
// owns the menu music, and routes every menu scene change through a loading scene. It carries the
// advertising, game-services and network time components on its own object.

#include <string>

#include "platform/core/device_context.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/net/date_time.h"
#include "shell/advertising_service.h"
#include "shell/game_services_sign_in.h"
#include "shell/gdpr_consent_data.h"
#include "shell/network_time_source.h"

class GameManager : public Behaviour {
public:
    static DeviceInstance<GameManager> Instance;

    std::string nivo;              // the scene the next loading scene loads
    float musVolume = 0.3f;        // music volume last applied
    bool firstLoadPassed = false;  // the first-time loading scene has run
    bool vibrationOn = true;
    bool gyroscopeOn = false;
    bool musicOn = true;
    bool soundOn = true;
    DateTime internetDateTime;  // last network time handed out
    Ref<GdprConsentData> gdprConsentData;
    Ref<GameServicesSignIn> quilletServices;
    Ref<AdvertisingService> monetizationManager;
    Ref<NetworkTimeSource> rewardTimeInternet;
    bool giveCashForTesting = false;  // test switch: store 10000 coins at start

    void Awake() override;
    void Start() override;

    void GoToNextScene(const std::string& sceneName);
    void setNivo(const std::string& nivoName);
    const std::string& getNivo() const { return nivo; }

    bool GetMusicState() const { return musicOn; }
    bool GetSoundState() const { return soundOn; }
    bool GetVibrationState() const { return vibrationOn; }
    bool GetGyroscopeState() const { return gyroscopeOn; }
    void SetMusicState(bool on) { musicOn = on; }
    void SetSoundState(bool on) { soundOn = on; }
    void SetVibrationState(bool on) { vibrationOn = on; }
    void SetGyroscopeState(bool on) { gyroscopeOn = on; }
    void SetPlayMusic(bool play);

    DateTime GetInternetDateTime();

    void ShowSignInDialog();
    void SignInDirectly();
    void SignOutDirectly();
    void ShowGDPRConsentDialog(bool checkAgain);
    void ShowExitDialog();

    // The music source: the audio source on this object.
    AudioSource* MusicSource() const;

private:
    void ApplyMenuMusic();
    void ShowBanner();
    void HideBanner();
};
