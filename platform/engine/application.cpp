#include "platform/engine/application.h"

#include "platform/core/log.h"
#include "platform/engine/world.h"

void Application::Quit() {
    World::Current().App().quitRequested = true;
    Debug::Log("Application quit requested.");
}

void Application::KillProcess() {
    World::Current().App().processKilled = true;
    Debug::Log("Application process kill requested.");
}

void Application::OpenURL(const std::string& url) {
    World::Current().App().openedUrls.push_back(url);
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    World::Current().Clock().targetFrameRate = framesPerSecond;
}

int Application::TargetFrameRate() {
    return World::Current().Clock().targetFrameRate;
}

bool Application::IsQuitting() {
    const ApplicationState& app = World::Current().App();
    return app.quitRequested || app.processKilled;
}
