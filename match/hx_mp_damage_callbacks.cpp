/*
 * Carries the outcome of damage, death and respawn from the master client to the other peers. A
 * target travels as the id of its networked view: the sending side reads the id from the
 * transform, and the receiving side turns it back into a component through two per-device caches.
 * Players leave the common path early, by their own view or the spawner, while objects are killed
 * and respawned by the receivers here. The caches are emptied at a scene load, since they point at
 * objects of the scene.
 */
#include "match/hx_mp_damage_callbacks.h"

#include <cmath>
#include <map>
#include <string>

#include "match/hx_mp_match_state.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_player_calls.h"
#include "match/hx_mp_player_spawner.h"
#include "match/hx_mp_relay_calls.h"
#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_player_damage_handler.h"
#include "platform/fps/hx_player_respawner.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_timer.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"

using namespace hx_MPRelayCalls;

namespace {

// Two maps, because an object may carry a damage handler without a respawner or the other way
// round. FindOnView fills them, and the static lookups share them for the whole device.
struct Caches {
    std::map<int, Ref<hx_DamageHandler>> handlersByViewID;
    std::map<int, Ref<hx_Respawner>> respawnersByViewID;
};
DeviceLocal<Caches> caches;

// The component on the object of the view `viewID`, remembered in `cache` once found.
template <typename T>
T* FindOnView(std::map<int, Ref<T>>& cache, int viewID) {
    if (auto cached = cache.find(viewID); cached != cache.end()) {
        if (cached->second && !cached->second->IsDestroying()) return cached->second.Get();
        cache.erase(cached);  // gone since, and another may have taken its view id
    }
    // With no room client the lookup ends in null, just as for an unknown id, so callers need a
    // single null test.
    const RoomClient* client = RoomClient::Current();
    const Ref<RoomView> view = client != nullptr ? client->FindView(viewID) : Ref<RoomView>();
    if (!view) return nullptr;
    T* found = view->GetComponent<T>();
    if (found != nullptr) cache.insert_or_assign(viewID, Ref<T>(found));
    return found;
}

// Goes by the handler's type, so a class derived from hx_PlayerDamageHandler counts as a player
// too.
bool IsPlayerHandler(const hx_DamageHandler& handler) {
    return dynamic_cast<const hx_PlayerDamageHandler*>(&handler) != nullptr;
}

// The transmitting methods take 0 to mean that the target has no networked view, and then relay
// nothing.
int ViewIDOf(const Transform& target) {
    return hx_MPMatchState::GetViewIDOfTransform(&target.GetGameObject());
}

}  // namespace

// The sender rule is checked before a receiver runs, so the receivers test only their arguments.
// Health also refuses this client's own message, as its handler already holds that value.
MessageHandlers hx_MPDamageCallbacks::Handlers() {
    return {
        Handler(RECEIVE_OBJECT_HEALTH, &hx_MPDamageCallbacks::ReceiveObjectHealth)
            .From(RELAY_SENDER)
            .NotFromSelf()
            .RefuseSilently(),
        Handler(RECEIVE_OBJECT_KILL, &hx_MPDamageCallbacks::ReceiveObjectKill)
            .From(RELAY_SENDER)
            .RefuseSilently(),
        Handler(RECEIVE_OBJECT_RESPAWN, &hx_MPDamageCallbacks::ReceiveObjectRespawn)
            .From(RELAY_SENDER)
            .RefuseSilently(),
    };
}

void hx_MPDamageCallbacks::OnEnable() {
    WhileEnabled(hx_Events::TRANSMIT_DAMAGE.Register(this, &hx_MPDamageCallbacks::TransmitDamage));
    WhileEnabled(hx_Events::TRANSMIT_KILL.Register(this, &hx_MPDamageCallbacks::TransmitKill));
    WhileEnabled(hx_Events::TRANSMIT_RESPAWN.Register(this, &hx_MPDamageCallbacks::TransmitRespawn));
    WhileEnabled(
        GetGameObject().OwnerWorld().Scenes().sceneLoaded.Add(this, &hx_MPDamageCallbacks::OnLevelLoad));
}

