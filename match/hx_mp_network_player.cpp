/*
 * Keeps a registry per device of the match's players and answers for each one where it stands,
 * what it holds and how healthy it is. Players enter the list in Awake and leave it in OnDestroy,
 * while the index by actor number is filled later, by Get(int) on a first lookup or by
 * RefreshPlayers. The master starts a round with TransmitRespawnAll and TransmitUnFreezeAll, and
 * the respawn arrives at ReceivePlayerRespawn, on the master too. Framework parts are looked up on
 * demand and may be missing, so the accessors that read them fall back to zero, false or doing
 * nothing.
 */
#include "match/hx_mp_network_player.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <map>
#include <utility>

#include "match/hx_mp_item_list.h"
#include "match/hx_mp_match_calls.h"
#include "match/hx_mp_match_host.h"
#include "match/hx_mp_spawn_placements.h"
#include "match/hx_mp_team.h"
#include "match/hx_mp_team_list.h"
#include "platform/core/device_context.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_weapon_handler.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"
#include "shell/player_set_inventory.h"

namespace {

struct Registry {
    // Root transform of a player object → its player, in the order they registered.
    std::vector<std::pair<Ref<Transform>, Ref<hx_MPNetworkPlayer>>> players;
    // Filled lazily: a missing id does not mean that the player is absent, and an entry can
    // outlive a change of owner. Get(int) therefore compares the player's current ID before it
    // uses an entry.
    std::map<int, Ref<hx_MPNetworkPlayer>> playersByID;
};
DeviceLocal<Registry> registry;

// A player can still be reachable while it or its game object is marked for destruction, so both
// marks are checked after the reference itself.
bool Live(const Ref<hx_MPNetworkPlayer>& player) {
    return player && !player->IsDestroying() && !player->GetGameObject().IsDestroying();
}

// What the match objects above the players answer (the team manager, the spawner, the master), found in the
// current device's scene; null when there is none.
template <typename T>
T* FromScene() {
    const World* world = DeviceContext::CurrentWorld();
    return world != nullptr ? world->FindObjectOfType<T>() : nullptr;
}

// Null covers both a scene without a team list and a number without a team, so callers need a
// single check.
hx_MPTeam* TeamOf(int teamNumber) {
    const hx_MPTeamList* teams = FromScene<hx_MPTeamList>();
    return teams != nullptr ? teams->TeamAt(teamNumber) : nullptr;
}

// The team's name, which tags its spawn points; empty without a team of that number.
std::string TeamNameOf(int teamNumber) {
    const hx_MPTeam* team = TeamOf(teamNumber);
    return team != nullptr ? team->Name : std::string();
}

}  // namespace

MessageHandlers hx_MPNetworkPlayer::Handlers() {
    using namespace hx_MPPlayerCalls;
    return {
        Handler(FIRE_WEAPON, &hx_MPNetworkPlayer::FireWeapon).From(PLAYER_VIEW_SENDER),
        // The master kills and respawns players of its own accord; anyone else is ignored without a word.
        Handler(RECEIVE_PLAYER_KILL, &hx_MPNetworkPlayer::ReceivePlayerKill)
            .From(RemoteSender::MASTER)
            .RefuseSilently(),
        Handler(RECEIVE_PLAYER_RESPAWN, &hx_MPNetworkPlayer::ReceivePlayerRespawn)
            .From(RemoteSender::MASTER)
            .RefuseSilently(),
        Handler(hx_MPMatchCalls::RECEIVE_DROP_ITEM, &hx_MPNetworkPlayer::ReceiveDropItem)
            .From(RemoteSender::MASTER)
            .RefuseSilently(),
    };
}

void hx_MPNetworkPlayer::Awake() {
    Registry& r = registry;
    Transform& root = hx_Hierarchy::Root(GetTransform());
    // Refuses a second entry for the same root or the same player, so a root leads to one player
    // at most. When two players share a root, the one already registered stays.
    const bool rootTaken = std::any_of(r.players.begin(), r.players.end(), [&](const auto& entry) {
        return entry.first.Get() == &root || entry.second.Get() == this;
    });
    if (!rootTaken) r.players.emplace_back(Ref<Transform>(&root), Ref<hx_MPNetworkPlayer>(this));
    // The root is preserved rather than this component's own object, which may sit lower in the
    // hierarchy and would go with its parent.
    if (DontDestroyOnLoad) GetGameObject().OwnerWorld().DontDestroyOnLoad(&root.GetGameObject());
}

