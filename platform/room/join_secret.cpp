/*
 * Set stores a salted hash string that carries its own cost settings, so Matches needs only that
 * string and the typed text.
 */
#include "platform/room/join_secret.h"

#include <sodium.h>

#include <algorithm>

bool JoinSecret::Set(std::string_view secret, const JoinSecretLimits& limits) {
    hash.clear();
    if (secret.empty()) return true;
    if (secret.size() > MAX_LENGTH || sodium_init() < 0) return false;
    char out[crypto_pwhash_STRBYTES];
    // Limits below libsodium's minimum are raised to it, because crypto_pwhash_str fails on lower
    // ones.
    const unsigned long long ops = std::max<unsigned long long>(limits.opsLimit, crypto_pwhash_OPSLIMIT_MIN);
    const size_t mem = std::max<size_t>(limits.memLimit, crypto_pwhash_MEMLIMIT_MIN);
    if (crypto_pwhash_str(out, secret.data(), secret.size(), ops, mem) != 0) return false;
    hash = out;
    return true;
}

bool JoinSecret::Matches(std::string_view typed) const {
    if (hash.empty()) return true;
    if (typed.size() > MAX_LENGTH) return false;
    return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}
