/*
 * Keeps the chat log as ready-made display lines and draws it, with the input field, in the GUI
 * pass. Text arrives from the input field or from the chat event and goes through AddMessage,
 * which either sends it to the room or adds it here directly. Both ways end in AddChatMessage,
 * where it is filtered, cut, cleaned, split, escaped and appended, in that order. Splitting needs
 * text measurement, so it starts once a first GUI pass has run.
 */
#include "match/hx_mp_demo_chat.h"

#include <algorithm>
#include <cmath>

#include "match/hx_mp_dev_events.h"
#include "match/hx_mp_network_player.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_instance.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"
#include "platform/ui/rich_text_markup.h"
#include "platform/ui/untrusted_text.h"

namespace {
DeviceInstance<hx_MPDemoChat> instance;

inline constexpr RemoteCall<std::string> ADD_CHAT_MESSAGE{"AddChatMessage"};
constexpr const char* BLOCKED_PHRASES[] = {"f00k", "spam spam spam"};
constexpr float VIEW_MARGIN = 16.0f;
constexpr float LABEL_HEIGHT = 23.0f;
constexpr float INPUT_HEIGHT = 22.5f;
constexpr float VIEW_HEIGHT_SHARE = 0.33f;
constexpr float SCROLL_PAST_BOTTOM = 1000.0f;  // the view keeps it within the log
constexpr int FOCUS_ATTEMPTS = 2;
constexpr size_t MAX_NAME_CHARACTERS = 32;

float ScreenWidth() {
    return static_cast<float>(Screen::Width());
}
float ScreenHeight() {
    return static_cast<float>(Screen::Height());
}

// The first `count` characters of `text`.
std::string FirstCharacters(const std::string& text, int count) {
    std::string kept;
    int taken = 0;
    UntrustedText::EachCharacter(text, [&](std::string_view character, bool) {
        // The count is tested before a character is kept, so a count of 0 gives an empty string.
        // With a count of 3, "abcd" keeps a, b and c, and d ends the walk.
        if (taken++ >= count) return false;
        kept += character;
        return true;
    });
    return kept;
}
}  // namespace

// AddChatMessage is overloaded, and the cast picks the form that takes MessageInfo. The sender's
// number thus comes from the message's own information and not from an argument the sender fills
// in.
MessageHandlers hx_MPDemoChat::Handlers() {
    // Anyone in the room may chat; what it says is filtered and cut by each receiver.
    return {Handler(ADD_CHAT_MESSAGE,
                    static_cast<void (hx_MPDemoChat::*)(const std::string&, const MessageInfo&)>(
                        &hx_MPDemoChat::AddChatMessage))
                .From(RemoteSender::ANYONE)};
}

hx_MPDemoChat* hx_MPDemoChat::Chat() {
    return instance.OrFound();
}

// The test holds a Ref to the chat and reads the muted list at each call, so later changes to the
// list take effect. If the chat is gone, only the phrases are checked.
hx_MPDemoChat::MessageTest hx_MPDemoChat::DefaultMessageOK(const hx_MPDemoChat* chat) {
    const Ref<hx_MPDemoChat> owner(const_cast<hx_MPDemoChat*>(chat));
    return [owner](int senderActor, const std::string& text) {
        if (owner && std::find(owner->m_MutedPlayers.begin(), owner->m_MutedPlayers.end(), senderActor) !=
                         owner->m_MutedPlayers.end())
            return false;
        for (const char* phrase : BLOCKED_PHRASES) {
            if (text.find(phrase) != std::string::npos) return false;
        }
        return true;
    };
}

void hx_MPDemoChat::AddMessage(const std::string& text, bool broadcast) {
    hx_MPDemoChat* chat = Chat();
    if (chat == nullptr) return;
    RoomClient* client = RoomClient::Current();
    const bool inRoom = client != nullptr && client->InRoom();
    // The sender is among the receivers of ALL_BUFFERED, so its own line comes back through the
    // remote call. Adding it here as well would show it twice.
    if (broadcast && inRoom) {
        if (RoomView* view = chat->GetComponent<RoomView>())
            view->RPC(ADD_CHAT_MESSAGE, RpcTarget::ALL_BUFFERED, text);
        return;
    }
    // In a room even a local line carries the own actor number, and so gets the name prefix, the
    // filter, the cut and the sound. Outside a room NO_SENDER skips all four.
    chat->AddChatMessage(text, inRoom ? client->LocalActor() : NO_SENDER);
}

