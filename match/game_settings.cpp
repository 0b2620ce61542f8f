/*
 * NickName draws a new number on each call, so a caller that needs one steady name must keep the
 * result; Settings gives null without a manager.
 */
#include "match/game_settings.h"

#include "platform/engine/random.h"

namespace {
constexpr int NICKNAME_NUMBER_END = 9999;  // exclusive
}  // namespace

std::string GameSettings::NickName() const {
    return _nickName + std::to_string(Random::Range(0, NICKNAME_NUMBER_END));
}

GameSettings* MasterManager::Settings() {
    MasterManager* manager = Instance();
    return manager != nullptr ? manager->_gameSettings.Get() : nullptr;
}
