#pragma once
// Whether the framework's sound-playing components may play: each takes the setting once, at the moment
// its class names, from one of two sources the game installs per device (the stored sound setting, or the
// game manager's). With no source installed sounds play.

#include <functional>

class hx_SoundGate {
public:
    using Source = std::function<bool()>;

    static bool Stored();
    static bool Manager();
    static void SetStoredSource(Source source);
    static void SetManagerSource(Source source);
};
