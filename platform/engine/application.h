#pragma once
// Application-level requests of one device. Quitting, killing the process and opening addresses are
// recorded, not performed: the driver ends the run.

#include <iterator>
#include <string>
#include <vector>

// What the game runs on, as the engine reports it. A device runs as an Android phone unless its driver says
// otherwise; the editor is the development machine's player.
enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    WindowsPlayer,
    LinuxPlayer,
    OSXPlayer,
    WebGLPlayer,
    Console,
    WindowsEditor,
    Count
};
constexpr const char* RUNTIME_PLATFORM_NAMES[] = {"Android",     "IPhonePlayer", "WindowsPlayer",
                                                  "LinuxPlayer", "OSXPlayer",    "WebGLPlayer",
                                                  "Console",     "WindowsEditor"};
static_assert(std::size(RUNTIME_PLATFORM_NAMES) == static_cast<size_t>(RuntimePlatform::Count));

struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::Android;
    bool quitRequested = false;
    bool processKilled = false;
    std::vector<std::string> openedUrls;
    std::string clipboard;  // the device's system clipboard; empty until something is copied
};

class Application {
public:
    static void Quit();
    static void KillProcess();
    static void OpenURL(const std::string& url);
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    static bool IsQuitting();

    // The current device's platform (Android outside any device), and its kind.
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);  // the driver's
    static bool IsEditor();
    static bool IsMobilePlatform();
    static bool IsConsolePlatform();
};
