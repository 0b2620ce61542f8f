/*
 * Reads and writes application-wide settings and requests held by the active world, looked up anew
 * on each call. Requests are only recorded there: nothing here ends the process or opens a page.
 * With no active world, setters do nothing and getters return a fallback.
 */
#include "platform/engine/application.h"

#include "platform/core/log.h"
#include "platform/engine/world.h"

// Sets a flag that IsQuitting reads; no function here clears it.
void Application::Quit() {
    World* world = World::Active("Application.Quit");
    if (world == nullptr) return;
    world->App().quitRequested = true;
    Debug::Log("Application quit requested.");
}

void Application::KillProcess() {
    World* world = World::Active("Application.KillProcess");
    if (world == nullptr) return;
    world->App().processKilled = true;
    Debug::Log("Application process kill requested.");
}

// Appends in call order and keeps duplicates.
void Application::OpenURL(const std::string& url) {
    if (World* world = World::Active("Application.OpenURL")) world->App().openedUrls.push_back(url);
}

// Stores the number as given, zero and negatives included.
void Application::SetTargetFrameRate(int framesPerSecond) {
    if (World* world = World::Active("Application.targetFrameRate"))
        world->Clock().targetFrameRate = framesPerSecond;
}

// Without a world, the answer is the default a fresh EngineClock holds.
int Application::TargetFrameRate() {
    const World* world = World::Active("Application.targetFrameRate");
    return world != nullptr ? world->Clock().targetFrameRate : EngineClock{}.targetFrameRate;
}

bool Application::IsQuitting() {
    const World* world = World::Active("Application.isQuitting");
    if (world == nullptr) return false;
    const ApplicationState& app = world->App();
    return app.quitRequested || app.processKilled;
}

// The Android fallback makes IsMobilePlatform true when no world is active.
RuntimePlatform Application::Platform() {
    const World* world = World::Active("Application.platform");
    return world != nullptr ? world->App().platform : RuntimePlatform::Android;
}

void Application::SetPlatform(RuntimePlatform platform) {
    if (World* world = World::Active("Application.platform")) world->App().platform = platform;
}

// Follows SetPlatform at once, as the platform is not cached.
bool Application::IsEditor() {
    return Platform() == RuntimePlatform::WindowsEditor;
}

bool Application::IsMobilePlatform() {
    const RuntimePlatform platform = Platform();
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

bool Application::IsConsolePlatform() {
    return Platform() == RuntimePlatform::Console;
}
