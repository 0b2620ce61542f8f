#pragma once
// A networked view: gives its object an id that is the same on every device, an owner, remote calls by
// remote-call constant, and the streaming of its observed behaviours. A remote call reaches every component
// of the view's object that has a remote-call entry of that name whose rule accepts its sender, with the
// true sender in its MessageInfo; the object's local message handlers are never reached from the room.
//
// Ids below 1000 belong to the scene (controlled by the master client); an id of 1000 or more belongs to
// actor id / 1000 unless `ownerActor` says otherwise. The view registers under its id when it wakes (or
// when SetViewID gives it one) and unregisters when it is destroyed.

#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/message.h"
#include "platform/room/room_player.h"
#include "platform/room/room_stream_observer.h"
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
    int OwnerActor() const { return ownerActor != 0 ? ownerActor : viewId / ACTOR_VIEW_BLOCK; }
    bool IsSceneView() const { return OwnerActor() == 0; }
    // Whether this device controls the view: its owner, the master for scene views, always when offline.
    bool IsMine() const;
    Ref<RoomPlayer> Owner() const;

    // A remote call through this view, e.g. `view->RPC(RECEIVE_HEALTH, RpcTarget::OTHERS, 30.0f)`;
    // the arguments must fit the call's declared types.
    template <typename... Args, typename... Given>
    void RPC(const RemoteCall<Args...>& method, RpcTarget target, Given&&... args) {
        SendTyped(method, target, nullptr, std::forward<Given>(args)...);
    }
    // The same to one player only.
    template <typename... Args, typename... Given>
    void RPC(const RemoteCall<Args...>& method, const Ref<RoomPlayer>& player, Given&&... args) {
        SendTyped(method, RpcTarget::OTHERS, player, std::forward<Given>(args)...);
    }
    // By a name known only at run time, with the arguments already gathered; `player` set: to that player
    // only. The receivers check the arguments and log a mismatch.
    void SendRpc(const MessageName& method, RpcTarget target, const Ref<RoomPlayer>& player, ValueArray args);

    // Hands `visit` each observed component that is a stream observer, in order. What each component is as
    // an observer is worked out once and kept while the same component holds its place in the list.
    template <typename Visit>
    void ForEachStreamObserver(Visit&& visit) {
        for (size_t i = 0; i < observedComponents.size(); ++i) {
            Behaviour* component = observedComponents[i].Get();
            if (component == nullptr) continue;
            if (observers.size() <= i) observers.resize(observedComponents.size());
            KnownObserver& known = observers[i];
            if (known.component != component || known.id != component->GetInstanceID())
                known = {component, component->GetInstanceID(), dynamic_cast<RoomStreamObserver*>(component)};
            if (known.observer != nullptr) visit(*known.observer);
        }
    }

private:
    struct KnownObserver {
        const Behaviour* component = nullptr;
        int id = 0;  // with the address, the component itself: an address can be reused, an id is not
        RoomStreamObserver* observer = nullptr;
    };
    std::vector<KnownObserver> observers;  // by place in observedComponents

    template <typename... Args, typename... Given>
    void SendTyped(const RemoteCall<Args...>& method, RpcTarget target, const Ref<RoomPlayer>& player,
                   Given&&... args) {
        static_assert(MESSAGE_ARGUMENTS_FIT<std::tuple<Args...>, Given...>,
                      "the arguments do not fit the remote call's declared types");
        if constexpr (MESSAGE_ARGUMENTS_FIT<std::tuple<Args...>, Given...>) {
            SendRpc(method.Name(), target, player,
                    ValueArray{Value(message_detail::As<Args>(std::forward<Given>(args)))...});
        }
    }

    int registeredId = 0;
};
