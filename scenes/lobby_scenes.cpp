/*
 * Builds the two lobby scenes: the online menu's lobby and the waiting room. Both start with
 * AddLobbyCanvases, which makes the connection and the common canvases and returns pointers to
 * them; each scene then hangs its own panels there and sets the fields that link the components.
 * Rows of the room and player lists are not made with the scene: MakeRow and MakePlayerRow are
 * handed to the menus as functions and build one row per call. The two scenes also differ in
 * whether the connection asks for a spawn as soon as a room is joined.
 */
#include "scenes/lobby_scenes.h"

#include <string>
#include <vector>

#include "match/connection_to_room_canvas.h"
#include "match/create_game_room.h"
#include "match/create_or_join_room_canvas.h"
#include "match/create_room_menu.h"
#include "match/current_room_canvas.h"
#include "match/hx_mp_connection.h"
#include "match/leave_room_menu.h"
#include "match/online_menu_buttons.h"
#include "match/play_button.h"
#include "match/player_listing.h"
#include "match/player_listings_menu.h"
#include "match/room_canvases.h"
#include "match/room_listing.h"
#include "match/room_listings_menu.h"
#include "match/starting_game_canvas.h"
#include "platform/engine/editor_listeners.h"
#include "platform/engine/world.h"
#include "platform/room/room_view.h"
#include "scenes/game_scenes.h"
#include "scenes/match_scenes.h"
#include "scenes/ui_builder.h"
#include "shell/scene_names.h"

using namespace ui_builder;

