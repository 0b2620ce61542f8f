#pragma once
// Opens the device's encrypted profile with the game's password and salt. Both are settings: the values
// the game ships (ConstanteMoje) unless the environment gives ZELMO_STORE_PASSWORD / ZELMO_STORE_SALT.

#include <string>
#include <string_view>

class GameStore {
public:
    // Safe to call from every component that starts; the same values change nothing.
    static void Init();
    static std::string Password();
    static std::string Salt();

    // Reads that open the store first: a component that starts before the start-up scene opened it (a
    // level entered directly, a copy made early) still reads the profile instead of the defaults.
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    // The stored sound setting ("soundKey"): on when absent, else whether it is stored as 1.
    static bool SoundOn();
};
