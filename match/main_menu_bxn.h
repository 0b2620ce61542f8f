#pragma once
// The multiplayer kit's development map menu: "Map 1", "Map 2" and "Quit" over a fading splash; the maps
// load their scenes directly. MainMenuActivator brings it back with the touch controls' "Pause".

#include "platform/engine/behaviour.h"
#include "platform/engine/gui.h"

class MainMenuBXN : public Behaviour {
public:
    static constexpr const char* MAP_1 = "Map 1";
    static constexpr const char* MAP_2 = "Map 2";
    static constexpr const char* QUIT = "Quit";
    static constexpr const char* MAP_1_SCENE = "Map2_Menu";
    static constexpr const char* MAP_2_SCENE = "ORMAMP_HelipadEscape_Menu";
    static constexpr int BIG_FONT_SIZE = 32;

    Texture2D Splash{"Splash"};
    Texture2D BgTexture{"Background"};
    Color m_StartButtonColor{0.0f, 0.0f, 1.0f, 1.0f};
    bool dontDestroyOnLoad = true;
    float m_SplashAlpha = 1.0f;

    void Start() override;
    void OnGUI() override;
};

class MainMenuActivator : public Behaviour {
public:
    static constexpr const char* PAUSE_BUTTON = "Pause";
    void Update() override;
};

// Holds the product name the window title shows; it has no steps.
class hx_MPWindowRenamer : public Behaviour {
public:
    std::string ProductName = "ORMA";
};