void hx_MPNetworkPlayer::OnDestroy() {
    Registry& r = registry;
    std::erase_if(r.players, [this](const auto& entry) { return entry.second.Get() == this; });
    // Matched by player, not by key: the owner may have changed since the entry was made, and ID()
    // would then name another entry.
    std::erase_if(r.playersByID, [this](const auto& entry) { return entry.second.Get() == this; });
}

// Builds a fresh list on each call, so a caller can loop over it while the registry changes. The
// pointers are plain ones, meant for immediate use and not for keeping.
std::vector<hx_MPNetworkPlayer*> hx_MPNetworkPlayer::Players() {
    std::vector<hx_MPNetworkPlayer*> live;
    for (const auto& [root, player] : registry.Get().players) {
        if (Live(player)) live.push_back(player.Get());
    }
    return live;
}

hx_MPNetworkPlayer* hx_MPNetworkPlayer::Get(const Transform& root) {
    for (const auto& [key, player] : registry.Get().players) {
        // The first match ends the search even when its player is no longer live; Awake keeps the
        // roots unique, so no later entry could match.
        if (key.Get() == &root) return Live(player) ? player.Get() : nullptr;
    }
    return nullptr;
}

hx_MPNetworkPlayer* hx_MPNetworkPlayer::Get(int id) {
    Registry& r = registry;
    auto known = r.playersByID.find(id);
    if (known != r.playersByID.end()) {
        // Example: the entry for actor 3 holds a player that actor 5 now owns. ID() gives 5, so
        // the entry is dropped and the registered players are searched for one that actor 3 owns.
        if (Live(known->second) && known->second->ID() == id) return known->second.Get();
        // The player went (or changed hands): a newer player of that id may have registered since.
        r.playersByID.erase(known);
    }
    for (hx_MPNetworkPlayer* player : Players()) {
        if (player->ID() != id) continue;
        r.playersByID.insert_or_assign(id, Ref<hx_MPNetworkPlayer>(player));
        return player;
    }
    return nullptr;
}

std::vector<int> hx_MPNetworkPlayer::IDs() {
    std::vector<int> ids;
    for (const auto& [id, player] : registry.Get().playersByID) {
        if (Live(player)) ids.push_back(id);
    }
    return ids;
}

void hx_MPNetworkPlayer::RefreshPlayers() {
    Registry& r = registry;
    // A player nobody controls is a leftover of a peer that left; its object goes at once.
    std::vector<GameObject*> ownerless;
    // Collected first and destroyed afterwards, so that no object goes away while the list of
    // player pointers is being walked.
    for (hx_MPNetworkPlayer* player : Players()) {
        if (player->ID() == 0) ownerless.push_back(&player->GetGameObject());
    }
    for (GameObject* object : ownerless) {
        if (!object->IsDestroying()) object->OwnerWorld().DestroyImmediate(object);
    }
    // Dead entries must go before the indexing loop below, which calls ID() on each player without
    // a check.
    std::erase_if(r.players, [](const auto& entry) { return !Live(entry.second); });
    std::erase_if(r.playersByID, [](const auto& entry) { return !Live(entry.second); });
    for (const auto& [root, player] : r.players) {
        const int id = player->ID();
        // An id that is already indexed is left alone, even if its player has changed owner since;
        // Get(int) corrects that at the next lookup.
        if (id != 0 && !r.playersByID.contains(id)) r.playersByID.emplace(id, player);
    }
    for (hx_MPNetworkPlayer* player : Players()) player->RefreshComponents();
}

void hx_MPNetworkPlayer::ClearRegistry() {
    Registry& r = registry;
    r.players.clear();
    r.playersByID.clear();
}

std::string hx_MPNetworkPlayer::GetName(int actor) {
    const RoomClient* client = RoomClient::Current();
    const Ref<RoomPlayer> player = client != nullptr ? client->GetPlayer(actor) : Ref<RoomPlayer>();
    if (!player) return "Unknown";
    if (player->NickName() == "Player") return "Player " + std::to_string(actor);
    return player->NickName();
}

