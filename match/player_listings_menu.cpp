#include "match/player_listings_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/hx_mp_match_calls.h"
#include "match/player_listing.h"
#include "match/room_canvas_switch.h"
#include "match/starting_game_canvas.h"
#include "platform/core/log.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"
#include "platform/ui/widgets.h"
#include "shell/constante_moje.h"
#include "shell/scene_names.h"

using namespace hx_MPMatchCalls;

namespace {
constexpr int BOT_NUMBER_MIN = 100;
constexpr int BOT_NUMBER_END = 999;  // exclusive

// The team a player's properties name; 0 when none.
int SelectedTeamOf(const RoomPlayer& player) {
    auto found = player.CustomProperties().find(ConstanteMoje::SELECTED_TEAM);
    if (found == player.CustomProperties().end()) return 0;
    return found->second.GetOr(0);
}

bool HasSelectedTeam(const RoomPlayer& player) {
    return player.CustomProperties().count(ConstanteMoje::SELECTED_TEAM) != 0;
}

bool RoomIsOpen(const RoomClient& client) {
    return client.CurrentRoom() != nullptr && client.CurrentRoom()->isOpen;
}
}  // namespace

MessageHandlers PlayerListingsMenu::Handlers() {
    // A player picks and leaves teams for itself only: a call naming another player is refused.
    return {Handler(RPC_SELECTED_TEAM, &PlayerListingsMenu::RPC_SelectedTeam)
                .From(RemoteSender::ANYONE)
                .AboutItsSender(),
            Handler(RPC_UNSELECTED_TEAM, &PlayerListingsMenu::RPC_UnselectedTeam)
                .From(RemoteSender::ANYONE)
                .AboutItsSender()};
}

void PlayerListingsMenu::FirstInitialize(RoomCanvasSwitch* canvases) {
    _roomCanvases = canvases;
}

std::vector<Ref<RoomPlayer>> PlayerListingsMenu::TeamMembers(const std::vector<Ref<RoomPlayer>>& players,
                                                             int team) {
    std::vector<Ref<RoomPlayer>> members;
    for (const Ref<RoomPlayer>& player : players) {
        if (members.size() >= static_cast<size_t>(ROWS_PER_TEAM)) break;
        if (player && SelectedTeamOf(*player) == team) members.push_back(player);
    }
    return members;
}

std::string PlayerListingsMenu::CountdownText(float remaining) {
    const float r = std::max(remaining, 0.0f);
    const long minutes = std::lround(std::floor(r / 60.0f));
    const long seconds = std::lround(std::fmod(r, 60.0f));
    char text[16];
    std::snprintf(text, sizeof(text), "%02ld:%02ld", minutes, seconds);
    return text;
}

void PlayerListingsMenu::OnEnable() {
    // Each stay in a room is a waiting room of its own.
    _ready = false;
    _listingsA.clear();
    _listingsB.clear();
    _playerProperty.reset();
    botsAdded = false;
    levelLoaded = false;
    rowsFinal = false;
    starting = false;
    if (RoomClient* client = RoomClient::Current()) client->LocalPlayer()->ReplaceLocalTableUnsent({});
    ListPlayers();
    startTime = Time::time();
    Debug::Log("PlayerListingsMenu : Start of player Listings");
}

void PlayerListingsMenu::OnDisable() {
    StopAllCoroutines();
    World& world = GetGameObject().OwnerWorld();
    for (auto* listings : {&_listingsA, &_listingsB}) {
        for (const Ref<PlayerListing>& row : *listings) {
            if (row) world.Destroy(&row->GetGameObject());
        }
        listings->clear();
    }
}

void PlayerListingsMenu::Update() {
    if (botsAdded) return;
    RoomClient* client = RoomClient::Current();
    const float remaining = startTime + COUNTDOWN_SECONDS - Time::time();
    if (remaining >= 0.0f) {
        if (startTimeText) startTimeText->text = CountdownText(remaining);
        return;
    }
    if (client == nullptr || !client->IsMasterClient()) return;  // the others' labels keep their last text
    if (RoomIsOpen(*client)) {
        botsAdded = true;
        AddBots();
    } else if (!starting && !levelLoaded) {
        // The room was closed by a master that left or handed over before its level load went out.
        botsAdded = true;
        starting = true;
        StartCoroutine(StartSequence());
    }
}

