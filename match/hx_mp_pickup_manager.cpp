/*
 * Relays what happens to the level's item pickups from the master to the other peers. The master
 * learns of a take, a fallback or a respawn through framework events and sends it as a remote
 * call, which the receivers repeat on their own objects. A pickup is named by an id derived from
 * its position, so peers agree on it only while they compute it from equal positions. Start and
 * each scene load rebuild the index by id, and the receiving methods ignore an id that is not in
 * it.
 */
#include "match/hx_mp_pickup_manager.h"

#include <algorithm>

#include "match/hx_mp_network_player.h"
#include "match/hx_mp_relay_calls.h"
#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_instance.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_item_pickup.h"
#include "platform/fps/hx_respawner.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"

using namespace hx_MPRelayCalls;

namespace {

DeviceInstance<hx_MPPickupManager> instance;

bool IsMasterClient() {
    const RoomClient* client = RoomClient::Current();
    return client != nullptr && client->IsMasterClient();
}

}  // namespace

MessageHandlers hx_MPPickupManager::Handlers() {
    return {
        Handler(RECEIVE_PICKUP, &hx_MPPickupManager::ReceivePickup).From(RELAY_SENDER).RefuseSilently(),
        Handler(RECEIVE_PICKUP_FALLBACK, &hx_MPPickupManager::ReceivePickupFallback)
            .From(RELAY_SENDER)
            .RefuseSilently(),
        Handler(RECEIVE_PICKUP_RESPAWN, &hx_MPPickupManager::ReceivePickupRespawn)
            .From(RELAY_SENDER)
            .RefuseSilently(),
    };
}

hx_MPPickupManager* hx_MPPickupManager::Instance() {
    return instance.OrFound();
}

void hx_MPPickupManager::Start() {
    // A manager placed in an already loaded level registers what is there.
    RegisterPickups();
}

void hx_MPPickupManager::OnEnable() {
    // The transmit events are subscribed on every peer and the handlers themselves check for the
    // master, so a change of master needs no new subscription.
    WhileEnabled(hx_Events::TRANSMIT_PICKUP.Register(this, &hx_MPPickupManager::TransmitPickup));
    WhileEnabled(
        hx_Events::TRANSMIT_PICKUP_RESPAWN.Register(this, &hx_MPPickupManager::TransmitPickupRespawn));
    WhileEnabled(
        hx_Events::TRANSMIT_PICKUP_FALLBACK.Register(this, &hx_MPPickupManager::TransmitPickupFallback));
    WhileEnabled(hx_Events::REGISTER_PICKUP.Register(this, &hx_MPPickupManager::RegisterPickup));
    WhileEnabled(
        GetGameObject().OwnerWorld().Scenes().sceneLoaded.Add(this, &hx_MPPickupManager::OnLevelLoad));
}

void hx_MPPickupManager::OnLevelLoad(const Scene& /*scene*/, LoadSceneMode /*mode*/) {
    RegisterPickups();
}

RoomView* hx_MPPickupManager::View() const {
    RoomView* view = GetComponent<RoomView>();
    // The error is logged on each call while the view is missing, and the transmit methods then
    // send nothing.
    if (view == nullptr) {
        Debug::LogError("Error (hx_MPPickupManager) '" + GetGameObject().GetName() +
                        "' has no networked view; no pickup is relayed.");
    }
    return view;
}

void hx_MPPickupManager::RegisterPickups() {
    // Both maps are cleared together, since ids kept from an earlier level could lead to pickups
    // or respawners that went with it.
    Pickups.clear();
    PickupRespawners.clear();
    for (hx_ItemPickup* pickup : GetGameObject().OwnerWorld().FindObjectsOfType<hx_ItemPickup>(true)) {
        if (pickup->IsDestroying()) continue;
        // The id must be set before RegisterPickup, which files the pickup under it. Pickups at
        // the same position get the same id and share one list.
        pickup->ID = hx_ItemPickup::PositionToID(pickup->GetTransform().Position());
        RegisterPickup(Ref<hx_ItemPickup>(pickup));
    }
}

