// The stored keys and property names are a storage and wire contract: a change loses players' profiles.

#include "shell/constante_moje.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using ConstantValue = std::variant<std::string, int, float, bool>;

// Without this overload a text constant would convert from pointer to bool, and every string would
// compare as true.
ConstantValue ValueOf(const char* text) {
    return std::string(text);
}
// Each overload keeps the constant's own type as the variant's alternative. A double constant
// would fit int, float and bool equally well and so would not compile.
ConstantValue ValueOf(int number) {
    return number;
}
// Keeps 20.0f apart from 20: the first is stored as a float, the second as an int, and the test
// compares the alternatives as well as the values.
ConstantValue ValueOf(float number) {
    return number;
}
ConstantValue ValueOf(bool flag) {
    return flag;
}

// One row of the table: the constant as the header has it now, beside the literal it must keep.
struct Golden {
    std::string name;
    ConstantValue actual;
    ConstantValue expected;  // the value and its type
};

// NAME is used twice, as the constant to read and, through #NAME, as the text compared with the
// header, so the two cannot drift apart. VALUE must be a literal of the constant's exact type: 20
// in place of 20.0f would fail.
#define GOLDEN(NAME, VALUE)                                 \
    Golden {                                                \
#NAME, ValueOf(ConstanteMoje::NAME), ValueOf(VALUE) \
    }

// Every constant, in the order the holder declares them.
const std::vector<Golden>& Table() {
    // Built once, on the first call. A new constant needs a row at the same position as in the
    // header, and the count in the test below has to grow with it.
    static const std::vector<Golden> table = {
        GOLDEN(INVENTORY, "inventory"),
        GOLDEN(MAIN, "main"),
        GOLDEN(TOP, "top"),
        GOLDEN(WEAPONS, "weapons"),
        GOLDEN(SHOP, "shop"),
        GOLDEN(OPTIONS, "options"),
        GOLDEN(MESSAGES, "messages"),
        GOLDEN(REWARDS, "rewards"),
        GOLDEN(OUTFIT, "outfit"),
        GOLDEN(CHOOSE_SCENE, "choose_scene"),
        GOLDEN(PLAYER_PROGRESS, "player_progress"),
        GOLDEN(MAX_SESSION_XP, 300),
        GOLDEN(LAST_PLAYED_SCENE_NAME, "last_played_scene_name"),
        GOLDEN(NEXT_SCENE_NAME, "next_scene_name"),
        GOLDEN(LEVEL_SCENE_1, "LevelScene1"),
        GOLDEN(SCREEN_LEVEL_FINISHED, "level_finished"),
        GOLDEN(SELECTED_TEAM, "SelectedTeam"),
        GOLDEN(SELECTED_OUTFIT, "SelectedOutfit"),
        GOLDEN(BOTS_A_TEAM, "Bots_A_Team"),
        GOLDEN(BOTS_B_TEAM, "Bots_B_Team"),
        GOLDEN(MAX_PLAYERS_INTEAM, 4),
        GOLDEN(TIME_TOSTARTMATCH, 20.0f),
        GOLDEN(GAME_DURATION, 600),
        GOLDEN(PLAYER_RANK, "Player_rank"),
        GOLDEN(NO_RANK, "Recruit"),
        GOLDEN(CURRENT_LEVEL, "Level"),
        GOLDEN(OUTFITKEY_BODY, "UniformKey"),
        GOLDEN(OUTFITKEY_GOOGLES, "GooglKey"),
        GOLDEN(OUTFITKEY_HEAD, "HeadKey"),
        GOLDEN(OUTFITKEY_HELMETTOP, "HelmetKey"),
        GOLDEN(OUTFITKEY_HELMETBOTTOM, "MaskKey"),
        GOLDEN(OUTFITKEY_HOOD, "HoodKey"),
        GOLDEN(GAME_VERSION, "1.4.3"),
        GOLDEN(FIXED_REGION, "FixedRegion"),
        GOLDEN(MENU_PLAYER_TAG, "MenuPlayer"),
        GOLDEN(PLAYER_TAG, "Player"),
        GOLDEN(REMOTEPLAYER_TAG, "RemotePlayer"),
        GOLDEN(ALPHA_BOT_TAG, "AlphaBot"),
        GOLDEN(BRAVO_BOT_TAG, "BravoBot"),
        // The store's password and salt: another value makes every saved profile unreadable.
        GOLDEN(zplayKey1, "Zk4q8Rw2Lm7Tx1Vb9Nc3Hd6Jf0Gs5Ya8Pe2Ku"),
        GOLDEN(zplayKey2, "S7mQ2vX9kL4pW1nB8cR5tY3hJ6fD0gZa4E"),
        GOLDEN(musicKey, "musicKey"),
        GOLDEN(musicVolumeKey, "musicVolumeKey"),
        GOLDEN(soundKey, "soundKey"),
        GOLDEN(soundVolumeKey, "soundVolumeKey"),
        GOLDEN(PLAYER_NAME, "playerName"),
        GOLDEN(COIN_SCORE, "CoinsScore"),
        GOLDEN(LOCKED_INVENTORY, 99),
        GOLDEN(PRIMARY_WEAPON_NUMBER, 8),
        GOLDEN(SECONDARY_WEAPON_NUMBER, 1),
        GOLDEN(unzoomedTouchValueKey, "unzoomedTouchValue"),
        GOLDEN(zoomedTouchValueKey, "zoomedTouchValue"),
        GOLDEN(gyroButtonOnOff, "gyroButtonOnOff"),
        GOLDEN(vibrationButtonOnOff, "vibrationButtonOnOff"),
        GOLDEN(BODY_KEY, "UniformKey"),
        GOLDEN(OPTICS_KEY, "OpticsKey"),
        GOLDEN(WEAPON_SKIN_KEY, "WeaponSkin"),
        GOLDEN(allWeaponsUnlocked, false),
        GOLDEN(opticsConfigTest, false),
        GOLDEN(GDPR_CONSENT_OFFERED, "gdprConsentOffered"),
        GOLDEN(KAVO_LOGIN, "kavo_login"),
        GOLDEN(PERSONALIZED_ADS, "personalized_ads"),
        GOLDEN(USER_ACCEPTED_TERMS, "user_accepted_terms"),
        GOLDEN(ONLY_LOCALY_UNLOCKED_ACH, "only_localy_unlocked"),
        GOLDEN(ROOM_PASSWORD, "RoomPassword"),
        GOLDEN(ROOM_MAP, "RoomMap"),
        GOLDEN(LOCKED, "locked"),
        GOLDEN(MAX_PLAYERS, "MaxPlayers"),
    };
    return table;
}

