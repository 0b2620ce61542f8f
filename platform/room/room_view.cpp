#include "platform/room/room_view.h"

#include "platform/room/room_client.h"

void RoomView::Awake() {
    if (viewId != 0) SetViewID(viewId);
}

void RoomView::OnDestroy() {
    if (registeredId != 0) RoomClient::Current().UnregisterView(registeredId, this);
    registeredId = 0;
}

void RoomView::SetViewID(int id) {
    RoomClient& client = RoomClient::Current();
    if (registeredId != 0) client.UnregisterView(registeredId, this);
    registeredId = 0;
    viewId = id;
    if (id != 0 && client.RegisterView(*this)) registeredId = id;
}

int RoomView::OwnerActor() const {
    return ownerActor != 0 ? ownerActor : viewId / ACTOR_VIEW_BLOCK;
}

bool RoomView::IsMine() const {
    const RoomClient& client = RoomClient::Current();
    if (client.OfflineMode()) return true;
    const int actor = OwnerActor();
    if (actor == 0) return client.IsMasterClient();
    return client.InRoom() && actor == client.LocalActor();
}

Ref<RoomPlayer> RoomView::Owner() const {
    return RoomClient::Current().GetPlayer(OwnerActor());
}

void RoomView::SendRpc(const MessageName& method, RpcTarget target, const Ref<RoomPlayer>& player,
                       ValueArray args) {
    RoomClient::Current().SendRpc(*this, method, target, player, std::move(args));
}
