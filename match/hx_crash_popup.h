#pragma once
// A safety net for error reports: the first error or exception the device logs covers the screen in black
// and opens a "BOOM!" window with the message and where it was raised, and three buttons: copy the message,
// keep playing (unless the next error comes within 0.1 s of pressing it) and quit. While it shows, further
// log lines are ignored and the demo chat is off. Whether a crash shows is one flag per device, shared by
// every pop-up there.
//
// Only this device's own faults open it: what a peer's message can cause is logged as a warning, and a
// warning never opens it.

#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/gui.h"
#include "platform/engine/rect.h"

class hx_MPDemoChat;

class hx_CrashPopup : public Behaviour {
public:
    static constexpr const char* TITLE = "BOOM!";
    static constexpr const char* KEEP_PLAYING = "Keep Playing (not recommended)";
    static constexpr const char* UNABLE_TO_KEEP_PLAYING = "Unable to keep playing.";
    static constexpr const char* COPY = "Copy to Clipboard";
    static constexpr const char* QUIT = "Quit";
    static constexpr float KEEP_PLAYING_GRACE_SECONDS = 0.1f;

    bool ShowInEditor = false;
    bool ShowInStandalone = true;
    bool ShowInWebplayer = true;
    bool ShowOnConsole = true;
    bool ShowOnMobile = true;

    std::string m_Message;
    std::string m_LineInfo;  // the stack trace from the character after its last '/'
    Rect m_WindowRect{0.0f, 0.0f, 600.0f, 400.0f};
    float m_Padding = 20.0f;
    float m_NextAllowedShowKeepPlayingButtonTime = 0.0f;  // game time
    bool m_CanShowKeepPlayingButton = true;

    // Whether this device shows a crash now.
    static bool ThereHasBeenACrash();
    // Whether the pop-up runs on this platform.
    bool Active() const;

    void Start() override;
    void OnEnable() override;
    void OnGUI() override;

    void EnableErrorDialog(bool on);
    void HandleLog(const std::string& text, const std::string& stackTrace, LogType type);
    void WindowFunc(int id);
    bool DrawButton(float x, float width, std::string_view caption) const;
    void DrawLabel(float x, float width, std::string_view caption) const;
    static void CopyToClipboard(const std::string& text);

private:
    void ClearCrash();
    hx_MPDemoChat* Chat();
    std::string ShownMessage() const;

    Texture2D m_BlackTexture;
    Ref<hx_MPDemoChat> m_Chat;
    bool m_TriedToFindChat = false;
};
