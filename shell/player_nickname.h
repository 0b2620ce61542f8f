#pragma once
// The player's nickname as the name field stores it and the connection hands it to the room: trimmed of
// spaces at both ends, without control characters or the angle brackets that would make it markup where
// it is shown, and cut to MAX_CHARACTERS whole characters (which keeps it within the room service's 64-byte
// nickname). A name with nothing left is not a name: the field keeps the stored one.

#include <optional>
#include <string>
#include <string_view>

class PlayerNickname {
public:
    static constexpr size_t MAX_CHARACTERS = 16;

    // The name as it is stored; empty when nothing of it is left.
    static std::string Clean(std::string_view typed);
    // The stored "playerName" made clean; none when the key is missing or nothing of it is left.
    static std::optional<std::string> Stored();
};