namespace {

// These ids differ from each other and from the demo chat's 3. The connection's object outlives
// its scene, so its id also has to stay unused by the views of scenes loaded after it.
constexpr int CONNECTION_VIEW_ID = 1;
constexpr int WAITING_ROOM_VIEW_ID = 2;

// Returns a Text whose object is switched off. Setting its text does not show it; the caller has
// to activate the object too.
Text* HiddenText(const std::string& name, Transform* parent) {
    Text* text = MakeText(name, parent, "");
    text->GetGameObject().SetActive(false);
    return text;
}

// `requestSpawnOnJoin` is true for the online menu, where joining a room leads straight to the
// level, and false for the waiting room, where the players first pick a team.
void AddConnection(bool requestSpawnOnJoin) {
    auto object = MakeObject("MPConnection");
    object->AddComponent<RoomView>()->viewId = CONNECTION_VIEW_ID;
    auto* connection = object->AddComponent<hx_MPConnection>();
    connection->SceneToLoadOnDisconnect = DISCONNECT_LOADING_SCENE;
    connection->RequestSpawnOnJoin = requestSpawnOnJoin;
    Transform* t = &object->GetTransform();
    Panel("ConnectionCanvas", t, true);  // the canvas a disconnect switches off
    // The loading view belongs to the lobby scene, not to the connection's surviving object: nothing hides
    // its "Setting game room ..." once a room is joined, so it leaves the screen with the lobby as the
    // match level loads.
    auto loading = MakeObject("BlackLoadingView");
    connection->blackLoadingCamera = loading;
    connection->blackLoadingText = MakeText("BlackLoadingText", &loading->GetTransform(), "Connecting ...");
    // Unlike the loading view, this window is a child of the connection's object and so survives a
    // scene load with it. It stays switched off until there is something to tell.
    auto notice = MakeObject("KillerWindow", t);
    notice->SetActive(false);
    connection->killerWindow = notice;
    connection->killerTextInfo = MakeText("KillerTextInfo", &notice->GetTransform(), "");
    // The master and the spawner answer the connection's spawn request on joining a room with the level
    // to load and, once it is loaded, the player's team and spawn.
    match_scenes::AddMatchObjects(*object);
}

// One row of the room list, made while the lobby runs.
RoomListing* MakeRow(Transform* parent) {
    World& world = World::Current();
    world.BeginConstruction();  // the row wakes once its widgets are set
    auto object = MakeObject("RoomListing", parent);
    Transform* t = &object->GetTransform();
    auto* row = object->AddComponent<RoomListing>();
    row->roomNameText = MakeText("RoomName", t, "");
    row->numberOfPlayer = MakeText("NumberOfPlayers", t, "");
    row->passwordErrorText = HiddenText("PasswordError", t);
    row->joinButton = MakeButton("JoinButton", t, "Join");
    row->passwordInput = MakeInputField("PasswordInput", t);
    row->passwordInput->contentType = InputField::ContentType::PASSWORD;
    // The password field, its error text and the lock picture all start switched off, so a new row
    // looks like that of an open room until its details are filled in.
    row->passwordInput->GetGameObject().SetActive(false);
    row->lockImageGO = &MakeImage("LockImage", t)->GetGameObject();
    row->lockImageGO->SetActive(false);
    // Has to pair with BeginConstruction on every path. A return added between the two would leave
    // construction open and this row asleep.
    world.EndConstruction();
    return row;
}

CreateGameRoom* AddCreateScreen(Transform* parent) {
    CanvasGroup* panel = Panel("CreateGameRoom", parent, true);
    Transform* t = &panel->GetTransform();
    auto* screen = panel->GetGameObject().AddComponent<CreateGameRoom>();
    screen->roomInput = MakeInputField("RoomNameInput", t);
    screen->errorRoomInputText = HiddenText("RoomNameError", t);
    screen->withPasswordToggle = MakeToggle("WithPasswordToggle", t, false);
    MakeText("Label", &screen->withPasswordToggle->GetTransform(), "Password");
    auto passwordEntry = MakeObject("EnterRoomPassword", t);
    passwordEntry->SetActive(false);
    screen->EnterRoomPasswordGO = passwordEntry;
    // The input sits inside the switched-off entry object, so activating that one object brings it
    // up. The error text below is a child of the panel instead and has to be shown on its own.
    screen->passwordInput = MakeInputField("PasswordInput", &passwordEntry->GetTransform());
    screen->passwordInput->contentType = InputField::ContentType::PASSWORD;
    screen->passwordErrorText = HiddenText("PasswordError", t);
    // Value() of a dropdown is an index, not the number shown: index 0 is "2" players and index 2
    // is "6".
    screen->maxNumberOfPlayers = MakeDropdown("MaxPlayersDropdown", t, {"2", "4", "6", "8"});
    std::vector<std::string> maps;
    // Map k lands at index k - 1. The texts are built from the same prefix and count as the scene
    // names in MakeGameScenes, so a choice can serve as a scene name; changing the form in one
    // place means changing it in the other.
    for (int k = 1; k <= SceneNames::ONLINE_MAP_COUNT; ++k)
        maps.push_back(SceneNames::ONLINE_MAP_PREFIX + std::to_string(k));
    screen->chooseMap = MakeDropdown("MapDropdown", t, maps);
    // Copies REGIONS in its own order, so the chosen index is also the index into that array.
    screen->chooseRegion = MakeDropdown(
        "RegionDropdown", t,
        std::vector<std::string>(std::begin(CreateGameRoom::REGIONS), std::end(CreateGameRoom::REGIONS)));
    screen->createRoomButton = MakeButton("CreateRoomButton", t, "Create room");
    return screen;
}

// A row of a waiting-room team, made while the room runs.
PlayerListing* MakePlayerRow(Transform* parent) {
    // Construction is held open as in MakeRow, so that the row wakes with its text and image
    // already set.
    World& world = World::Current();
    world.BeginConstruction();
    auto object = MakeObject("PlayerListing", parent);
    auto* row = object->AddComponent<PlayerListing>();
    row->_text = MakeText("PlayerName", &object->GetTransform(), "");
    row->image = MakeImage("Image", &object->GetTransform());
    world.EndConstruction();
    return row;
}

// Binds a button's click to a member of `target`, as the editor does.
template <typename T>
void Bind(Button* button, T* target, void (T::*method)()) {
    // Add returns a subscription, which is kept with the button's object, so the binding belongs
    // to the button and not to the code that made it. T is deduced from both arguments, so
    // `method` has to be declared in the target's own class; one inherited from a base would not
    // compile.
    EditorListeners::Keep(button->GetGameObject(), button->onClick.Add(Ref<T>(target), method));
}

void AddOnlineMenuButtons(Transform* parent, GameObject& createJoin, GameObject& connecting) {
    auto* play = MakeObject("PlayButton", parent)->AddComponent<PlayButton>();
    play->createJoinCanvas = Ref<GameObject>(&createJoin);
    play->connectingCanvas = Ref<GameObject>(&connecting);
    // Nothing is bound to onClick for these buttons. Each carries a component of its own on the
    // same object, and that component has to answer the press.
    MakeButton("PlayWithOnlinePlayers", parent, "Play online")
        ->GetGameObject()
        .AddComponent<PlayWithOnlinePlayers>();
    MakeButton("CreateRoomWithFriends", parent, "Create room")
        ->GetGameObject()
        .AddComponent<CreateRoomWithFriends>();
    MakeButton("JoinRoomWithFriends", parent, "Join room")
        ->GetGameObject()
        .AddComponent<JoinRoomWithFriends>();
    Toggle* privacy = MakeToggle("TogglePrivate", parent, false);
    auto* toggle = privacy->GetGameObject().AddComponent<TogglePrivateButton>();
    auto passwordEntry = MakeObject("EnterRoomPassword", parent);
    passwordEntry->SetActive(false);
    toggle->EnterRoomPasswordGO = passwordEntry;
    MakeButton("InviteFriend", parent, "Invite")->GetGameObject().AddComponent<InviteFriend>();
}

// What both lobby scenes hold: the connection, the lobby's canvas with the holder that wires the canvases,
// the current-room canvas with its leave menu, and the buttons that leave the room and the lobby.
struct LobbyCanvases {
    // Plain pointers that own nothing. They serve to add more under the canvases while the scene
    // is being built and are not kept afterwards.
    Transform* canvas = nullptr;
    CanvasGroup* lobby = nullptr;
    CreateOrJoinRoomCanvas* createOrJoin = nullptr;
    CanvasGroup* room = nullptr;
};

LobbyCanvases AddLobbyCanvases(bool requestSpawnOnJoin) {
    AddConnection(requestSpawnOnJoin);
    LobbyCanvases made;
    made.canvas = &MakeObject("LobbyCanvas")->GetTransform();
    auto* holder = MakeObject("RoomCanvases", made.canvas)->AddComponent<RoomCanvases>();

    made.lobby = Panel("ConnectionToRoomCanvas", made.canvas, true);
    // Both canvas components sit on the one lobby panel, so switching its object off hides the
    // connecting view and the create-or-join view together.
    holder->_connectionCanvas = made.lobby->GetGameObject().AddComponent<ConnectionToRoomCanvas>();
    made.createOrJoin = made.lobby->GetGameObject().AddComponent<CreateOrJoinRoomCanvas>();
    holder->_createOrJoinRoomCanvas = made.createOrJoin;

    made.room = Panel("CurrentRoomCanvas", made.canvas, false);
    // The room canvas starts switched off, as no room has been joined when the scene is built.
    made.room->GetGameObject().SetActive(false);
    auto* current = made.room->GetGameObject().AddComponent<CurrentRoomCanvas>();
    holder->_currentRoomCanvas = current;
    // One LeaveRoomMenu serves both ways out: the room's "Leave room" button and the lobby's
    // "Back" button are bound to this component, each to a different method. It lives on the room
    // canvas, so destroying that canvas would also take away what "Back" calls.
    Ref<LeaveRoomMenu> leave = made.room->GetGameObject().AddComponent<LeaveRoomMenu>();
    current->_leaveRoomMenu = leave;
    Button* leaveRoom = MakeButton("LeaveRoomButton", &made.room->GetTransform(), "Leave room");
    EditorListeners::Keep(leaveRoom->GetGameObject(),
                          leaveRoom->onClick.Add(leave, &LeaveRoomMenu::OnClick_LeaveRoom));
    Button* leaveLobby = MakeButton("LeaveLobbyButton", &made.lobby->GetTransform(), "Back");
    EditorListeners::Keep(leaveLobby->GetGameObject(),
                          leaveLobby->onClick.Add(leave, &LeaveRoomMenu::OnClick_LeaveLobby));
    return made;
}

}  // namespace

