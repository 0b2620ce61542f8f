/*
 * Turns an error in the device log into a full-screen window. HandleLog stores the message and
 * raises the device-wide flag, OnGUI draws only while that flag is up, and the window's buttons
 * copy the text, lower the flag or quit. The flag belongs to the device, while the message, window
 * position and keep-playing time belong to each pop-up.
 */
#include "match/hx_crash_popup.h"

#include "match/hx_mp_demo_chat.h"
#include "match/hx_mp_dev_events.h"
#include "platform/core/device_context.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"

namespace {
DeviceLocal<bool> thereHasBeenACrash;

constexpr const char* CRASH_TEXT =
    "There has been a CRASH and the game is running in a BAD STATE!\n\nMessage:\n";
constexpr float BUTTON_HEIGHT = 20.0f;
}  // namespace

bool hx_CrashPopup::ThereHasBeenACrash() {
    return thereHasBeenACrash.Get();
}

// A platform's own switch can veto the pop-up, and ShowInStandalone counts only when the platform
// is none of the three. In the editor with ShowInEditor off the answer is false even if
// ShowInStandalone is on.
bool hx_CrashPopup::Active() const {
    const bool editor = Application::IsEditor();
    const bool mobile = Application::IsMobilePlatform();
    const bool console = Application::IsConsolePlatform();
    if ((editor && !ShowInEditor) || (mobile && !ShowOnMobile) || (console && !ShowOnConsole)) return false;
    return editor || mobile || console || ShowInStandalone;
}

void hx_CrashPopup::Start() {
    m_BlackTexture = Texture2D{"Black", 1, 1, Color{0.0f, 0.0f, 0.0f, 1.0f}};
}

void hx_CrashPopup::OnEnable() {
    // Asked only on enabling, so changing a Show switch later has no effect on the log
    // subscription until the next enabling.
    if (Active())
        WhileEnabled(
            DeviceContext::Current().Log().logMessageWithStackTrace.Add(this, &hx_CrashPopup::HandleLog));
    WhileEnabled(hx_MPDevEvents::ENABLE_ERROR_DIALOG.Register(this, &hx_CrashPopup::EnableErrorDialog));
}

void hx_CrashPopup::EnableErrorDialog(bool on) {
    SetEnabled(on);
}

void hx_CrashPopup::HandleLog(const std::string& text, const std::string& stackTrace, LogType type) {
    // Keeps the first message on screen: follow-up errors would otherwise overwrite the one that
    // started the trouble.
    if (thereHasBeenACrash.Get()) return;
    // With keep playing pressed at 10.0 s the limit is 10.1 s: an error at 10.05 s opens the
    // window without that button, one at 10.2 s with it. The answer stays fixed while the window
    // shows, as later lines return above.
    m_CanShowKeepPlayingButton = Time::time() > m_NextAllowedShowKeepPlayingButtonTime;
    if (type != LogType::Error && type != LogType::Exception) return;
    // Centres the window: on a screen 1920 wide a 600 wide window starts at 960 - 300 = 660.
    m_WindowRect.x = static_cast<float>(Screen::Width()) * 0.5f - m_WindowRect.width * 0.5f;
    m_WindowRect.y = static_cast<float>(Screen::Height()) * 0.5f - m_WindowRect.height * 0.5f;
    thereHasBeenACrash.Get() = true;
    m_Message = text;
    const size_t slash = stackTrace.rfind('/');
    // A trace ending in "a/b.cpp:12" leaves "b.cpp:12"; one without a slash is kept whole.
    m_LineInfo = slash == std::string::npos ? stackTrace : stackTrace.substr(slash + 1);
}

void hx_CrashPopup::OnGUI() {
    GUI::SetDepth(100);
    if (!thereHasBeenACrash.Get()) return;
    GUI::SetColor(Color{0.0f, 0.0f, 0.0f, 1.0f});
    GUI::DrawTexture(
        Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
        m_BlackTexture);
    GUI::SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    m_WindowRect = GUI::Window(
        0, m_WindowRect, [this](int id) { WindowFunc(id); }, TITLE);
    // Unless keep playing was pressed in this window: the chat it switched back on stays on.
    if (!thereHasBeenACrash.Get()) return;
    if (hx_MPDemoChat* chat = Chat()) chat->SetEnabled(false);
}

std::string hx_CrashPopup::ShownMessage() const {
    return m_LineInfo.empty() ? m_Message : m_Message + " --> " + m_LineInfo;
}

void hx_CrashPopup::WindowFunc(int /*id*/) {
    const float p = m_Padding;
    const float w = m_WindowRect.width;
    const float h = m_WindowRect.height;
    const std::string message = ShownMessage();
    GUI::Label(Rect{p, p, w - 2.0f * p, h - 2.0f * p + 10.0f}, CRASH_TEXT + message);
    // The parts of 1, 1.3 and 0.7 shares add up to three, and each button gives up one padding as
    // a gap. With a width of 600 and padding 20 a share is about 193.3, the buttons start at 20,
    // 213.3 and 464.7, and the last ends at 580.
    const float share = (w - p) / 3.0f;
    if (DrawButton(p, share, COPY)) CopyToClipboard(message);
    if (m_CanShowKeepPlayingButton) {
        if (DrawButton(p + share, 1.3f * share, KEEP_PLAYING)) {
            m_NextAllowedShowKeepPlayingButtonTime = Time::time() + KEEP_PLAYING_GRACE_SECONDS;
            ClearCrash();
        }
    } else {
        DrawLabel(p + share, 1.3f * share, UNABLE_TO_KEEP_PLAYING);
    }
    if (DrawButton(p + share + 1.3f * share, 0.7f * share, QUIT)) Application::Quit();
}

bool hx_CrashPopup::DrawButton(float x, float width, std::string_view caption) const {
    return GUI::Button(Rect{x, m_WindowRect.height - 2.0f * m_Padding, width - m_Padding, BUTTON_HEIGHT},
                       caption);
}

void hx_CrashPopup::DrawLabel(float x, float width, std::string_view caption) const {
    GUIStyle centred;
    centred.alignment = TextAlign::Center;
    GUI::Label(Rect{x, m_WindowRect.height - 2.0f * m_Padding, width - m_Padding, BUTTON_HEIGHT}, caption,
               centred);
}

void hx_CrashPopup::CopyToClipboard(const std::string& text) {
    GUIUtility::SetSystemCopyBuffer(text);
}

// The search mark is cleared last, since Chat() may set it; the next crash can then look for a
// chat once more.
void hx_CrashPopup::ClearCrash() {
    thereHasBeenACrash.Get() = false;
    if (hx_MPDemoChat* chat = Chat()) chat->SetEnabled(true);
    m_TriedToFindChat = false;
}

// Searches the world at most once per crash when there is no chat; without the mark each OnGUI
// call would search again.
hx_MPDemoChat* hx_CrashPopup::Chat() {
    if (!m_Chat && !m_TriedToFindChat) {
        m_TriedToFindChat = true;
        m_Chat = GetGameObject().OwnerWorld().FindObjectOfType<hx_MPDemoChat>(true);
    }
    return m_Chat.Get();
}
