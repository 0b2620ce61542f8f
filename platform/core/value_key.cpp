/*
 * Turns a key into text; int 5 and string "5" read alike.
 */
#include "platform/core/value_key.h"

std::string ValueKey::ToString() const {
    if (const int* n = Int()) return std::to_string(*n);
    return *String();
}
