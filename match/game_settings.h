#pragma once
// The online settings asset: the game version and a nickname base. Nothing in the game reads it; the
// master manager asset exposes it.

#include <string>

#include "platform/engine/resources.h"
#include "shell/singleton_scriptable_object.h"

class GameSettings : public ScriptableObject {
public:
    std::string _gameVersion = "1.4.3";
    std::string _nickName = "ArcBrawler";

    const std::string& GameVersion() const { return _gameVersion; }
    // The nickname base followed by a random number from 0 to 9998.
    std::string NickName() const;
};

// The asset singleton that holds the settings asset.
class MasterManager : public SingletonScriptableObject<MasterManager> {
public:
    static constexpr const char* TYPE_NAME = "MasterManager";
    Ref<GameSettings> _gameSettings;
    // The settings of the one master manager asset; null without one.
    static GameSettings* Settings();
};
