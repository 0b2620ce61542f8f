#pragma once
// The relays' side of a match room: the damage relay and the pickup manager on every device's match object
// (as the level puts them beside the master), the framework's gameplay flags as the connection sets them,
// and players with the framework parts the relays reach: a body collider, an event handler, a player damage
// handler and an inventory.

#include <string>
#include <utility>
#include <vector>

#include "match/hx_mp_damage_callbacks.h"
#include "match/hx_mp_pickup_manager.h"
#include "match/hx_mp_relay_calls.h"
#include "platform/engine/collider.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_player_damage_handler.h"
#include "platform/fps/hx_player_event_handler.h"
#include "tests/match/match_room.h"

// Hears every relay call from anyone, beside the relays on the match object, so a test sees what was sent:
// "<call> from <sender actor>".
class RelayCallLog : public WithMessages<RelayCallLog, Behaviour> {
public:
    std::vector<std::string> heard;

    void Heard(const char* call, const MessageInfo& info) {
        heard.push_back(std::string(call) + " from " + std::to_string(info.senderActor));
    }
    void Health(int, float, const MessageInfo& info) { Heard("ReceiveObjectHealth", info); }
    void Kill(int, const MessageInfo& info) { Heard("ReceiveObjectKill", info); }
    void Respawn(int, Vector3, Quaternion, const MessageInfo& info) { Heard("ReceiveObjectRespawn", info); }
    void Pickup(int, int, const MessageInfo& info) { Heard("ReceivePickup", info); }
    void PickupRespawn(int, const MessageInfo& info) { Heard("ReceivePickupRespawn", info); }
    static MessageHandlers Handlers() {
        using namespace hx_MPRelayCalls;
        return {Handler(RECEIVE_OBJECT_HEALTH, &RelayCallLog::Health).From(RemoteSender::ANYONE),
                Handler(RECEIVE_OBJECT_KILL, &RelayCallLog::Kill).From(RemoteSender::ANYONE),
                Handler(RECEIVE_OBJECT_RESPAWN, &RelayCallLog::Respawn).From(RemoteSender::ANYONE),
                Handler(RECEIVE_PICKUP, &RelayCallLog::Pickup).From(RemoteSender::ANYONE),
                Handler(RECEIVE_PICKUP_RESPAWN, &RelayCallLog::PickupRespawn).From(RemoteSender::ANYONE)};
    }
};

class RelayRoomTest : public MatchRoomTest {
protected:
    static constexpr float PLAYER_HEALTH = 100.0f;

    struct Relays {
        Ref<hx_MPDamageCallbacks> damage;
        Ref<hx_MPPickupManager> pickups;
        Ref<RelayCallLog> log;
    };

    // Everyone in the room with the relays on the match object; device 0 is the master.
    void RelaysInARoom(bool syncPropHealth = true) {
        AllInARoom();
        for (int i = 0; i < DeviceCount(); ++i) {
            relays.push_back(On(i, [&] {
                hx_Gameplay::SetMultiplayer(true);
                hx_Gameplay::SetMaster(Client(i).IsMasterClient());
                GameObject& object = match[static_cast<size_t>(i)].view->GetGameObject();
                Relays made;
                made.damage = object.AddComponent<hx_MPDamageCallbacks>();
                made.damage->SyncPropHealth = syncPropHealth;
                made.pickups = object.AddComponent<hx_MPPickupManager>();
                made.log = object.AddComponent<RelayCallLog>();
                return made;
            }));
        }
        Run(2);
    }

    struct FramePlayer {
        Ref<FakePlayer> player;
        Ref<hx_PlayerEventHandler> events;
        Ref<hx_PlayerDamageHandler> damage;
        Ref<hx_Inventory> inventory;
        Ref<Collider> body;
    };
    // The player of `actor` on device i, with the framework parts, tagged as the pickups' recipients.
    FramePlayer MakeFramePlayer(int i, int actor) {
        const Player made = MakePlayer(i, actor);
        return On(i, [&] {
            GameObject& root = made.player->GetGameObject();
            root.SetTag("Player");
            FramePlayer framed;
            framed.player = made.player;
            framed.body = root.AddComponent<BoxCollider>(Vector3(1.0f, 2.0f, 1.0f));
            framed.events = root.AddComponent<hx_PlayerEventHandler>();
            framed.damage = root.AddComponent<hx_PlayerDamageHandler>();
            framed.damage->MaxHealth = framed.damage->CurrentHealth = PLAYER_HEALTH;
            framed.inventory = root.AddComponent<hx_Inventory>();
            return framed;
        });
    }

    // What device i heard of the relays' calls, emptied for the next look.
    std::vector<std::string> Heard(int i) {
        return On(i, [&] { return std::exchange(relays[static_cast<size_t>(i)].log->heard, {}); });
    }

    std::vector<Relays> relays;
};
