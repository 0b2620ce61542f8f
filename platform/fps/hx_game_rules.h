#pragma once
// What the game decides inside the framework, installed once per device by the game: whether the level is
// a multiplayer match in the game's own sense (the framework's bullets then hurt only through damage
// handlers, never by their damage message), and whether a body belongs to the local player by the game's
// player-type marker. Without an installed source the framework keeps its own answers.

#include <functional>
#include <optional>

class Transform;

class hx_GameRules {
public:
    using Flag = std::function<bool()>;
    // The marker's answer for the body at `body`: local or not, or none when the body carries no marker.
    using PlayerTypeReader = std::function<std::optional<bool>(const Transform& body)>;

    // False without a source.
    static bool IsMultiPlayerLevel();
    static void SetMultiPlayerLevelSource(Flag source);
    // None without a reader, or when the reader finds no marker.
    static std::optional<bool> IsLocalPlayerType(const Transform& body);
    static void SetPlayerTypeReader(PlayerTypeReader reader);
};
