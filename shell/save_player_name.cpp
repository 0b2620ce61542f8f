/*
 * Gives a new player a random nickname and stores the one typed later. The typed text passes
 * through `nameOfPlayer`: FinishedInput copies it from the field, and ChangeName cleans and stores
 * that copy without looking at the field, so FinishedInput must run after typing and before
 * ChangeName.
 */
#include "shell/save_player_name.h"

#include "platform/core/log.h"
#include "platform/engine/random.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "shell/player_nickname.h"

void SavePlayerName::Start() {
    GameStore::Init();
    if (SecurePrefs::HasKey(ConstanteMoje::PLAYER_NAME)) {
        storedName = SecurePrefs::GetString(ConstanteMoje::PLAYER_NAME);
    } else {
        randomPlayer = Random::Range(RANDOM_FROM, RANDOM_TO);
        storedName = "player" + std::to_string(randomPlayer);
        // Saved at once, so a drawn number such as 42 stays "player42" at later starts.
        SecurePrefs::SetString(ConstanteMoje::PLAYER_NAME, storedName);
        SecurePrefs::Save();
    }
    if (placeHolderObj) placeHolderObj->text = storedName;
    FinishedInput();
}

void SavePlayerName::FinishedInput() {
    nameOfPlayer = nameInputObj ? nameInputObj->GetText() : std::string();
}

void SavePlayerName::ChangeName() {
    const std::string nickname = PlayerNickname::Clean(nameOfPlayer);
    // Input such as "<>" or only spaces ends here, with the stored name untouched.
    if (nickname.empty()) {
        Debug::LogWarning("SavePlayerName: \"" + Clipped(nameOfPlayer) +
                          "\" leaves no name to store; the nickname stays \"" + Clipped(storedName) + "\".");
        return;
    }
    // Asked before the write, which creates the key; afterwards the answer would always be yes.
    const bool existed = SecurePrefs::HasKey(ConstanteMoje::PLAYER_NAME);
    SecurePrefs::SetString(ConstanteMoje::PLAYER_NAME, nickname);
    SecurePrefs::Save();
    storedName = nickname;
    if (existed) Debug::Log("Podeseno i  - ubacujem sada :" + nickname);
}