void BuildWaitingRoomMenu() {
    const LobbyCanvases lobby = AddLobbyCanvases(false);
    CanvasGroup* createPanel = Panel("CreateRoomMenu", &lobby.lobby->GetTransform(), true);
    auto* create = createPanel->GetGameObject().AddComponent<CreateRoomMenu>();
    create->_roomName = MakeInputField("RoomNameInput", &createPanel->GetTransform());
    Bind(MakeButton("JoinOrCreateButton", &createPanel->GetTransform(), "Join or create"), create,
         &CreateRoomMenu::OnClick_CreateRoom);
    // Each lobby scene fills a different field of this component: here it is _createRoomMenu, in
    // AddLobbyObjects it is _roomListingsMenu.
    lobby.createOrJoin->_createRoomMenu = create;
    AddOnlineMenuButtons(&lobby.lobby->GetTransform(), createPanel->GetGameObject(),
                         lobby.lobby->GetGameObject());

    auto listings = MakeObject("PlayerListingsMenu", &lobby.room->GetTransform());
    listings->AddComponent<RoomView>()->viewId = WAITING_ROOM_VIEW_ID;
    auto* menu = listings->AddComponent<PlayerListingsMenu>();
    // Each team has its own parent object. MakePlayerRow takes the parent as its argument, so one
    // function can make rows for either team.
    menu->_contentA = &MakeObject("ContentA", &listings->GetTransform())->GetTransform();
    menu->_contentB = &MakeObject("ContentB", &listings->GetTransform())->GetTransform();
    menu->_playerListing = MakePlayerRow;
    menu->startTimeText = MakeText("StartTimeText", &listings->GetTransform(), "00:20");
    Bind(MakeButton("SelectATeamButton", &listings->GetTransform(), "Team A"), menu,
         &PlayerListingsMenu::OnClick_SelectATeam);
    Bind(MakeButton("SelectBTeamButton", &listings->GetTransform(), "Team B"), menu,
         &PlayerListingsMenu::OnClick_SelectBTeam);

    // Hangs on the lobby's canvas beside the room panel, not inside it, so it can be shown whether
    // or not the room panel is active.
    CanvasGroup* starting = Panel("StartingGameCanvas", lobby.canvas, false);
    starting->GetGameObject().SetActive(false);
    auto* startingCanvas = starting->GetGameObject().AddComponent<StartingGameCanvas>();
    MakeText("StartingText", &starting->GetTransform(), "Starting game ...");
    menu->_startingGameCanvas = startingCanvas;
    MakeGenericDialog(lobby.canvas);
}

// The online menu's variant, which asks for a spawn on joining. It has the create screen and the
// list of rooms in place of the waiting room's team lists. The generic dialog is not made here,
// since BuildMultiplayerMenu adds it on a canvas of its own.
void AddLobbyObjects() {
    const LobbyCanvases lobby = AddLobbyCanvases(true);
    AddCreateScreen(&lobby.lobby->GetTransform());
    auto list = MakeObject("RoomListingsMenu", &lobby.lobby->GetTransform());
    auto* menu = list->AddComponent<RoomListingsMenu>();
    menu->_content = &MakeObject("Content", &list->GetTransform())->GetTransform();
    menu->_roomListing = MakeRow;
    lobby.createOrJoin->_roomListingsMenu = menu;
}
