#pragma once
// The multiplayer kit's simple room chat overlay, drawn with the immediate-mode GUI; it also shows this
// device's debug lines. A message goes to everyone in the room, buffered for later joiners, and each
// receiver filters it, cuts it to MaxMessageLength characters and splits it into lines the width of the
// view.
//
// The text a peer sent is made safe as the room chat makes it (control characters shown as spaces, no
// markup), every line takes at least one character so splitting always ends, and the log keeps at most
// MaxMessages lines.

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/message_table.h"

class AudioClip;
class AudioSource;

enum class MessageFilterBehavior { Alert = 0, Silent = 1, Count };
constexpr const char* MESSAGE_FILTER_BEHAVIOR_NAMES[] = {"Alert", "Silent"};
static_assert(std::size(MESSAGE_FILTER_BEHAVIOR_NAMES) == static_cast<size_t>(MessageFilterBehavior::Count));

class hx_MPDemoChat : public WithMessages<hx_MPDemoChat, Behaviour> {
public:
    using MessageTest = std::function<bool(int senderActor, const std::string& text)>;
    static constexpr const char* INPUT_CONTROL = "ChatInput";
    static constexpr int NO_SENDER = 0;
    static constexpr int LOCAL_INPUT = -1;  // the sender MessageOK is asked about for the own input

    int MaxMessages = 100;
    int MaxMessageLength = 100;
    Ref<AudioClip> ChatSound;
    Ref<AudioClip> ChatErrorSound;
    MessageFilterBehavior FilterMode = MessageFilterBehavior::Alert;
    MessageTest MessageOK = DefaultMessageOK(this);
    std::vector<int> m_MutedPlayers;
    std::vector<std::string> m_Messages;  // the display lines, oldest first
    std::string m_InputLine;
    float m_LineHeight = 15.0f;
    float m_Padding = 20.0f;
    Vector2 m_ScrollPosition{};

    // The scene's chat, found by type on first use; null without one.
    static hx_MPDemoChat* Chat();
    // Posts a message: to everyone in the room (buffered) when broadcast is set and there is a room, else
    // here only, from the local player.
    static void AddMessage(const std::string& text, bool broadcast);
    // The default test: refuses a muted sender and the blocked phrases.
    static MessageTest DefaultMessageOK(const hx_MPDemoChat* chat);

    bool Visible() const { return m_Visible; }
    void SetVisible(bool visible);
    bool InputShown() const { return m_ShowInput; }

    void OnEnable() override;
    void OnGUI() override;

    // The remote call and the adding steps; `senderActor` NO_SENDER for a line without a sender.
    void AddChatMessage(const std::string& text, const MessageInfo& info);
    void AddChatMessage(const std::string& text, int senderActor);
    void ClearMessages() { m_Messages.clear(); }
    void Send();

    // The lines a message becomes at a view `width` wide: each starts with the prefix and takes
    // characters while it stays narrower than width - 16, at least one character a line.
    static std::vector<std::string> SplitLines(const std::string& prefix, const std::string& text,
                                               float width);

    static MessageHandlers Handlers();

private:
    void OnChatMessage(std::string text, bool broadcast);
    float LogHeight() const;
    float ViewHeight() const;
    void ScrollToBottom();
    void PlaySound(const Ref<AudioClip>& clip);
    AudioSource* Source();

    bool m_Visible = true;
    bool m_ShowInput = false;
    int m_FocusAttempts = 0;  // focus requests still to make over the next passes
    bool m_GuiReady = false;  // a pass has run: lines are measured from now on
    Vector2 m_ScreenSize{};   // the screen the layout was made for
};