// Hiding closes the input field, so it does not come back open with the chat, but the text typed
// so far is kept.
void hx_MPDemoChat::SetVisible(bool visible) {
    m_Visible = visible;
    if (!visible) m_ShowInput = false;
}

void hx_MPDemoChat::OnEnable() {
    WhileEnabled(hx_MPDevEvents::CHAT_MESSAGE.Register(this, &hx_MPDemoChat::OnChatMessage));
    WhileEnabled(hx_MPDevEvents::CLEAR_CHAT.Register(this, &hx_MPDemoChat::ClearMessages));
}

void hx_MPDemoChat::OnChatMessage(std::string text, bool broadcast) {
    AddMessage(text, broadcast);
}

// With the default sizes, 10 lines give 20 + 10 * 15 = 170.
float hx_MPDemoChat::LogHeight() const {
    return m_Padding + m_LineHeight * static_cast<float>(m_Messages.size());
}

float hx_MPDemoChat::ViewHeight() const {
    return VIEW_HEIGHT_SHARE * ScreenHeight();
}

void hx_MPDemoChat::ScrollToBottom() {
    m_ScrollPosition.y = LogHeight() + SCROLL_PAST_BOTTOM;
}

void hx_MPDemoChat::AddChatMessage(const std::string& text, const MessageInfo& info) {
    AddChatMessage(text, info.senderActor);
}

std::vector<std::string> hx_MPDemoChat::SplitLines(const std::string& prefix, const std::string& text,
                                                   float width) {
    const GUIStyle measure;
    std::vector<std::string> lines;
    std::string line = prefix;
    bool lineHasText = false;
    UntrustedText::EachCharacter(text, [&](std::string_view character, bool) {
        // The line is measured with the next character already added. For a view 400 wide, a line
        // that would reach 384 is closed first.
        const std::string longer = line + std::string(character);
        // Every line takes one character at least, so a prefix as wide as the view cannot stall the split.
        if (lineHasText && measure.CalcSize(longer).x >= width - VIEW_MARGIN) {
            lines.push_back(line);
            // The character that did not fit opens the next line, so none is lost and the new line
            // already has its one character.
            line = prefix + std::string(character);
        } else {
            line = longer;
        }
        lineHasText = true;
        return true;
    });
    // The last line is still open when the walk ends. Empty text yields the bare prefix as a
    // single line, so the result is never empty.
    if (lineHasText || lines.empty()) lines.push_back(line);
    return lines;
}

void hx_MPDemoChat::AddChatMessage(const std::string& text, int senderActor) {
    const float viewHeight = ViewHeight();
    // Taken before the lines are added, since they change LogHeight. With a log 620 high, a view
    // of 200 and lines of 15, the bottom is 420: a position of 406 counts as being there, 405 does
    // not.
    const bool atBottom =
        std::fabs(std::trunc(m_ScrollPosition.y) - std::trunc(LogHeight() - viewHeight)) < m_LineHeight;
    std::string prefix;
    std::string body = text;
    if (senderActor != NO_SENDER) {
        // The test sees the text as it was sent, before the cut, so a blocked phrase beyond the
        // length limit still refuses the message. An empty MessageOK accepts everything.
        if (MessageOK && !MessageOK(senderActor, text)) return;
        prefix = "[" +
                 UntrustedText::Limit(UntrustedText::Sanitize(hx_MPNetworkPlayer::GetName(senderActor)),
                                      MAX_NAME_CHARACTERS) +
                 "] ";
        // A negative limit counts as 0, which leaves the prefix alone.
        body = FirstCharacters(text, std::max(MaxMessageLength, 0));
        PlaySound(ChatSound);
    }
    body = UntrustedText::Sanitize(body);
    // Until the first GUI pass the message stays one line, and it is not split later. Escaping
    // waits until after the split, so widths are measured on the plain text and no escape is cut
    // in two.
    const std::vector<std::string> lines =
        m_GuiReady ? SplitLines(prefix, body, 0.5f * ScreenWidth()) : std::vector<std::string>{prefix + body};
    // Shown as typed: a '<' in a peer's text opens no markup.
    for (const std::string& line : lines) m_Messages.push_back(RichTextMarkup::Escape(line));
    const size_t keep = static_cast<size_t>(std::max(MaxMessages, 1));
    // The limit counts display lines, not messages, so a long message may lose its first lines.
    // With a limit of 100 and 103 lines, the oldest 3 go.
    if (m_Messages.size() > keep)
        m_Messages.erase(m_Messages.begin(), m_Messages.end() - static_cast<long>(keep));
    // A reader who has scrolled up keeps their place, unless the whole log still fits in the view.
    if (atBottom || LogHeight() < viewHeight) ScrollToBottom();
}

