/*
 * Makes typed or stored text fit to be a nickname, in one pass over its UTF-8 sequences. Trailing
 * spaces go only after the length cut, so a cut that ends on a space leaves none behind. Stored
 * text goes through the same cleaning when it is read, so its readers get a usable name or none.
 */
#include "shell/player_nickname.h"

#include "platform/core/utf8.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"

namespace {
bool Dropped(unsigned char byte) {
    return byte < 0x20 || byte == 0x7f || byte == '<' || byte == '>';
}

bool IsSpace(char c) {
    return c == ' ';
}
}  // namespace

std::string PlayerNickname::Clean(std::string_view typed) {
    std::string kept;
    size_t characters = 0;
    // Only kept characters count towards the limit, not bytes or dropped input: "<b>Ann" becomes
    // "bAnn", four characters.
    for (size_t at = 0; at < typed.size() && characters < MAX_CHARACTERS;) {
        const size_t length = Utf8SequenceLength(typed, at);
        if (length == 0) {  // not UTF-8: the byte is dropped
            ++at;
            continue;
        }
        const auto first = static_cast<unsigned char>(typed[at]);
        if (length > 1 || !Dropped(first)) {
            // Testing `kept` rather than the position also skips spaces that follow dropped
            // characters: "< Ann" gives "Ann".
            if (!(kept.empty() && IsSpace(typed[at]))) {
                kept.append(typed.substr(at, length));
                ++characters;
            }
        }
        at += length;
    }
    while (!kept.empty() && IsSpace(kept.back())) kept.pop_back();
    return kept;
}

std::optional<std::string> PlayerNickname::Stored() {
    if (!SecurePrefs::HasKey(ConstanteMoje::PLAYER_NAME)) return std::nullopt;
    std::string name = Clean(SecurePrefs::GetString(ConstanteMoje::PLAYER_NAME));
    if (name.empty()) return std::nullopt;
    return name;
}
