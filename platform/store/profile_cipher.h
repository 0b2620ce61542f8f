#pragma once
// The encrypted profile's envelope: a header (magic and format version), a random nonce, then the
// document sealed with XChaCha20-Poly1305 under a key derived from the game's password and salt. The
// header is authenticated with the document, so a changed byte anywhere fails to open.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class ProfileCipher {
public:
    static constexpr std::size_t KEY_BYTES = 32;
    using Key = std::array<unsigned char, KEY_BYTES>;

    // Cheap (one keyed hash, no slow password hash): many components initialise the store as they start,
    // and the password and salt are the game's own constants, not a secret a user chose.
    static Key DeriveKey(std::string_view password, std::string_view salt);

    explicit ProfileCipher(const Key& key);
    ~ProfileCipher();  // wipes the key
    ProfileCipher(const ProfileCipher&) = delete;
    ProfileCipher& operator=(const ProfileCipher&) = delete;

    bool HasKey(const Key& other) const;  // constant time
    void SetKey(const Key& other);

    std::string Seal(std::string_view document) const;

    struct Opened {
        bool ok = false;
        std::string document;  // when ok
        std::string problem;   // otherwise: what is wrong, worded to follow the file's name
    };
    Opened Open(std::string_view sealed) const;

    static constexpr std::string_view MAGIC = "ZLMOPRF";  // 7 bytes, then one version byte
    static constexpr unsigned char FORMAT_VERSION = 1;
    static constexpr std::size_t HEADER_BYTES = 8;
    static constexpr std::size_t NONCE_BYTES = 24;
    static constexpr std::size_t TAG_BYTES = 16;

private:
    Key key{};
};
