/*
 * Checks that a cipher key follows from the password and salt, and that a sealed document opens
 * under its own key and not under another one.
 */
#include "platform/store/profile_cipher.h"

#include <gtest/gtest.h>

#include <string>

TEST(ProfileCipher, DerivesOneKeyPerPasswordAndSaltPair) {
    const ProfileCipher::Key key = ProfileCipher::DeriveKey("password", "salt");
    EXPECT_EQ(ProfileCipher::DeriveKey("password", "salt"), key);
    EXPECT_NE(ProfileCipher::DeriveKey("password", "salt2"), key);
    EXPECT_NE(ProfileCipher::DeriveKey("password2", "salt"), key);
    // Swapped inputs must give another key, and so must the pair below: "password" with "salt" and
    // "passwords" with "alt" both join to "passwordsalt".
    EXPECT_NE(ProfileCipher::DeriveKey("salt", "password"), key);
    // The boundary between the two is part of the key.
    EXPECT_NE(ProfileCipher::DeriveKey("passwords", "alt"), key);
    // A salt of one NUL byte is not an empty salt, so the length has to count, not just the text
    // up to the first NUL.
    EXPECT_NE(ProfileCipher::DeriveKey("", ""), ProfileCipher::DeriveKey("", std::string(1, '\0')));
}

TEST(ProfileCipher, OpensWhatItSealedAndNothingUnderAnotherKey) {
    ProfileCipher cipher(ProfileCipher::DeriveKey("password", "salt"));
    for (const std::string& document : {std::string(), std::string("{}"), std::string(5000, 'x')}) {
        SCOPED_TRACE(document.size());
        const std::string sealed = cipher.Seal(document);
        // Sealing adds a fixed number of bytes, so even the empty document yields a header, a
        // nonce and a tag.
        EXPECT_EQ(sealed.size(), ProfileCipher::HEADER_BYTES + ProfileCipher::NONCE_BYTES + document.size() +
                                     ProfileCipher::TAG_BYTES);
        const ProfileCipher::Opened opened = cipher.Open(sealed);
        EXPECT_TRUE(opened.ok);
        EXPECT_EQ(opened.document, document);
        const ProfileCipher other(ProfileCipher::DeriveKey("password", "other"));
        EXPECT_FALSE(other.Open(sealed).ok);
    }
    const ProfileCipher::Key next = ProfileCipher::DeriveKey("next", "salt");
    EXPECT_FALSE(cipher.HasKey(next));
    cipher.SetKey(next);
    EXPECT_TRUE(cipher.HasKey(next));
}
