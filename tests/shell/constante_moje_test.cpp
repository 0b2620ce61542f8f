// The stored keys and property names are a storage and wire contract: a change loses players' profiles.

#include "shell/constante_moje.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

TEST(ConstanteMoje, KeysKeepTheirStoredNames) {
    const std::pair<const char*, const char*> keys[] = {
        {ConstanteMoje::PLAYER_NAME, "playerName"},
        {ConstanteMoje::FIXED_REGION, "FixedRegion"},
        {ConstanteMoje::COIN_SCORE, "CoinsScore"},
        {ConstanteMoje::CURRENT_LEVEL, "Level"},
        {ConstanteMoje::musicKey, "musicKey"},
        {ConstanteMoje::musicVolumeKey, "musicVolumeKey"},
        {ConstanteMoje::soundKey, "soundKey"},
        {ConstanteMoje::soundVolumeKey, "soundVolumeKey"},
        {ConstanteMoje::gyroButtonOnOff, "gyroButtonOnOff"},
        {ConstanteMoje::vibrationButtonOnOff, "vibrationButtonOnOff"},
        {ConstanteMoje::unzoomedTouchValueKey, "unzoomedTouchValue"},
        {ConstanteMoje::zoomedTouchValueKey, "zoomedTouchValue"},
        {ConstanteMoje::OUTFITKEY_BODY, "UniformKey"},
        {ConstanteMoje::BODY_KEY, "UniformKey"},
        {ConstanteMoje::OUTFITKEY_GOOGLES, "GooglKey"},
        {ConstanteMoje::OUTFITKEY_HEAD, "HeadKey"},
        {ConstanteMoje::OUTFITKEY_HELMETTOP, "HelmetKey"},
        {ConstanteMoje::OUTFITKEY_HELMETBOTTOM, "MaskKey"},
        {ConstanteMoje::OUTFITKEY_HOOD, "HoodKey"},
        {ConstanteMoje::GDPR_CONSENT_OFFERED, "gdprConsentOffered"},
        {ConstanteMoje::KAVO_LOGIN, "kavo_login"},
        {ConstanteMoje::PERSONALIZED_ADS, "personalized_ads"},
        {ConstanteMoje::USER_ACCEPTED_TERMS, "user_accepted_terms"},
        {ConstanteMoje::ONLY_LOCALY_UNLOCKED_ACH, "only_localy_unlocked"},
        {ConstanteMoje::SELECTED_TEAM, "SelectedTeam"},
        {ConstanteMoje::BOTS_A_TEAM, "Bots_A_Team"},
        {ConstanteMoje::BOTS_B_TEAM, "Bots_B_Team"},
        {ConstanteMoje::PLAYER_RANK, "Player_rank"},
        {ConstanteMoje::ROOM_PASSWORD, "RoomPassword"},
        {ConstanteMoje::LOCKED, "locked"},
        {ConstanteMoje::MAX_PLAYERS, "MaxPlayers"},
        {ConstanteMoje::PLAYER_TAG, "Player"},
        {ConstanteMoje::GAME_VERSION, "1.4.3"},
    };
    for (const auto& [constant, stored] : keys) EXPECT_STREQ(constant, stored);
    EXPECT_EQ(ConstanteMoje::LOCKED_INVENTORY, 99);
    EXPECT_EQ(ConstanteMoje::MAX_PLAYERS_INTEAM, 4);
    EXPECT_EQ(ConstanteMoje::PRIMARY_WEAPON_NUMBER, 8);
    EXPECT_EQ(ConstanteMoje::SECONDARY_WEAPON_NUMBER, 1);
}

TEST(ConstanteMoje, StorePasswordAndSaltAreLettersAndDigitsOfTheirLengths) {
    const std::pair<std::string, size_t> secrets[] = {{ConstanteMoje::zplayKey1, 37},
                                                      {ConstanteMoje::zplayKey2, 34}};
    for (const auto& [secret, length] : secrets) {
        EXPECT_EQ(secret.size(), length);
        for (char c : secret) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
    }
}