void hx_MPDemoChat::Send() {
    if (!m_InputLine.empty()) {
        // The own text is tested before it goes out, under LOCAL_INPUT, and again on arrival under
        // the real actor number.
        if (!MessageOK || MessageOK(LOCAL_INPUT, m_InputLine)) {
            AddMessage(m_InputLine, true);
        } else {
            PlaySound(FilterMode == MessageFilterBehavior::Alert ? ChatErrorSound : ChatSound);
        }
        ScrollToBottom();
    }
    // Runs for a sent, a refused and an empty line alike, so pressing Enter on an empty field
    // simply closes it.
    m_InputLine.clear();
    GUI::FocusControl("");
    m_ShowInput = false;
}

void hx_MPDemoChat::OnGUI() {
    // Set before the visibility test, so a hidden chat also splits the lines it receives.
    m_GuiReady = true;
    if (!m_Visible) return;
    GUI::SetDepth(0);
    const Vector2 screen{ScreenWidth(), ScreenHeight()};
    // The view's height is a share of the screen's, so a new size moves the bottom and the old
    // scroll position no longer fits.
    if (screen != m_ScreenSize) {
        m_ScreenSize = screen;
        ScrollToBottom();
    }
    const float viewWidth = 0.5f * screen.x;
    const float viewHeight = ViewHeight();
    const float logHeight = LogHeight();
    const bool enter = Input::GetKeyDown(KeyCode::RETURN) || Input::GetKeyDown(KeyCode::KEYPAD_ENTER);
    if (enter && m_ShowInput) {
        Send();
    } else if (enter) {
        m_ShowInput = true;
        m_FocusAttempts = FOCUS_ATTEMPTS;
    }
    GUI::SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
    m_ScrollPosition = GUI::BeginScrollView(Rect{VIEW_MARGIN, 0.0f, viewWidth, viewHeight}, m_ScrollPosition,
                                            Rect{0.0f, 0.0f, viewWidth - VIEW_MARGIN, logHeight});
    for (size_t i = 0; i < m_Messages.size(); ++i)
        GUI::Label(Rect{0.0f, m_LineHeight * static_cast<float>(i), viewWidth, LABEL_HEIGHT}, m_Messages[i]);
    GUI::EndScrollView();
    if (logHeight > viewHeight)
        m_ScrollPosition.y = GUI::VerticalScrollbar(Rect{0.0f, 0.0f, VIEW_MARGIN, viewHeight},
                                                    m_ScrollPosition.y, viewHeight, 0.0f, logHeight);
    if (!m_ShowInput) return;
    GUI::SetNextControlName(INPUT_CONTROL);
    m_InputLine =
        GUI::TextField(Rect{0.25f * screen.x, 20.0f, viewWidth, INPUT_HEIGHT}, m_InputLine, MaxMessageLength);
    if (static_cast<int>(m_InputLine.size()) >= MaxMessageLength && !m_InputLine.empty()) {
        m_InputLine.pop_back();  // the limit itself is refused: at most one character under it stays
        PlaySound(ChatErrorSound);
    }
    // Focus is requested after the field has been drawn under its control name, in the opening
    // pass and the one after. Then the counter is 0 and the focus is left to the player.
    if (m_FocusAttempts > 0) {
        --m_FocusAttempts;
        GUI::FocusControl(INPUT_CONTROL);
    }
}

// Prefers a source on the root above the main camera, then one on the chat's own object. One is
// added only when both are missing, and later calls find it as the own source.
AudioSource* hx_MPDemoChat::Source() {
    if (Camera* main = Camera::Main()) {
        Transform* root = &main->GetTransform();
        while (root->Parent() != nullptr) root = root->Parent();
        if (auto* source = root->GetGameObject().GetComponent<AudioSource>()) return source;
    }
    if (auto* own = GetComponent<AudioSource>()) return own;
    // Made silent before it wakes, so it plays nothing of its own.
    World& world = GetGameObject().OwnerWorld();
    world.BeginConstruction();
    auto* added = GetGameObject().AddComponent<AudioSource>();
    added->playOnAwake = false;
    world.EndConstruction();
    return added;
}

void hx_MPDemoChat::PlaySound(const Ref<AudioClip>& clip) {
    if (!clip) return;
    AudioSource* source = Source();
    // A clip that is still playing is not cut off; the new sound is dropped, not queued.
    if (source == nullptr || source->IsPlaying()) return;
    source->clip = clip;
    source->Play();
}
