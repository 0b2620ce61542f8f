/*
 * Draws the name field and the start button while the player is in no room, and turns a press into
 * the request to stay connected. The name is held by hx_Gameplay, so the field reads and writes it
 * there in every pass. A press changes the button at once, and a coroutine then makes the request
 * or puts the button back. A disconnect event returns the menu to its starting state.
 */
#include "match/hx_mp_demo_main_menu.h"

#include <algorithm>

#include "match/hx_mp_connection.h"
#include "match/hx_mp_dev_events.h"
#include "platform/core/mathf.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/room/room_client.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"

namespace {
constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr size_t MIN_CONNECT_NAME_LENGTH = 3;

bool InRoom() {
    const RoomClient* client = RoomClient::Current();
    return client != nullptr && client->InRoom();
}
}  // namespace

void hx_MPDemoMainMenu::Start() {
    GameStore::Init();
    // A saved name wins over one already set in this session; the default is used only when there
    // is neither.
    if (SecurePrefs::HasKey(ConstanteMoje::PLAYER_NAME)) {
        hx_Gameplay::SetPlayerName(CleanName(SecurePrefs::GetString(ConstanteMoje::PLAYER_NAME)));
    } else if (hx_Gameplay::PlayerName().empty()) {
        hx_Gameplay::SetPlayerName(DEFAULT_NAME);
    }
    hx_MPConnection::SetStayConnected(false);
    RequireSetName = false;
    if (dontDestroyOnLoad) {
        // The root is the object to keep, because an object under a parent goes when its parent
        // does.
        Transform* root = &GetTransform();
        while (root->Parent() != nullptr) root = root->Parent();
        GetGameObject().OwnerWorld().DontDestroyOnLoad(&root->GetGameObject());
    }
}

void hx_MPDemoMainMenu::OnEnable() {
    WhileEnabled(hx_MPDevEvents::DISABLE_MULTIPLAYER_GUI.Register(this, &hx_MPDemoMainMenu::Deactivate));
    WhileEnabled(hx_Events::DISCONNECTED.Register(this, &hx_MPDemoMainMenu::Reset));
}

void hx_MPDemoMainMenu::Deactivate() {
    GetGameObject().SetActive(false);
}

std::string hx_MPDemoMainMenu::CleanName(std::string name) {
    // Characters are removed before the length is cut, so they use up none of the limit: "a.b|c"
    // becomes "abc".
    std::erase_if(name, [](char c) { return c == '\n' || c == '\r' || c == '.' || c == ',' || c == '|'; });
    if (name.size() > MAX_NAME_LENGTH) name.resize(MAX_NAME_LENGTH);
    return name;
}

void hx_MPDemoMainMenu::OnGUI() {
    GUI::SetDepth(1);
    const bool inRoom = InRoom();
    // Stands before the early return so that the fade goes on inside a room. With a frame of 0.02
    // seconds, a value of 1 drops to 0.98 there.
    m_SplashAlpha = Mathf::Lerp(m_SplashAlpha, inRoom ? 0.0f : 1.0f, Time::deltaTime());
    if (inRoom) return;
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // On a screen 1200 wide the field runs from 500 to 700, centred. Its height is cut to a whole
    // number, and the button below is placed from it.
    const Rect field{w / 2 - w / 12, h / 2 - h / 12, w / 6, static_cast<float>(static_cast<int>(h / 11))};
    GUI::SetColor(m_NameColor);
    GUI::SetNextControlName(NAME_CONTROL);
    hx_Gameplay::SetPlayerName(
        CleanName(GUI::TextField(field, hx_Gameplay::PlayerName(), static_cast<int>(MAX_NAME_LENGTH))));
    GUI::SetColor(m_StartButtonColor);
    GUI::SetNextControlName(BUTTON_CONTROL);
    if (GUI::Button(Rect{field.x, field.y + field.height + h / 25, field.width, field.height},
                    m_StartButtonText))
        PressStart();
}

void hx_MPDemoMainMenu::PressStart() {
    // Start turns RequireSetName off, so this check and the saving below apply only when it is
    // switched on afterwards.
    if (RequireSetName && hx_Gameplay::PlayerName() == DEFAULT_NAME) {
        m_NameColor = RED;
        StartCoroutine(NameTurnsGreenLater());
        return;
    }
    if (RequireSetName) {
        SecurePrefs::SetString(ConstanteMoje::PLAYER_NAME, hx_Gameplay::PlayerName());
        SecurePrefs::Save();
    }
    // Without a connection object nothing would act on the request, so the button shows the
    // problem for a second instead.
    if (GetGameObject().OwnerWorld().FindObjectOfType<hx_MPConnection>() != nullptr) {
        m_StartButtonText = CONNECTING_TEXT;
        StartCoroutine(ConnectSoon());
    } else {
        m_StartButtonText = NO_MP_SCRIPTS_TEXT;
        m_StartButtonColor = RED;
        StartCoroutine(DefaultTextLater());
    }
}

Routine hx_MPDemoMainMenu::NameTurnsGreenLater() {
    co_await Wait(1.0f);
    m_NameColor = GREEN;
}

Routine hx_MPDemoMainMenu::ConnectSoon() {
    // The short wait lets the connecting text appear before the request is made.
    co_await Wait(0.1f);
    hx_MPConnection::SetStayConnected(true);
    m_UserPressedConnect = true;
    // Short names are filled up to three characters from the left: "ab" becomes "#ab", and an
    // empty name "###".
    std::string padded = hx_Gameplay::PlayerName();
    while (padded.size() < MIN_CONNECT_NAME_LENGTH) padded = "#" + padded;
    hx_Gameplay::SetPlayerName(padded);
}

Routine hx_MPDemoMainMenu::DefaultTextLater() {
    co_await Wait(1.0f);
    m_StartButtonText = START_TEXT;
    m_StartButtonColor = WHITE;
}

// The player's name is left as it is, including any padding added for the connection.
void hx_MPDemoMainMenu::Reset() {
    m_StartButtonText = START_TEXT;
    hx_MPConnection::SetStayConnected(false);
    m_UserPressedConnect = false;
}
