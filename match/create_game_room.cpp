/*
 * Collects the create screen's choices as its widgets report them and, on the create button,
 * checks them and sends them out as one event. Start sets the defaults, restores the stored region
 * and subscribes the handlers; each handler only updates its own field, so OnCreateNewRoom reads
 * the fields for everything but the two typed texts. This class does not create the room itself:
 * the listeners of its events do.
 */
#include "match/create_game_room.h"

#include <iterator>
#include <regex>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/widgets.h"
#include "shell/constante_moje.h"

const DeviceEvent<const std::string&, const RoomOptions&, const TypedLobby&, const std::string&>
    CreateGameRoom::OnCreateGameRoom{"OnCreateGameRoom"};
const DeviceEvent<const std::string&> CreateGameRoom::OnChangedRegion{"OnChangedRegion"};

namespace {
constexpr const char* UNLOCKED = " ";
constexpr int REGION_COUNT = static_cast<int>(std::size(CreateGameRoom::REGIONS));
}  // namespace

// An unknown code falls back to the first entry, the same one RegionAt gives for an index outside
// the list.
int CreateGameRoom::GetValueForRegion(const std::string& code) {
    for (int i = 0; i < REGION_COUNT; ++i) {
        if (code == REGIONS[i]) return i;
    }
    return 0;
}

std::string CreateGameRoom::RegionAt(int index) {
    return std::string(index >= 1 && index < REGION_COUNT ? REGIONS[index] : REGIONS[0]);
}

void CreateGameRoom::Start() {
    if (createRoomButton) createClick = createRoomButton->onClick.Add(this, &CreateGameRoom::OnCreateNewRoom);
    if (withPasswordToggle)
        passwordToggled = withPasswordToggle->onValueChanged.Add(this, &CreateGameRoom::OnToggleWithPassword);
    if (maxNumberOfPlayers)
        sizeChosen = maxNumberOfPlayers->onValueChanged.Add(this, &CreateGameRoom::OnMaxPlayersChanged);
    if (chooseMap) mapChosen = chooseMap->onValueChanged.Add(this, &CreateGameRoom::OnMapChanged);
    // Start overwrites whatever these fields held, so the choices stand at these values until a
    // list reports a change.
    isWithPassword = false;
    maxPlayers = 2;
    currentMap = "MPMap1";
    if (SecurePrefs::HasKey(ConstanteMoje::FIXED_REGION)) {
        currentRegion = SecurePrefs::GetString(ConstanteMoje::FIXED_REGION);
        if (chooseRegion) chooseRegion->SetValueWithoutNotify(GetValueForRegion(currentRegion));
    }
    // Only now, so restoring the stored region raises no region change.
    if (chooseRegion) regionChosen = chooseRegion->onValueChanged.Add(this, &CreateGameRoom::OnRegionChanged);
}

void CreateGameRoom::OnToggleWithPassword(bool on) {
    if (EnterRoomPasswordGO) EnterRoomPasswordGO->SetActive(on);
    isWithPassword = on;
}

void CreateGameRoom::OnMaxPlayersChanged(int index) {
    // The entries step by two from 2: index 0 gives 2 and index 3 gives 8.
    maxPlayers = index * 2 + 2;
}

void CreateGameRoom::OnMapChanged(int index) {
    // Map names count from 1 and list entries from 0, so index 0 gives "MPMap1".
    currentMap = "MPMap" + std::to_string(index + 1);
}

void CreateGameRoom::OnRegionChanged(int index) {
    currentRegion = RegionAt(index);
    OnChangedRegion.Send(currentRegion);
}

// The name is checked before the password, and either failure returns before the event is sent, so
// listeners get only a named room whose password, if asked for, fits the pattern.
void CreateGameRoom::OnCreateNewRoom() {
    const std::string password = passwordInput ? passwordInput->GetText() : std::string();
    const std::string roomName = roomInput ? roomInput->GetText() : std::string();
    if (roomName.empty()) {
        Debug::Log("OnCreateRoom Pressed with No room Name");
        if (errorRoomInputText) {
            errorRoomInputText->GetGameObject().SetActive(true);
            errorRoomInputText->text = roomInputError;
        }
        return;
    }
    RoomOptions options;
    if (isWithPassword) {
        // regex_match needs the whole text to fit: with the default pattern "abc1" passes, while
        // "abcd" (no digit) and "ab1" (too short) do not.
        if (!std::regex_match(password, std::regex(passwordPattern))) {
            if (passwordErrorText) {
                passwordErrorText->GetGameObject().SetActive(true);
                passwordErrorText->text = passwordValidationError;
            }
            return;
        }
        if (passwordErrorText) passwordErrorText->text = "";
        options.joinSecret = password;
    }
    // A locked room carries the LOCKED constant as both key and value, an open one a single space.
    options.customRoomProperties = {
        {ConstanteMoje::LOCKED, Value(isWithPassword ? ConstanteMoje::LOCKED : UNLOCKED)},
        {ConstanteMoje::MAX_PLAYERS, Value(maxPlayers)},
    };
    options.customRoomPropertiesForLobby = {ConstanteMoje::LOCKED, ConstanteMoje::MAX_PLAYERS};
    options.maxPlayers = maxPlayers;
    OnCreateGameRoom.Send(roomName, options, TypedLobby{}, currentMap);
}