void hx_MPNetworkPlayer::TransmitRespawnAll() {
    const RoomClient* client = RoomClient::Current();
    if (client == nullptr || !client->IsMasterClient()) return;
    hx_MPSpawnPlacements* spawner = FromScene<hx_MPSpawnPlacements>();
    for (hx_MPNetworkPlayer* player : Players()) {
        if (hx_PlayerEventHandler* events = player->Player()) events->Platform.Set(Ref<Transform>());
        const std::string tag = TeamNameOf(player->TeamNumber);
        // Picked once on the master and sent as values, because a random choice made on each peer
        // would put the same player in different places. Without a spawner a default placement is
        // sent.
        const hx_Placement placement = spawner != nullptr ? spawner->GetRandomPlacement(tag) : hx_Placement{};
        if (RoomView* view = player->GetComponent<RoomView>()) {
            view->RPC(hx_MPPlayerCalls::RECEIVE_PLAYER_RESPAWN, RpcTarget::ALL, placement.position,
                      placement.rotation);
        }
    }
}

void hx_MPNetworkPlayer::TransmitUnFreezeAll() {
    const RoomClient* client = RoomClient::Current();
    if (client == nullptr || !client->IsMasterClient()) return;
    // Stops the activity on this device's copies of the players; the other peers hear of the
    // unfreeze through the host's call that follows.
    for (hx_MPNetworkPlayer* player : Players()) player->StopSetWeapon();
    if (hx_MPMatchHost* host = FromScene<hx_MPMatchHost>())
        host->SendToAll(hx_MPMatchCalls::RECEIVE_UNFREEZE);
}

// RefreshPlayers takes 0 to mean that nobody controls the player and destroys its object, so a
// player without a view is removed there as well.
int hx_MPNetworkPlayer::ID() const {
    const RoomView* view = GetComponent<RoomView>();
    return view != nullptr ? view->OwnerActor() : 0;
}

int hx_MPNetworkPlayer::Ping() const {
    const RoomView* view = GetComponent<RoomView>();
    const Ref<RoomPlayer> viewOwner = view != nullptr ? view->Owner() : Ref<RoomPlayer>();
    if (!viewOwner) return 0;
    const ValueMap& properties = viewOwner->CustomProperties();
    auto ping = properties.find(std::string("Ping"));
    if (ping == properties.end()) return 0;
    // A "Ping" property that holds something other than an int also reads as 0.
    const int* ms = ping->second.TryGet<int>();
    return ms != nullptr ? *ms : 0;
}

hx_MPTeam* hx_MPNetworkPlayer::Team() const {
    return TeamOf(TeamNumber);
}

hx_PlayerEventHandler* hx_MPNetworkPlayer::Player() const {
    return Find(m_Player);
}
hx_FPController* hx_MPNetworkPlayer::Controller() const {
    return Find(m_Controller);
}
hx_WeaponHandler* hx_MPNetworkPlayer::WeaponHandler() const {
    return Find(m_WeaponHandler);
}
Collider* hx_MPNetworkPlayer::Collider() const {
    // Passing false starts the search at this component's own object instead of the root, so a
    // collider elsewhere under the root is not taken for the player's.
    return Find(m_Collider, false);
}
hx_DamageHandler* hx_MPNetworkPlayer::DamageHandler() const {
    return Find(m_DamageHandler);
}
hx_Respawner* hx_MPNetworkPlayer::Respawner() const {
    return Find(m_Respawner);
}
PlayerSetInventory* hx_MPNetworkPlayer::PlayerInventory() const {
    return Find(m_PlayerInventory);
}

const CharacterController* hx_MPNetworkPlayer::Body() const {
    if (const CharacterController* kept = m_Body.Get(); kept != nullptr && !kept->IsDestroying()) return kept;
    const uint64_t lookups = GetGameObject().OwnerWorld().LookupVersion();
    // Example: a search at lookup count 57 finds nothing and stores 57. Further calls at 57 return
    // null at once, and at 58 the hierarchy is searched again. A successful search resets the mark
    // to 0.
    if (m_NoBodyAtLookup == lookups) return nullptr;
    const CharacterController* found = Find(m_Body);
    m_NoBodyAtLookup = found == nullptr ? lookups : 0;
    return found;
}