// Both arguments are ignored, so any kind of load empties the caches. The cost is one fresh lookup
// for each id asked for afterwards.
void hx_MPDamageCallbacks::OnLevelLoad(const Scene& /*scene*/, LoadSceneMode /*mode*/) {
    ClearCaches();
}

// Also false without a room client, which makes the three Transmit methods do nothing outside
// online play.
bool hx_MPDamageCallbacks::IsMasterClient() {
    const RoomClient* client = RoomClient::Current();
    return client != nullptr && client->IsMasterClient();
}

RoomView* hx_MPDamageCallbacks::View() const {
    RoomView* view = GetComponent<RoomView>();
    if (view == nullptr) {
        Debug::LogError("Error (hx_MPDamageCallbacks) '" + GetGameObject().GetName() +
                        "' has no networked view; nothing is relayed.");
    }
    return view;
}

hx_DamageHandler* hx_MPDamageCallbacks::GetDamageHandlerOfViewID(int viewID) {
    return FindOnView(caches->handlersByViewID, viewID);
}

hx_Respawner* hx_MPDamageCallbacks::GetRespawnerOfViewID(int viewID) {
    return FindOnView(caches->respawnersByViewID, viewID);
}

void hx_MPDamageCallbacks::ClearCaches() {
    caches->handlersByViewID.clear();
    caches->respawnersByViewID.clear();
}

void hx_MPDamageCallbacks::TransmitDamage(Ref<Transform> target, Ref<Transform> /*source*/,
                                          float /*damage*/) {
    // The source and the damage amount are not used: the handler is read for the result, so the
    // hit must have been applied before this runs.
    if (!IsMasterClient() || !target) return;
    const int viewID = ViewIDOf(*target);
    if (viewID == 0) return;
    const hx_DamageHandler* handler = GetDamageHandlerOfViewID(viewID);
    // A hit that killed relays no health: the death reaches the others through the kill.
    if (handler == nullptr || handler->CurrentHealth <= 0.0f) return;
    // With SyncPropHealth off, a player hit from 100 down to 70 sends 70, while a crate with the
    // same hit sends nothing and the others hear of it only when it dies.
    if (!SyncPropHealth && !IsPlayerHandler(*handler)) return;
    // The health itself goes out, not the damage, so a peer that missed a hit still ends up right.
    if (RoomView* view = View())
        view->RPC(RECEIVE_OBJECT_HEALTH, RpcTarget::OTHERS, viewID, handler->CurrentHealth);
}

void hx_MPDamageCallbacks::ReceiveObjectHealth(int viewID, float health) {
    // A NaN stored as health would make every later comparison false, so a test such as
    // CurrentHealth <= 0 could never succeed.
    if (!std::isfinite(health)) {
        Debug::LogWarning("Warning (hx_MPDamageCallbacks) refused the health " + std::to_string(health) +
                          " of view " + std::to_string(viewID) + ": expected a finite number.");
        return;
    }
    // Only the number is set. Even a health of 0 starts no death here, because that comes with the
    // kill call; an id that resolves to nothing is ignored.
    if (hx_DamageHandler* handler = GetDamageHandlerOfViewID(viewID)) handler->CurrentHealth = health;
}