PlayerListing* PlayerListingsMenu::MakeRow(int team) {
    if (!_playerListing || Content(team) == nullptr) return nullptr;
    PlayerListing* row = _playerListing(Content(team));
    if (row != nullptr) Listings(team).push_back(Ref<PlayerListing>(row));
    return row;
}

void PlayerListingsMenu::ListPlayers() {
    RoomClient* client = RoomClient::Current();
    if (client == nullptr || !client->IsConnected() || !client->InRoom() || client->PlayerCount() < 1) return;
    if (rowsFinal) return;
    const std::vector<Ref<RoomPlayer>> players = client->PlayerList();
    for (const Ref<RoomPlayer>& player : players) {
        if (!HasSelectedTeam(*player)) continue;
        const int team = SelectedTeamOf(*player);
        Debug::Log("Player " + Clipped(player->UserId()) + " je selektovao Tim " + std::to_string(team));
        if (team != 0 && team != TEAM_A && team != TEAM_B)
            Debug::Log("No team selected " + Clipped(player->NickName()));
    }
    for (const int team : {TEAM_A, TEAM_B}) {
        const std::vector<Ref<RoomPlayer>> members = TeamMembers(players, team);
        std::vector<Ref<PlayerListing>>& listings = Listings(team);
        // Rows of players who are no longer in the team (gone, moved, or outplaced by an earlier player).
        World& world = GetGameObject().OwnerWorld();
        std::erase_if(listings, [&](const Ref<PlayerListing>& row) {
            if (!row) return true;
            if (row->IsBot()) return false;
            const bool member = std::find(members.begin(), members.end(), row->Player) != members.end();
            if (!member) world.Destroy(&row->GetGameObject());
            return !member;
        });
        for (const Ref<RoomPlayer>& player : members) {
            auto found = std::find_if(listings.begin(), listings.end(),
                                      [&](const Ref<PlayerListing>& row) { return row->Player == player; });
            if (found != listings.end()) {
                (*found)->SetPlayerInfo(player);
            } else if (PlayerListing* row = MakeRow(team)) {
                row->SetPlayerInfo(player);
            }
        }
        // In the room's order, as every device shows them; bots after the players.
        auto rank = [&](const Ref<PlayerListing>& row) {
            return row->IsBot() ? members.size()
                                : static_cast<size_t>(std::find(members.begin(), members.end(), row->Player) -
                                                      members.begin());
        };
        std::stable_sort(
            listings.begin(), listings.end(),
            [&](const Ref<PlayerListing>& x, const Ref<PlayerListing>& y) { return rank(x) < rank(y); });
        // This player's pick that every peer leaves out: the team filled before it reached them.
        const Ref<RoomPlayer> self = client->LocalPlayer();
        if (SelectedTeamOf(*self) == team &&
            std::find(members.begin(), members.end(), self) == members.end()) {
            Debug::Log(std::string(TAG) + "Team " + (team == TEAM_A ? "A" : "B") +
                       " filled before this player's pick reached the room; the pick is taken back.");
            _playerProperty = ValueMap{{ConstanteMoje::SELECTED_TEAM, Value(0)}};
            self->SetCustomProperties(*_playerProperty);
        }
    }
}

void PlayerListingsMenu::OnClick_SelectATeam() {
    if (_listingsA.size() <= static_cast<size_t>(ROWS_PER_TEAM - 1)) SelectTeam(TEAM_A);
}

void PlayerListingsMenu::OnClick_SelectBTeam() {
    if (_listingsB.size() <= static_cast<size_t>(ROWS_PER_TEAM - 1)) SelectTeam(TEAM_B);
}

void PlayerListingsMenu::SelectTeam(int team) {
    RoomClient* client = RoomClient::Current();
    RoomView* view = GetComponent<RoomView>();
    if (client == nullptr || !client->InRoom() || view == nullptr) return;
    // Once the match is starting the teams stand.
    if (rowsFinal || !RoomIsOpen(*client)) return;
    const Ref<RoomPlayer> self = client->LocalPlayer();
    view->RPC(RPC_UNSELECTED_TEAM, RpcTarget::ALL, self);
    _playerProperty = ValueMap{{ConstanteMoje::SELECTED_TEAM, Value(team)}};
    self->SetCustomProperties(*_playerProperty);
    view->RPC(RPC_SELECTED_TEAM, RpcTarget::ALL, self);
}

