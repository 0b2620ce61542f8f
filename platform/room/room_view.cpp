/*
 * Ties a view to the device's current room client, looked up anew on each call. Without a client,
 * the view stays unregistered, IsMine is false, Owner is null and remote calls are dropped
 * silently.
 */
#include "platform/room/room_view.h"

#include "platform/room/room_client.h"

void RoomView::Awake() {
    if (viewId != 0) SetViewID(viewId);
}

void RoomView::OnDestroy() {
    RoomClient* client = RoomClient::Current();
    if (registeredId != 0 && client != nullptr) client->UnregisterView(registeredId, this);
    registeredId = 0;
}

void RoomView::SetViewID(int id) {
    RoomClient* client = RoomClient::Current();
    // Releases the old id first, since registeredId can hold only one.
    if (registeredId != 0 && client != nullptr) client->UnregisterView(registeredId, this);
    registeredId = 0;
    viewId = id;
    // If registration is refused, viewId keeps the id but registeredId stays 0, so OnDestroy
    // unregisters nothing.
    if (id != 0 && client != nullptr && client->RegisterView(*this)) registeredId = id;
}

bool RoomView::IsMine() const {
    const RoomClient* client = RoomClient::Current();
    if (client == nullptr) return false;
    if (client->OfflineMode()) return true;
    // With ownerActor 0, id 2003 gives actor 2, and id 7 gives 0, the master's.
    const int actor = OwnerActor();
    if (actor == 0) return client->IsMasterClient();
    return client->InRoom() && actor == client->LocalActor();
}

Ref<RoomPlayer> RoomView::Owner() const {
    RoomClient* client = RoomClient::Current();
    return client != nullptr ? client->GetPlayer(OwnerActor()) : nullptr;
}

void RoomView::SendRpc(const MessageName& method, RpcTarget target, const Ref<RoomPlayer>& player,
                       ValueArray args) {
    if (RoomClient* client = RoomClient::Current())
        client->SendRpc(*this, method, target, player, std::move(args));
}
