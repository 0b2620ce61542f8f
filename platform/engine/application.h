#pragma once
// Application-level requests of one device. Quitting, killing the process and opening addresses are
// recorded, not performed: the driver ends the run.

#include <string>
#include <vector>

struct ApplicationState {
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
};
