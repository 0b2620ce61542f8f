#pragma once
// Simulated time of one device. The frame loop advances it; nothing reads the wall clock.

struct EngineClock {
    double time = 0.0;       // scaled game time, seconds
    double deltaTime = 0.0;  // scaled time of the current frame (the fixed step inside FixedUpdate)
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double realtimeSinceStartup = 0.0;  // unscaled, also advances while the time scale is 0
    double fixedTime = 0.0;
    double levelLoadedAt = 0.0;  // `time` when a scene load last replaced the loaded scenes
    double fixedDeltaTime = 0.02;
    double timeScale = 1.0;
    long long frameCount = 0;
    int targetFrameRate = 60;  // frames per simulated second; -1 means the default 60
    bool inFixedStep = false;

    double FrameInterval() const { return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60); }
};

// The engine's static time queries, answered by the current device.
class Time {
public:
    static float time();
    // Game time since a scene load last replaced the loaded scenes (since startup before any load).
    static float timeSinceLevelLoad();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
};
