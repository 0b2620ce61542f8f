/*
 * Turns a document into a sealed byte string and back, using libsodium. DeriveKey hashes password
 * and salt into the key that a ProfileCipher holds. Seal lays out header, nonce and ciphertext
 * with its tag; Open checks that layout from the front, then decrypts. Both pass the header as
 * associated data, so they must agree on its bytes. Open reports a refusal as a problem text that
 * its caller can log.
 */
#include "platform/store/profile_cipher.h"

#include <sodium.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/log.h"

// The class declares these sizes as plain numbers, without including sodium.h; a mismatch with the
// library stops the build.
static_assert(ProfileCipher::KEY_BYTES == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(ProfileCipher::NONCE_BYTES == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(ProfileCipher::TAG_BYTES == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(ProfileCipher::MAGIC.size() + 1 == ProfileCipher::HEADER_BYTES);

namespace {
constexpr std::string_view KEY_CONTEXT = "zelmo profile key v1";  // separates this use of the hash

// The static's initialiser runs once, even when threads arrive together, so a failure is logged
// once per process.
void EnsureSodium() {
    static const bool ready = [] {
        if (sodium_init() >= 0) return true;
        Debug::LogError("ProfileCipher: libsodium could not be initialised");
        return false;
    }();
    (void)ready;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Length-prefixed, so ("ab", "c") and ("a", "bc") give different keys.
void HashPart(crypto_generichash_state& state, std::string_view part) {
    // Least significant byte first, whatever the machine's own order, so equal inputs give equal
    // keys everywhere: a 300-byte part is prefixed with 2C 01 and six zero bytes.
    unsigned char length[8];
    std::uint64_t size = part.size();
    for (unsigned char& byte : length) {
        byte = static_cast<unsigned char>(size & 0xFF);
        size >>= 8;
    }
    crypto_generichash_update(&state, length, sizeof(length));
    crypto_generichash_update(&state, Bytes(part), part.size());
}

std::string Header() {
    std::string header(ProfileCipher::MAGIC);
    header.push_back(static_cast<char>(ProfileCipher::FORMAT_VERSION));
    return header;
}
}  // namespace

ProfileCipher::Key ProfileCipher::DeriveKey(std::string_view password, std::string_view salt) {
    EnsureSodium();
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, KEY_BYTES);
    HashPart(state, KEY_CONTEXT);
    HashPart(state, password);
    HashPart(state, salt);
    Key derived{};
    crypto_generichash_final(&state, derived.data(), derived.size());
    // The state has absorbed the password; unlike a plain memset, this wipe is not optimised away.
    sodium_memzero(&state, sizeof(state));
    return derived;
}

ProfileCipher::ProfileCipher(const Key& initial) : key(initial) {
    EnsureSodium();
}

ProfileCipher::~ProfileCipher() {
    sodium_memzero(key.data(), key.size());
}

bool ProfileCipher::HasKey(const Key& other) const {
    return sodium_memcmp(key.data(), other.data(), KEY_BYTES) == 0;
}

void ProfileCipher::SetKey(const Key& other) {
    key = other;
}

std::string ProfileCipher::Seal(std::string_view document) const {
    const std::string header = Header();
    // Sized for the whole envelope up front: a 100-byte document takes 8 + 24 + 100 + 16 = 148
    // bytes.
    std::string sealed(HEADER_BYTES + NONCE_BYTES + document.size() + TAG_BYTES, '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    std::copy(header.begin(), header.end(), sealed.begin());
    unsigned char* nonce = out + HEADER_BYTES;
    // A nonce must not repeat under one key. At 24 bytes, random choice is enough without keeping
    // a counter, and sealing the same document twice gives different bytes.
    randombytes_buf(nonce, NONCE_BYTES);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + NONCE_BYTES, &written, Bytes(document),
                                               document.size(), Bytes(header), header.size(), nullptr, nonce,
                                               key.data());
    sealed.resize(HEADER_BYTES + NONCE_BYTES + written);
    return sealed;
}

ProfileCipher::Opened ProfileCipher::Open(std::string_view sealed) const {
    Opened opened;
    if (sealed.empty()) {
        opened.problem = "is empty";
        return opened;
    }
    // The length test comes first, so the version byte read below is in range.
    if (sealed.size() < HEADER_BYTES || sealed.substr(0, MAGIC.size()) != MAGIC) {
        opened.problem = "is not an encrypted profile (unknown format)";
        return opened;
    }
    const auto version = static_cast<unsigned char>(sealed[MAGIC.size()]);
    if (version != FORMAT_VERSION) {
        opened.problem =
            "has format version " + std::to_string(version) + ", expected " + std::to_string(FORMAT_VERSION);
        return opened;
    }
    // The shortest valid envelope, around an empty document, is 8 + 24 + 16 = 48 bytes. Anything
    // less would make the unsigned subtraction of TAG_BYTES below wrap round to a huge size.
    if (sealed.size() < HEADER_BYTES + NONCE_BYTES + TAG_BYTES) {
        opened.problem = "is truncated (" + std::to_string(sealed.size()) + " bytes)";
        return opened;
    }
    const std::string_view header = sealed.substr(0, HEADER_BYTES);
    const unsigned char* nonce = Bytes(sealed) + HEADER_BYTES;
    const std::string_view cipherText = sealed.substr(HEADER_BYTES + NONCE_BYTES);
    opened.document.resize(cipherText.size() - TAG_BYTES);
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(opened.document.data()),
                                                   &length, nullptr, Bytes(cipherText), cipherText.size(),
                                                   Bytes(header), header.size(), nonce, key.data()) != 0) {
        // The buffer was sized before the tag was checked; emptying it means a refused file yields
        // no document bytes.
        opened.document.clear();
        opened.problem = "fails authentication (another key, truncated or tampered)";
        return opened;
    }
    opened.document.resize(length);
    opened.ok = true;
    return opened;
}
