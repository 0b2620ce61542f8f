#pragma once
// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.

#include <cstddef>
#include <string_view>

// The length (1 to 4) of the well-formed sequence that starts at byte `at` of `text`; 0 when the bytes
// there are not one (a stray continuation byte, a cut, overlong or otherwise invalid sequence).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);
