/*
 * Keeps the game's two callbacks in one record per device and answers from them, or with a fixed
 * default while a callback is empty.
 */
#include "platform/fps/hx_game_rules.h"

#include <utility>

#include "platform/core/device_context.h"

namespace {

struct Rules {
    hx_GameRules::Flag multiPlayerLevel;
    hx_GameRules::PlayerTypeReader playerType;
};

Rules& DeviceRules() {
    static DeviceLocal<Rules> rules;
    return rules.Get();
}

}  // namespace

bool hx_GameRules::IsMultiPlayerLevel() {
    const Flag& source = DeviceRules().multiPlayerLevel;
    // Calling an empty std::function throws, hence the test first.
    return source && source();
}

// Passing an empty function brings the default answer back.
void hx_GameRules::SetMultiPlayerLevelSource(Flag source) {
    DeviceRules().multiPlayerLevel = std::move(source);
}

std::optional<bool> hx_GameRules::IsLocalPlayerType(const Transform& body) {
    const PlayerTypeReader& reader = DeviceRules().playerType;
    if (!reader) return std::nullopt;
    return reader(body);
}

void hx_GameRules::SetPlayerTypeReader(PlayerTypeReader reader) {
    DeviceRules().playerType = std::move(reader);
}
