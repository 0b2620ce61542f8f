#pragma once
// The secret a room is joined with, kept only as a salted password hash (libsodium's Argon2id string form)
// and checked in constant time. An empty secret means the room is open to anyone.

#include <cstddef>
#include <string>
#include <string_view>

struct JoinSecretLimits {
    unsigned long long opsLimit = 2;    // passes over memory
    size_t memLimit = 8 * 1024 * 1024;  // bytes; modest: rooms are made and joined on the main thread
};

class JoinSecret {
public:
    static constexpr size_t MAX_LENGTH = 128;  // longer texts are refused rather than hashed

    JoinSecret() = default;
    // Hashes `secret` (an empty one clears the secret); false when a non-empty secret could not be hashed.
    bool Set(std::string_view secret, const JoinSecretLimits& limits);

    bool IsSet() const { return !hash.empty(); }
    // Whether `typed` is the secret; always true when none is set.
    bool Matches(std::string_view typed) const;

private:
    std::string hash;
};