bool hx_MPNetworkPlayer::IsCloseTo(const ::Collider& other, float distance) const {
    const ::Collider* own = Collider();
    if (own == nullptr) return false;
    const hx_PlayerEventHandler* events = Player();
    const CharacterController* body = Body();
    const float reach =
        (events != nullptr ? events->Radius.Get() : 0.0f) + (body != nullptr ? body->skinWidth : 0.0f);
    // Example: a radius of 0.4 and a skin width of 0.08 give a reach of 0.48. A distance of 0.1 is
    // raised to 0.48, while a distance of 2 stays 2.
    const float d = std::max(distance, reach);
    const Vector3 centre = own->GetBounds().center;
    const Bounds bounds = other.GetBounds();
    // Measures from the centre of the player's bounds to the nearest point of the other bounds,
    // not from surface to surface. The test is strict: a gap of exactly d does not pass it.
    if (glm::length(bounds.ClosestPoint(centre) - centre) < d) return true;
    // With d at 0 the strict test above cannot succeed, so a centre inside the bounds needs a
    // check of its own.
    if (bounds.Contains(centre)) return true;
    // Example: a centre at height 1.0 and a Height of 1.8 give test points at 0.1 and 1.9. Without
    // an event handler half is 0 and both points fall on the centre.
    const float half = (events != nullptr ? events->Height.Get() : 0.0f) * 0.5f;
    const Vector3 up(0.0f, 1.0f, 0.0f);
    return bounds.Contains(centre - up * half) || bounds.Contains(centre + up * half);
}

void hx_MPNetworkPlayer::RefreshComponents() {
    hx_Respawner* respawner = Respawner();
    if (respawner == nullptr) return;
    respawner->m_SpawnMode = hx_Respawner::SpawnMode::SpawnPoint;
    // Without a team list the respawner keeps the tag it has. With one, a TeamNumber that has no
    // team gives an empty tag.
    if (FromScene<hx_MPTeamList>() != nullptr) respawner->SpawnPointTag = TeamNameOf(TeamNumber);
}

void hx_MPNetworkPlayer::SetPosition(const Vector3& position, const Quaternion& rotation) {
    // Both setters are virtual, so a subclass that overrides them changes this combined call as
    // well.
    SetPosition(position);
    SetRotation(rotation);
}

void hx_MPNetworkPlayer::SetPosition(const Vector3& position) {
    GetTransform().SetPosition(position);
}

// Turns the player through its event handler, not its transform, and drops the roll (euler.z).
// Rotation() reads the root transform, so it need not show the new value at once.
void hx_MPNetworkPlayer::SetRotation(const Quaternion& rotation) {
    hx_PlayerEventHandler* events = Player();
    if (events == nullptr) return;
    const Vector3 euler = EulerAngles(rotation);
    events->Rotation.Set(Vector2(euler.x, euler.y));
}

Vector3 hx_MPNetworkPlayer::Position() const {
    return GetTransform().Position();
}

Quaternion hx_MPNetworkPlayer::Rotation() const {
    return hx_Hierarchy::Root(GetTransform()).Rotation();
}

bool hx_MPNetworkPlayer::HasDamageHandler() const {
    return DamageHandler() != nullptr;
}
float hx_MPNetworkPlayer::Health() const {
    const hx_DamageHandler* handler = DamageHandler();
    return handler != nullptr ? handler->CurrentHealth : 0.0f;
}
float hx_MPNetworkPlayer::MaxHealth() const {
    const hx_DamageHandler* handler = DamageHandler();
    return handler != nullptr ? handler->MaxHealth : 0.0f;
}
void hx_MPNetworkPlayer::SetHealth(float health) {
    // Stored as given: there is no limit to MaxHealth here, and writing 0 does not call Die.
    if (hx_DamageHandler* handler = DamageHandler()) handler->CurrentHealth = health;
}

