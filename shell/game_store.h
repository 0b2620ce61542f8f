#pragma once
// Opens the device's encrypted profile with the game's password and salt. Both are settings: the values
// the game ships (ConstanteMoje) unless the environment gives ZELMO_STORE_PASSWORD / ZELMO_STORE_SALT.

#include <string>

class GameStore {
public:
    // Safe to call from every component that starts; the same values change nothing.
    static void Init();
    static std::string Password();
    static std::string Salt();
};
