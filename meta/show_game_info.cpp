/*
 * Passes a non-empty address on to the system and ignores an empty one.
 */
#include "meta/show_game_info.h"

#include "platform/engine/application.h"

void ShowGameInfo::ShowInfo(const std::string& InfoURL) {
    if (!InfoURL.empty()) Application::OpenURL(InfoURL);
}
