/*
 * Every member is static constexpr, so no instance is needed and the numbers and switches change
 * only with a rebuild. The text of a stored key is what counts: GameManager passes several to
 * SecurePrefs, and a changed text would look up another entry, leaving the player's old value
 * unread and the default in force. The strings are plain pointers, so compare them as text, not
 * with == between two pointers.
 */
#pragma once
// The constants the game shares by value: stored preference keys, room and player property keys, object
// tags and tuning numbers. Each use holds its own copy; nothing reads this holder at run time.

struct ConstanteMoje {
    static constexpr const char* INVENTORY = "inventory";
    static constexpr const char* MAIN = "main";
    static constexpr const char* TOP = "top";
    static constexpr const char* WEAPONS = "weapons";
    static constexpr const char* SHOP = "shop";
    static constexpr const char* OPTIONS = "options";
    static constexpr const char* MESSAGES = "messages";
    static constexpr const char* REWARDS = "rewards";
    static constexpr const char* OUTFIT = "outfit";
    static constexpr const char* CHOOSE_SCENE = "choose_scene";
    static constexpr const char* PLAYER_PROGRESS = "player_progress";
    static constexpr int MAX_SESSION_XP = 300;
    static constexpr const char* LAST_PLAYED_SCENE_NAME = "last_played_scene_name";
    static constexpr const char* NEXT_SCENE_NAME = "next_scene_name";
    static constexpr const char* LEVEL_SCENE_1 = "LevelScene1";
    static constexpr const char* SCREEN_LEVEL_FINISHED = "level_finished";
    static constexpr const char* SELECTED_TEAM = "SelectedTeam";
    static constexpr const char* SELECTED_OUTFIT = "SelectedOutfit";
    static constexpr const char* BOTS_A_TEAM = "Bots_A_Team";
    static constexpr const char* BOTS_B_TEAM = "Bots_B_Team";
    static constexpr int MAX_PLAYERS_INTEAM = 4;
    static constexpr float TIME_TOSTARTMATCH = 20.0f;
    static constexpr int GAME_DURATION = 600;
    static constexpr const char* PLAYER_RANK = "Player_rank";
    static constexpr const char* NO_RANK = "Recruit";
    static constexpr const char* CURRENT_LEVEL = "Level";
    // Same text as BODY_KEY below, so in one store both name the same entry; keep the two equal.
    static constexpr const char* OUTFITKEY_BODY = "UniformKey";
    static constexpr const char* OUTFITKEY_GOOGLES = "GooglKey";
    static constexpr const char* OUTFITKEY_HEAD = "HeadKey";
    static constexpr const char* OUTFITKEY_HELMETTOP = "HelmetKey";
    static constexpr const char* OUTFITKEY_HELMETBOTTOM = "MaskKey";
    static constexpr const char* OUTFITKEY_HOOD = "HoodKey";
    static constexpr const char* GAME_VERSION = "1.4.3";
    static constexpr const char* FIXED_REGION = "FixedRegion";
    static constexpr const char* MENU_PLAYER_TAG = "MenuPlayer";
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* REMOTEPLAYER_TAG = "RemotePlayer";
    static constexpr const char* ALPHA_BOT_TAG = "AlphaBot";
    static constexpr const char* BRAVO_BOT_TAG = "BravoBot";
    // The store's password and salt as the game ships them; GameStore reads the settings that may replace
    // them.
    static constexpr const char* zplayKey1 = "Zk4q8Rw2Lm7Tx1Vb9Nc3Hd6Jf0Gs5Ya8Pe2Ku";
    static constexpr const char* zplayKey2 = "S7mQ2vX9kL4pW1nB8cR5tY3hJ6fD0gZa4E";
    // Stored as an int. GameManager takes a missing key as on, 1 as on and 0 as off.
    static constexpr const char* musicKey = "musicKey";
    // Stored as a float; GameManager falls back to 0.3 when it is missing.
    static constexpr const char* musicVolumeKey = "musicVolumeKey";
    static constexpr const char* soundKey = "soundKey";
    static constexpr const char* soundVolumeKey = "soundVolumeKey";
    static constexpr const char* PLAYER_NAME = "playerName";
    // An int, which GameManager overwrites with 10000 at start when its giveCashForTesting switch
    // is set.
    static constexpr const char* COIN_SCORE = "CoinsScore";
    static constexpr int LOCKED_INVENTORY = 99;
    static constexpr int PRIMARY_WEAPON_NUMBER = 8;
    static constexpr int SECONDARY_WEAPON_NUMBER = 1;
    static constexpr const char* unzoomedTouchValueKey = "unzoomedTouchValue";
    static constexpr const char* zoomedTouchValueKey = "zoomedTouchValue";
    // On only when stored as 1, so a missing key means off, the reverse of the vibration key's
    // default.
    static constexpr const char* gyroButtonOnOff = "gyroButtonOnOff";
    static constexpr const char* vibrationButtonOnOff = "vibrationButtonOnOff";
    static constexpr const char* BODY_KEY = "UniformKey";
    static constexpr const char* OPTICS_KEY = "OpticsKey";
    static constexpr const char* WEAPON_SKIN_KEY = "WeaponSkin";
    static constexpr bool allWeaponsUnlocked = false;
    static constexpr bool opticsConfigTest = false;
    // Set to 1 once consent has been offered; it doesn't tell what the player answered.
    static constexpr const char* GDPR_CONSENT_OFFERED = "gdprConsentOffered";
    static constexpr const char* KAVO_LOGIN = "kavo_login";
    // Holds the answer itself: 1 for yes, 0 for no, and GameManager writes nothing before a button
    // is tapped.
    static constexpr const char* PERSONALIZED_ADS = "personalized_ads";
    // A stored 1 makes GameManager sign in directly; a missing key or another value leads to the
    // sign-in dialog.
    static constexpr const char* USER_ACCEPTED_TERMS = "user_accepted_terms";
    static constexpr const char* ONLY_LOCALY_UNLOCKED_ACH = "only_localy_unlocked";
    static constexpr const char* ROOM_PASSWORD = "RoomPassword";
    static constexpr const char* ROOM_MAP = "RoomMap";
    static constexpr const char* LOCKED = "locked";
    static constexpr const char* MAX_PLAYERS = "MaxPlayers";
};
