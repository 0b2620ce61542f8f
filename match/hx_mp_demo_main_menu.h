#pragma once
// The multiplayer kit's development start menu: a name field and a PLAY button over a splash that fades out
// once in a room. PLAY asks the connection to stay connected, or says there is no connection in the scene.

#include <string>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/gui.h"
#include "platform/engine/routine.h"

class hx_MPDemoMainMenu : public Behaviour {
public:
    static constexpr const char* DEFAULT_NAME = "---ENTER NAME---";
    static constexpr const char* START_TEXT = "PLAY";
    static constexpr const char* CONNECTING_TEXT = "Connecting ...";
    static constexpr const char* NO_MP_SCRIPTS_TEXT = "No MP Scripts ...";
    static constexpr const char* NAME_CONTROL = "PlayerNameField";
    static constexpr const char* BUTTON_CONTROL = "StartButton";
    static constexpr size_t MAX_NAME_LENGTH = 16;

    bool RequireSetName = true;  // cleared when it starts
    bool dontDestroyOnLoad = true;
    Texture2D Splash{"Splash"};
    Texture2D BgTexture{"Background"};
    std::string m_StartButtonText = START_TEXT;
    Color m_NameColor{0.0f, 1.0f, 1.0f, 1.0f};
    Color m_StartButtonColor{0.0f, 1.0f, 1.0f, 1.0f};
    float m_SplashAlpha = 1.0f;
    bool m_UserPressedConnect = false;

    void Start() override;
    void OnEnable() override;
    void OnGUI() override;

    void PressStart();
    void Reset();
    // The name as the field keeps it: line breaks, '.', ',' and '|' removed, at most MAX_NAME_LENGTH bytes.
    static std::string CleanName(std::string name);

private:
    void Deactivate();
    Routine NameTurnsGreenLater();
    Routine ConnectSoon();
    Routine DefaultTextLater();
};
