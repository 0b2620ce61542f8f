#pragma once
// The waiting room: two teams, A and B, of up to four rows each, filled from the players' "SelectedTeam"
// properties; a 20 s countdown, after which the master fills both teams with bot rows, closes the room and
// loads the match level for everyone.
//
// The rows every peer shows agree: a team holds the first four players, in the room's player order, whose
// property names it, so two players racing for the last place end the same way on every screen (the
// later one in that order is left out and takes its pick back). A team call names its own sender. The
// start of the match is the room's, not a device's: the master closes the room as it adds the bots, so a
// master that takes over later neither counts down nor adds bots again, and only finishes a start whose
// level load had not gone out.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/message_table.h"
#include "platform/engine/routine.h"
#include "platform/room/room_callbacks.h"
#include "platform/room/room_player.h"

class PlayerListing;
class RoomCanvasSwitch;
class StartingGameCanvas;
class Text;
class Transform;

// Of the room's callbacks it hears a player leaving only, whose row goes at once; the rows change otherwise
// through the two team calls and its own steps.
class PlayerListingsMenu : public WithMessages<PlayerListingsMenu, Behaviour>, public RoomCallbacks {
public:
    // Makes one row under the given parent; null when it could not.
    using RowTemplate = std::function<PlayerListing*(Transform* parent)>;

    static constexpr const char* TAG = "PlayerListingsMenu";
    static constexpr int TEAM_A = 1;
    static constexpr int TEAM_B = 2;
    static constexpr int ROWS_PER_TEAM = 4;
    static constexpr float COUNTDOWN_SECONDS = 20.0f;
    static constexpr float START_DELAY_SECONDS = 2.0f;

    Ref<Transform> _contentA;  // parents of the rows of teams A and B
    Ref<Transform> _contentB;
    RowTemplate _playerListing;
    Ref<Text> startTimeText;  // the countdown
    Ref<StartingGameCanvas> _startingGameCanvas;
    float startTime = 0.0f;  // game time when the menu was enabled
    bool botsAdded = false;
    bool levelLoaded = false;  // the master sent the level load

    void FirstInitialize(RoomCanvasSwitch* canvases);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnClick_SelectATeam();
    void OnClick_SelectBTeam();
    void SetReadyUp(bool ready) { _ready = ready; }

    // Remote-call handlers; each call names its sender.
    void RPC_SelectedTeam(const Ref<RoomPlayer>& player);
    void RPC_UnselectedTeam(const Ref<RoomPlayer>& player);
    void OnPlayerLeftRoom(const Ref<RoomPlayer>& player) override;

    const std::vector<Ref<PlayerListing>>& ListingsA() const { return _listingsA; }
    const std::vector<Ref<PlayerListing>>& ListingsB() const { return _listingsB; }
    // This peer's team-choice table as last sent; none before the player picks a team.
    const std::optional<ValueMap>& PlayerProperty() const { return _playerProperty; }
    bool IsReady() const { return _ready; }

    // The players a team holds: the first ROWS_PER_TEAM, in the given order, whose "SelectedTeam" is it.
    static std::vector<Ref<RoomPlayer>> TeamMembers(const std::vector<Ref<RoomPlayer>>& players, int team);
    // The countdown's label for `remaining` seconds: "00:20" down to "00:00".
    static std::string CountdownText(float remaining);

    static MessageHandlers Handlers();

private:
    void ListPlayers();
    void SelectTeam(int team);
    void RemoveRow(std::vector<Ref<PlayerListing>>& listings, const RoomPlayer* player);
    void AddBots();
    void FillTeam(int team);
    void StartTheMatch();
    Routine StartSequence();
    std::vector<Ref<PlayerListing>>& Listings(int team) { return team == TEAM_A ? _listingsA : _listingsB; }
    Transform* Content(int team) const { return (team == TEAM_A ? _contentA : _contentB).Get(); }
    PlayerListing* MakeRow(int team);

    std::vector<Ref<PlayerListing>> _listingsA;
    std::vector<Ref<PlayerListing>> _listingsB;
    std::optional<ValueMap> _playerProperty;
    bool _ready = false;
    bool rowsFinal = false;  // the master's rows with their bots; no pick changes them any more
    bool starting = false;   // this device runs the start sequence
    Ref<RoomCanvasSwitch> _roomCanvases;
};
