#pragma once
// The lobby's create screen: the room's name, an optional password, its size, its map and the service
// region. Creating raises OnCreateGameRoom with the room options filled in; changing the region raises
// OnChangedRegion. The password never becomes a room property: it goes to the service as the room's join
// secret, and the lobby sees only the "locked" flag.

#include <string>

#include "platform/core/device_event.h"
#include "platform/engine/behaviour.h"
#include "platform/room/room_callbacks.h"
#include "platform/room/room_messages.h"

class Button;
class Dropdown;
class GameObject;
class InputField;
class Text;
class Toggle;

class CreateGameRoom : public Behaviour, public RoomCallbacks {
public:
    // Room name, options, lobby (the default one) and the map's scene name.
    static const DeviceEvent<const std::string&, const RoomOptions&, const TypedLobby&, const std::string&>
        OnCreateGameRoom;
    static const DeviceEvent<const std::string&> OnChangedRegion;

    // The region list, in the order of the region chooser: the room service's own.
    static constexpr const auto& REGIONS = ROOM_REGIONS;

    Ref<Button> createRoomButton;
    Ref<Toggle> withPasswordToggle;
    Ref<GameObject> EnterRoomPasswordGO;
    Ref<InputField> roomInput;
    Ref<InputField> passwordInput;
    Ref<Text> errorRoomInputText;
    Ref<Text> passwordErrorText;
    Ref<Dropdown> maxNumberOfPlayers;  // entries 2, 4, 6, 8
    Ref<Dropdown> chooseMap;           // "MPMap1", "MPMap2", ...
    Ref<Dropdown> chooseRegion;        // the entries of REGIONS

    bool isWithPassword = false;
    int maxPlayers = 2;
    std::string currentMap = "MPMap1";
    std::string currentRegion = "eu";
    std::string passwordValidationError = "Password combination of minimum 4 characters((A-Z) and (0-9))";
    std::string roomInputError = "Please enter room ID";
    std::string passwordPattern = "^(?=.*[A-Za-z])(?=.*\\d)[A-Za-z\\d]{4,}$";

    void Start() override;

    // The index of a region code in the region list; 0 for a code it does not hold.
    static int GetValueForRegion(const std::string& code);
    // The region code at an index of the list; "eu" outside 1..11.
    static std::string RegionAt(int index);

    // The size, map and region lists call these with the chosen entry's index.
    void OnToggleWithPassword(bool on);
    void OnMaxPlayersChanged(int index);
    void OnMapChanged(int index);
    void OnRegionChanged(int index);
    void OnCreateNewRoom();

private:
    Subscription createClick;
    Subscription passwordToggled;
    Subscription sizeChosen;
    Subscription mapChosen;
    Subscription regionChosen;
};