void hx_MPPickupManager::RegisterPickup(Ref<hx_ItemPickup> pickup) {
    if (!pickup) return;
    std::vector<Ref<hx_ItemPickup>>& listed = Pickups[pickup->ID];
    // A pickup that is announced by the event and also found by the level scan is listed once.
    if (std::find(listed.begin(), listed.end(), pickup) != listed.end()) return;
    listed.push_back(pickup);
    // Example: two pickups with id 40 share a list, but only the first one's respawner is
    // considered. The second makes the list size 2 and returns here, its spawn mode unchanged.
    if (listed.size() > 1 || PickupRespawners.contains(pickup->ID)) return;
    if (hx_Respawner* respawner = pickup->Respawner()) {
        // Every peer brings it back where it was placed, so the id stays right.
        respawner->m_SpawnMode = hx_Respawner::SpawnMode::SamePosition;
        PickupRespawners.insert_or_assign(pickup->ID, Ref<hx_Respawner>(respawner));
    }
}

void hx_MPPickupManager::TransmitPickup(Ref<hx_ItemPickup> pickup, Ref<Transform> recipient) {
    if (!IsMasterClient() || !pickup || !recipient) return;
    // Only a player's take is relayed: the others have that player to give the items to.
    const hx_MPNetworkPlayer* player = hx_MPNetworkPlayer::Get(hx_Hierarchy::Root(*recipient));
    if (player == nullptr) return;
    if (RoomView* view = View()) view->RPC(RECEIVE_PICKUP, RpcTarget::OTHERS, pickup->ID, player->ID());
}

void hx_MPPickupManager::TransmitPickupFallback(Ref<hx_ItemPickup> pickup) {
    if (!IsMasterClient() || !pickup) return;
    if (RoomView* view = View()) view->RPC(RECEIVE_PICKUP_FALLBACK, RpcTarget::OTHERS, pickup->ID);
}

void hx_MPPickupManager::TransmitPickupRespawn(Ref<hx_ItemPickup> pickup) {
    if (!IsMasterClient() || !pickup) return;
    if (RoomView* view = View()) view->RPC(RECEIVE_PICKUP_RESPAWN, RpcTarget::OTHERS, pickup->ID);
}

hx_ItemPickup* hx_MPPickupManager::FirstPickup(int pickupID) const {
    const auto found = Pickups.find(pickupID);
    if (found == Pickups.end() || found->second.empty()) return nullptr;
    // A pickup that no longer exists gives null as well, so callers must check the result even for
    // a known id.
    return found->second.front().Get();
}

void hx_MPPickupManager::ReceivePickup(int pickupID, int playerID) {
    const auto found = Pickups.find(pickupID);
    if (found == Pickups.end()) return;
    // Hidden before the player is looked up, so the pickup disappears even on a peer where that
    // player or its collider is missing.
    HidePickup(pickupID);
    hx_MPNetworkPlayer* player = hx_MPNetworkPlayer::Get(playerID);
    Collider* collider = player != nullptr ? player->Collider() : nullptr;
    if (collider == nullptr) return;
    // A copy of the list: giving can register dropped items, which would change it under the loop.
    const std::vector<Ref<hx_ItemPickup>> pickups = found->second;
    for (const Ref<hx_ItemPickup>& pickup : pickups) {
        // Each reference is tested at its turn, because an earlier give may have destroyed a
        // pickup further down the list.
        if (pickup) static_cast<void>(pickup->TryGiveTo(collider->GetTransform()));
    }
}

void hx_MPPickupManager::ReceivePickupFallback(int pickupID) {
    hx_ItemPickup* pickup = FirstPickup(pickupID);
    // A pickup that is already depleted on this peer is left as it is.
    if (pickup != nullptr && !pickup->IsDepleted()) pickup->LeaveFallback();
}

void hx_MPPickupManager::ReceivePickupRespawn(int pickupID) {
    const auto found = PickupRespawners.find(pickupID);
    // An id can be known and still have no respawner, when its first pickup came without one; the
    // call is then ignored.
    if (found == PickupRespawners.end() || !found->second) return;
    found->second->Respawn();
}

std::vector<hx_MPPickupManager::PickupState> hx_MPPickupManager::PickupStates() const {
    std::vector<PickupState> states;
    for (const auto& [id, pickups] : Pickups) {
        const hx_ItemPickup* first = FirstPickup(id);
        if (first == nullptr || first->IsDestroying()) continue;
        // The first pickup speaks for its whole id, as it is the one HidePickup switches off.
        // ActiveSelf reads the flag that SetActive writes, so after a take the second value is
        // true.
        states.push_back({id, !first->GetGameObject().ActiveSelf()});
    }
    return states;
}

void hx_MPPickupManager::HidePickup(int pickupID) {
    if (hx_ItemPickup* first = FirstPickup(pickupID)) first->GetGameObject().SetActive(false);
}