// Appends to `contents` without clearing it, so pass an empty one. When there is no inventory it
// is left untouched.
bool hx_MPNetworkPlayer::ReadInventory(hx_MPInventoryContents& contents) const {
    const hx_Inventory* inventory =
        hx_Hierarchy::Root(GetTransform()).GetGameObject().GetComponentInChildren<hx_Inventory>(true);
    if (inventory == nullptr) return false;
    for (const auto& item : inventory->ItemInstances()) {
        // Entries follow the item instances while the count is asked for by type, so two instances
        // of one type are listed twice with the same count.
        if (item->Type)
            contents.items.push_back({item->Type->GetName(), inventory->GetItemCount(*item->Type)});
    }
    for (const auto& bank : inventory->UnitBankInstances()) {
        if (bank->Type) contents.unitBanks.push_back({bank->Type->GetName(), bank->Count});
    }
    for (const auto& bank : inventory->InternalUnitBanks()) {
        if (bank->UnitType) contents.internalBanks.push_back({bank->UnitType->GetName(), bank->Count});
    }
    return true;
}

bool hx_MPNetworkPlayer::GiveItem(const std::string& itemTypeName, int amount) {
    return hx_MPItemList::TryGiveItem(hx_Hierarchy::Root(GetTransform()), itemTypeName, amount);
}

bool hx_MPNetworkPlayer::HasWeaponHandler() const {
    return WeaponHandler() != nullptr;
}
int hx_MPNetworkPlayer::CurrentWeapon() const {
    const hx_WeaponHandler* handler = WeaponHandler();
    return handler != nullptr ? handler->CurrentWeaponIndex() : 0;
}
bool hx_MPNetworkPlayer::WeaponHandlerEnabled() const {
    const hx_WeaponHandler* handler = WeaponHandler();
    return handler != nullptr && handler->IsEnabled();
}
void hx_MPNetworkPlayer::SetWeaponHandlerEnabled(bool on) {
    if (hx_WeaponHandler* handler = WeaponHandler()) handler->SetEnabled(on);
}
void hx_MPNetworkPlayer::TrySetWeapon(int weapon) {
    // The result is dropped, so a refused start goes unnoticed by the caller.
    if (hx_PlayerEventHandler* events = Player()) (void)events->SetWeapon.TryStart(weapon);
}
void hx_MPNetworkPlayer::StopSetWeapon() {
    if (hx_PlayerEventHandler* events = Player()) events->SetWeapon.Stop();
}
void hx_MPNetworkPlayer::StopDead() {
    if (hx_PlayerEventHandler* events = Player()) events->Dead.Stop();
}

void hx_MPNetworkPlayer::FireWeapon(int /*weaponIndex*/, Vector3 /*position*/, Quaternion /*rotation*/,
                                    const MessageInfo& /*info*/) {
    // Adds exactly one for each accepted call. A peer that counted a shot twice or missed one
    // would seed its spread differently from the others.
    ++Shots;
}

void hx_MPNetworkPlayer::ReceivePlayerKill(const MessageInfo& info) {
    // The master's players died by its own damage already; its call still reaches the puppets' extras.
    if (info.senderActor == info.localActor) return;
    // Reached on peers other than the sender; a player without a damage handler ignores the call.
    if (hx_DamageHandler* handler = DamageHandler()) handler->Die();
}

void hx_MPNetworkPlayer::ReceivePlayerRespawn(Vector3 position, Quaternion rotation,
                                              const MessageInfo& info) {
    if (info.senderActor == info.localActor) {
        // The master placed its own player: nothing to wait for.
        Transform& transform = GetTransform();
        transform.SetPosition(position);
        transform.SetRotation(rotation);
    } else if (hx_Respawner* respawner = Respawner()) {
        // The respawner is given the master's placement instead of choosing its own. A player
        // without a respawner is still moved by the call at the end.
        respawner->PickSpawnPoint(position, rotation);
    }
    // Runs for both branches. The setters are virtual and a subclass may approach the target
    // gradually, which is why the master's branch writes the transform directly first.
    SetPosition(position, rotation);
}

void hx_MPNetworkPlayer::ReceiveDropItem(const std::string& itemTypeName, Vector3 targetPosition,
                                         float targetYaw, int playerID, int itemID, int unitAmount,
                                         const MessageInfo& /*info*/) {
    // The master relays a drop through the dropping player's own view only.
    if (playerID != ID()) return;
    // The base ClientDropItem does nothing, so an item appears only where a subclass overrides it.
    ClientDropItem(itemTypeName, targetPosition, targetYaw, itemID, unitAmount);
}
