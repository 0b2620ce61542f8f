#pragma once
// A networked view: gives its object an id that is the same on every device, an owner, remote calls by
// method name, and the streaming of its observed behaviours. A remote call reaches every behaviour of the
// view's object that has a handler of that name, with the true sender in its MessageInfo.
//
// Ids below 1000 belong to the scene (controlled by the master client); an id of 1000 or more belongs to
// actor id / 1000 unless `ownerActor` says otherwise. The view registers under its id when it wakes (or
// when SetViewID gives it one) and unregisters when it is destroyed.

#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/room/room_player.h"
#include "platform/room/room_types.h"

class RoomView : public Behaviour {
public:
    static constexpr int ACTOR_VIEW_BLOCK = 1000;

    int viewId = 0;      // editor-set for scene views
    int ownerActor = 0;  // 0: derived from the id
    ViewSynchronization synchronization = ViewSynchronization::UNRELIABLE_ON_CHANGE;
    std::vector<Ref<Behaviour>> observedComponents;  // behaviours that are RoomStreamObservers

    void Awake() override;
    void OnDestroy() override;

    int ViewID() const { return viewId; }
    void SetViewID(int id);
    int OwnerActor() const;
    bool IsSceneView() const { return OwnerActor() == 0; }
    // Whether this device controls the view: its owner, the master for scene views, always when offline.
    bool IsMine() const;
    Ref<RoomPlayer> Owner() const;

    template <typename... Args>
    void RPC(std::string_view method, RpcTarget target, Args&&... args) {
        SendRpc(method, target, nullptr, ValueArray{Value(std::forward<Args>(args))...});
    }
    template <typename... Args>
    void RPC(std::string_view method, const Ref<RoomPlayer>& player, Args&&... args) {
        SendRpc(method, RpcTarget::OTHERS, player, ValueArray{Value(std::forward<Args>(args))...});
    }
    // The same with the arguments already gathered; `player` set: to that player only.
    void SendRpc(std::string_view method, RpcTarget target, const Ref<RoomPlayer>& player, ValueArray args);

private:
    int registeredId = 0;
};