#undef GOLDEN

// Used for failure messages only. The type does not show in the text: 20.0f and 20 both print as
// "20", and false prints as 0, which is why a changed type has a message of its own.
std::string Describe(const ConstantValue& value) {
    return std::visit(
        [](const auto& v) {
            std::ostringstream out;
            out << v;
            return out.str();
        },
        value);
}

// The constants' names in the order the header declares them.
std::vector<std::string> DeclaredNames() {
    // Read from the source directory when the test runs. If the file cannot be opened, the list
    // stays empty and the comparison with the table fails instead of passing unnoticed.
    std::ifstream header(std::string(ZELMO_SHELL_SOURCE_DIR) + "/constante_moje.h");
    std::vector<std::string> names;
    // Captures the last word before the equals sign, so "static constexpr const char* MAIN ="
    // yields "MAIN". The type may hold only word characters, spaces and asterisks, so a type
    // written with a namespace would not be found.
    const std::regex declaration(R"(static\s+constexpr\s+[\w\s\*]*?\b(\w+)\s*=)");
    for (std::string line; std::getline(header, line);) {
        std::smatch match;
        // Works line by line: the name and its equals sign must share a line with "static
        // constexpr", while the value may follow on the next one.
        if (std::regex_search(line, match, declaration)) names.push_back(match[1]);
    }
    return names;
}

}  // namespace

TEST(ConstanteMoje, EveryConstantKeepsItsValueAndTypeInDeclarationOrder) {
    // Stops the test here if a row was added or dropped without changing the count.
    ASSERT_EQ(Table().size(), 68u);
    std::vector<std::string> goldenNames;
    for (const Golden& g : Table()) {
        SCOPED_TRACE(g.name);
        goldenNames.push_back(g.name);
        // Variants with different alternatives are unequal anyway. The separate check makes the
        // message say that the type is what changed.
        EXPECT_EQ(g.actual.index(), g.expected.index()) << "the type changed";
        EXPECT_EQ(g.actual, g.expected) << Describe(g.actual) << " instead of " << Describe(g.expected);
    }
    // The table knows only its own rows, so this comparison is what finds a constant that was
    // added to the header, removed from it or moved within it.
    EXPECT_EQ(DeclaredNames(), goldenNames);
}

TEST(ConstanteMoje, StorePasswordAndSaltAreLettersAndDigitsOfTheirLengths) {
    const std::pair<std::string, size_t> secrets[] = {{ConstanteMoje::zplayKey1, 37},
                                                      {ConstanteMoje::zplayKey2, 34}};
    // The table compares the exact values. This check still catches an edit made to both the
    // header and the table if it alters a length or brings in another kind of character.
    for (const auto& [secret, length] : secrets) {
        EXPECT_EQ(secret.size(), length);
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char c : secret) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
    }
}
