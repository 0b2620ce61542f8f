/*
 * Writes a row as a two-digit field and reads a whole code back into rows. Parse checks the
 * length, the digits and the off mark, but not whether a model has materials for a row;
 * PlayerSetInventory does that afterwards.
 */
#include "shell/outfit_code.h"

std::string OutfitCode::Field(int row) {
    if (row < 0 || row > OFF) return {};
    // Row 7 gives "07": the leading zero keeps each field at its fixed place in the code.
    return std::string{static_cast<char>('0' + row / 10), static_cast<char>('0' + row % 10)};
}

std::optional<OutfitCode::Rows> OutfitCode::Parse(std::string_view code, std::string* problem) {
    auto fail = [problem](std::string why) -> std::optional<Rows> {
        if (problem != nullptr) *problem = std::move(why);
        return std::nullopt;
    };
    if (code.size() != LENGTH) {
        return fail("it has " + std::to_string(code.size()) + " characters, not " + std::to_string(LENGTH));
    }
    Rows rows{};
    for (size_t i = 0; i < PART_COUNT; ++i) {
        const char first = code[2 * i];
        const char second = code[2 * i + 1];
        if (first < '0' || first > '9' || second < '0' || second > '9') {
            return fail(std::string("the ") + OUTFIT_PART_NAMES[i] + " field \"" +
                        std::string(code.substr(2 * i, 2)) + "\" is not two digits");
        }
        // '1' and '2' give 1 * 10 + 2 = 12. Two checked digits cannot leave 0 to 99, so no range
        // test follows.
        rows[i] = (first - '0') * 10 + (second - '0');
        if (rows[i] == OFF && !PARTS[i].canBeOff) {
            return fail(std::string("the ") + OUTFIT_PART_NAMES[i] + " cannot be switched off");
        }
    }
    return rows;
}
