#include "match/main_menu_bxn.h"

#include "platform/core/mathf.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_system.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/touch/input_rig.h"

namespace {
constexpr float SPLASH_SHOWN_ABOVE = 0.01f;
}  // namespace

void MainMenuBXN::Start() {
    if (!dontDestroyOnLoad) return;
    Transform* root = &GetTransform();
    while (root->Parent() != nullptr) root = root->Parent();
    GetGameObject().OwnerWorld().DontDestroyOnLoad(&root->GetGameObject());
}

void MainMenuBXN::OnGUI() {
    GUI::SetDepth(1);
    const RoomClient* client = RoomClient::Current();
    const bool inRoom = client != nullptr && client->InRoom();
    m_SplashAlpha = Mathf::Lerp(m_SplashAlpha, inRoom ? 0.0f : 1.0f, Time::deltaTime());
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    if (m_SplashAlpha > SPLASH_SHOWN_ABOVE) GUI::DrawTexture(Rect{0.0f, 0.0f, w, h}, Splash);
    GUIStyle big;
    big.fontSize = BIG_FONT_SIZE;
    big.alignment = TextAlign::Center;
    big.wordWrap = false;
    const float x = w / 2 - 0.125f * w;
    Rect button{x, h / 2, w / 4.2f, h / 9};
    GUI::SetColor(m_StartButtonColor);
    if (GUI::Button(button, MAP_1, big)) SceneManager::LoadScene(MAP_1_SCENE);
    button.y += button.height + h / 25;
    if (GUI::Button(button, MAP_2, big)) SceneManager::LoadScene(MAP_2_SCENE);
    button.y += button.height + h / 25;
    button.width = w / 4;
    big.textColor = Color{1.0f, 0.0f, 0.0f, 1.0f};
    if (GUI::Button(button, QUIT, big)) Application::Quit();
}

void MainMenuActivator::Update() {
    const InputRig* rig = GetGameObject().OwnerWorld().FindObjectOfType<InputRig>();
    if (rig != nullptr && rig->GetButtonDown(PAUSE_BUTTON)) SceneManager::LoadScene(MainMenuBXN::MAP_2_SCENE);
}
