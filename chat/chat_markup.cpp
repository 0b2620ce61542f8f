/*
 * Passes nicknames and message values through the shared untrusted-text rules under the chat's own
 * caps.
 */
#include "chat/chat_markup.h"

#include "platform/ui/untrusted_text.h"

namespace Parlay {

std::string ChatMarkup::Escape(std::string_view text) {
    return UntrustedText::Escape(text);
}

std::string ChatMarkup::Limit(std::string_view text, size_t maxCharacters) {
    return UntrustedText::Limit(text, maxCharacters);
}

std::string ChatMarkup::Nickname(std::string_view name) {
    // Cut first, escaped second: the cap counts the characters as typed, and nothing the escape
    // inserts can be cut in half.
    return Escape(Limit(name, MAX_NICKNAME_CHARACTERS));
}

std::string ChatMarkup::Message(const Value& message) {
    return Escape(Limit(MessageText(message), MAX_MESSAGE_CHARACTERS));
}

std::string ChatMarkup::MessageText(const Value& message) {
    if (const std::string* text = message.TryGet<std::string>()) return *text;
    return message.ToString();
}

}  // namespace Parlay
