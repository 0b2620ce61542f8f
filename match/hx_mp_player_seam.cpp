/*
 * Maintains the list of players in the match and answers for a player from its object's
 * components. Awake adds a player and OnDestroy removes it, while lookups first prune entries that
 * are gone, so they do not depend on OnDestroy having run. The id used for lookup is read from the
 * view's owner at each call and is not stored.
 */
#include "match/hx_mp_player_seam.h"

#include <algorithm>

#include "match/hx_mp_player_stats.h"
#include "platform/core/device_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"

namespace {
DeviceLocal<std::vector<Ref<hx_MPPlayerSeam>>> registry;

void Prune() {
    std::vector<Ref<hx_MPPlayerSeam>>& players = registry;
    // A player can still be referenced while its destruction is under way, so both empty
    // references and dying players are dropped.
    std::erase_if(players, [](const Ref<hx_MPPlayerSeam>& p) { return !p || p->IsDestroying(); });
}
}  // namespace

void hx_MPPlayerSeam::Awake() {
    std::vector<Ref<hx_MPPlayerSeam>>& players = registry;
    // The search keeps a player from being listed twice if it is already registered.
    if (std::find(players.begin(), players.end(), Ref<hx_MPPlayerSeam>(this)) == players.end())
        players.emplace_back(this);
}

void hx_MPPlayerSeam::OnDestroy() {
    std::vector<Ref<hx_MPPlayerSeam>>& players = registry;
    std::erase(players, Ref<hx_MPPlayerSeam>(this));
}

// The result is a separate list, so a caller may add or destroy players while walking it. Its raw
// pointers do not keep track of players destroyed meanwhile.
std::vector<hx_MPPlayerSeam*> hx_MPPlayerSeam::Players() {
    Prune();
    std::vector<hx_MPPlayerSeam*> live;
    for (const Ref<hx_MPPlayerSeam>& p : registry.Get()) live.push_back(p.Get());
    return live;
}

// The earliest registered match wins. Players without a view all have id 0, so they can not be
// told apart by it.
hx_MPPlayerSeam* hx_MPPlayerSeam::Get(int id) {
    for (hx_MPPlayerSeam* p : Players()) {
        if (p->ID() == id) return p;
    }
    return nullptr;
}

void hx_MPPlayerSeam::RefreshPlayers() {
    Prune();
}

void hx_MPPlayerSeam::ClearRegistry() {
    registry->clear();
}

std::string hx_MPPlayerSeam::GetName(int actor) {
    const RoomClient* client = RoomClient::Current();
    const Ref<RoomPlayer> player = client != nullptr ? client->GetPlayer(actor) : Ref<RoomPlayer>();
    if (!player) return "Unknown";
    // Actor 3 with the default nickname reads as "Player 3".
    if (player->NickName() == "Player") return "Player " + std::to_string(actor);
    return player->NickName();
}

int hx_MPPlayerSeam::ID() const {
    const RoomView* view = GetComponent<RoomView>();
    return view != nullptr ? view->OwnerActor() : 0;
}

hx_MPPlayerStats* hx_MPPlayerSeam::Stats() const {
    return GetGameObject().GetComponentInChildren<hx_MPPlayerStats>(true);
}

void hx_MPPlayerSeam::SetPosition(const Vector3& position) {
    GetTransform().SetPosition(position);
}

void hx_MPPlayerSeam::SetRotation(const Quaternion& rotation) {
    GetTransform().SetRotation(rotation);
}

Vector3 hx_MPPlayerSeam::Position() const {
    return GetTransform().Position();
}

Quaternion hx_MPPlayerSeam::Rotation() const {
    // The rotation is that of the topmost ancestor, while Position reads this object's own
    // transform.
    const Transform* root = &GetTransform();
    while (root->Parent() != nullptr) root = root->Parent();
    return root->Rotation();
}