void PlayerListingsMenu::RPC_SelectedTeam(const Ref<RoomPlayer>& /*player*/) {
    ListPlayers();
}

void PlayerListingsMenu::RPC_UnselectedTeam(const Ref<RoomPlayer>& player) {
    if (!player || !HasSelectedTeam(*player) || rowsFinal) return;
    const int team = SelectedTeamOf(*player);
    if (team == TEAM_A || team == TEAM_B) RemoveRow(Listings(team), player.Get());
}

void PlayerListingsMenu::OnPlayerLeftRoom(const Ref<RoomPlayer>& player) {
    if (rowsFinal) return;
    RemoveRow(_listingsA, player.Get());
    RemoveRow(_listingsB, player.Get());
    ListPlayers();  // a place it held may go to a player it had kept out
}

void PlayerListingsMenu::RemoveRow(std::vector<Ref<PlayerListing>>& listings, const RoomPlayer* player) {
    World& world = GetGameObject().OwnerWorld();
    std::erase_if(listings, [&](const Ref<PlayerListing>& row) {
        if (!row || row->IsBot() || row->Player.Get() != player) return false;
        world.Destroy(&row->GetGameObject());
        return true;
    });
}

void PlayerListingsMenu::AddBots() {
    if (_playerProperty) {
        (*_playerProperty)[ConstanteMoje::BOTS_A_TEAM] = Value(0);
        (*_playerProperty)[ConstanteMoje::BOTS_B_TEAM] = Value(0);
    }
    if (_listingsA.empty() && _listingsB.empty()) SelectTeam(TEAM_A);
    // The room closes now: nobody joins a match that is starting, and a master that takes over later sees
    // that it has started.
    if (RoomClient* client = RoomClient::Current(); client != nullptr && client->IsMasterClient()) {
        client->SetRoomOpen(false);
        client->SetRoomVisible(false);
    }
    rowsFinal = true;
    FillTeam(TEAM_A);
    FillTeam(TEAM_B);
}

void PlayerListingsMenu::FillTeam(int team) {
    const RoomClient* client = RoomClient::Current();
    const bool master = client != nullptr && client->IsMasterClient();
    std::vector<Ref<PlayerListing>>& listings = Listings(team);
    const int rows = static_cast<int>(listings.size());
    if (rows < ROWS_PER_TEAM) {
        if (master) {
            // A master that picked no team keeps the bot counts in a table of its own.
            if (!_playerProperty) _playerProperty = ValueMap{};
            (*_playerProperty)[team == TEAM_A ? ConstanteMoje::BOTS_A_TEAM : ConstanteMoje::BOTS_B_TEAM] =
                Value(ROWS_PER_TEAM - rows);
        }
        for (int k = rows; k < ROWS_PER_TEAM; ++k) {
            if (PlayerListing* row = MakeRow(team))
                row->SetBotInfo("Bot" + std::to_string(Random::Range(BOT_NUMBER_MIN, BOT_NUMBER_END)));
        }
    }
    if (_listingsA.size() >= static_cast<size_t>(ROWS_PER_TEAM) &&
        _listingsB.size() >= static_cast<size_t>(ROWS_PER_TEAM)) {
        if (master && _playerProperty && client->InRoom())
            RoomClient::Current()->LocalPlayer()->SetCustomProperties(*_playerProperty);
        StartTheMatch();
    }
}

void PlayerListingsMenu::StartTheMatch() {
    if (starting) return;
    starting = true;
    StartCoroutine(StartSequence());
}

Routine PlayerListingsMenu::StartSequence() {
    co_await Wait(START_DELAY_SECONDS);
    if (_startingGameCanvas) _startingGameCanvas->Show();
    RoomClient* client = RoomClient::Current();
    if (client == nullptr || !client->IsMasterClient() || levelLoaded) co_return;
    levelLoaded = true;
    client->SetRoomOpen(false);
    client->SetRoomVisible(false);
    client->LoadLevel(SceneNames::MATCH_BUILD_INDEX);
}