void hx_MPDamageCallbacks::TransmitKill(Ref<Transform> target) {
    if (!IsMasterClient() || !target) return;
    // The event may name a child of the player, so the player test is made on the root of the
    // hierarchy.
    Transform& root = hx_Hierarchy::Root(*target);
    if (hx_MPNetworkPlayer::Get(root) != nullptr) {
        // The view may sit on a child, and inactive children are searched as well. Without a view
        // or an owner the log line uses actor number 0.
        RoomView* playerView = root.GetGameObject().GetComponentInChildren<RoomView>(true);
        const Ref<RoomPlayer> playerOwner = playerView != nullptr ? playerView->Owner() : Ref<RoomPlayer>();
        Debug::Log(hx_MPNetworkPlayer::GetName(playerOwner ? playerOwner->ActorNumber() : 0) +
                   " >> is dead >>> respawning");
        // ALL includes the master, so its own copy of the player gets the call too, whereas an
        // object's kill goes to the others alone. The branch returns even without a view, so a
        // player never falls through to the object path.
        if (playerView != nullptr) playerView->RPC(hx_MPPlayerCalls::RECEIVE_PLAYER_KILL, RpcTarget::ALL);
        return;
    }
    const int viewID = ViewIDOf(*target);
    if (viewID < 1) return;
    if (RoomView* view = View()) view->RPC(RECEIVE_OBJECT_KILL, RpcTarget::OTHERS, viewID);
}

void hx_MPDamageCallbacks::TransmitRespawn(Ref<Transform> target, hx_Placement placement) {
    // A respawn a client's framework raised is not the master's outcome: only the master's goes out.
    if (!IsMasterClient() || !target) return;
    if (hx_MPNetworkPlayer::Get(hx_Hierarchy::Root(*target)) != nullptr) {
        hx_MPPlayerSpawner::TransmitPlayerRespawn(*target, placement);
        return;
    }
    const int viewID = ViewIDOf(*target);
    if (viewID <= 0) return;
    if (RoomView* view = View())
        view->RPC(RECEIVE_OBJECT_RESPAWN, RpcTarget::OTHERS, viewID, placement.position, placement.rotation);
}

void hx_MPDamageCallbacks::ReceiveObjectKill(int viewID) {
    hx_DamageHandler* handler = GetDamageHandlerOfViewID(viewID);
    // Players die through their own view's call.
    if (handler == nullptr || IsPlayerHandler(*handler)) return;
    // Looked up now, while the object is still active, for the respawn that follows.
    static_cast<void>(GetRespawnerOfViewID(viewID));
    // Should Die raise the kill event on this peer, the master test in TransmitKill keeps it from
    // being relayed again.
    handler->Die();
}

void hx_MPDamageCallbacks::ReceiveObjectRespawn(int viewID, Vector3 /*position*/, Quaternion /*rotation*/) {
    hx_Respawner* respawner = GetRespawnerOfViewID(viewID);
    // Players are refused here because their respawn goes through the spawner.
    if (respawner == nullptr || dynamic_cast<hx_PlayerRespawner*>(respawner) != nullptr) return;
    // The respawner places the object by its own rule, as the master's did.
    respawner->PickSpawnPoint();
    Renderer* renderer = respawner->GetRenderer();
    // The respawn is already done at this point, so an object without a renderer only misses the
    // hiding.
    if (renderer == nullptr) return;
    // Hidden after the respawn, so what the object shows as it is enabled again (a power-up's renderer)
    // does not undo it.
    renderer->enabled = false;
    hx_Timer::In(RESPAWN_HIDE_SECONDS,
                 [shown = Ref<Renderer>(renderer)] {
                     // The renderer may be destroyed during the half second, so the callback holds
                     // a Ref and tests it before use.
                     if (shown) shown->enabled = true;
                 },
                 {.owner = respawner});
}

// The entries hold plain pointers that own nothing: use the list at once, and do not keep it past
// the destruction of a handler. Without a current world it is empty.
std::vector<hx_MPDamageCallbacks::NetworkedObject> hx_MPDamageCallbacks::NetworkedObjects() {
    std::vector<NetworkedObject> found;
    World* world = DeviceContext::CurrentWorld();
    if (world == nullptr) return found;
    for (hx_DamageHandler* handler : world->FindObjectsOfType<hx_DamageHandler>(true)) {
        if (IsPlayerHandler(*handler) || handler->IsDestroying()) continue;
        const RoomView* view = handler->GetComponent<RoomView>();
        if (view == nullptr || view->ViewID() <= 0) continue;
        found.push_back({view->ViewID(), handler});
    }
    return found;
}
