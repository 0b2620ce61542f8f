// A rogue peer in the match level: a client that sends the match's local messages through the room. Every
// local message a component of a networked object handles (the players, the connection's object with the
// master, spawner and relays, the level's bodies and relayed objects) arrives as a remote call nowhere, so
// nothing changes on any device; in particular "Damage" cannot kill another player and "ClientTryInteract"
// cannot make another player's device work the lift switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "match/hx_mp_body_calls.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_moving_platform.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_player_stats.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/game_object.h"
#include "platform/engine/message_table.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_hit_messages.h"
#include "platform/fps/hx_interactable.h"
#include "platform/fps/hx_moving_platform.h"
#include "platform/room/room_view.h"
#include "scenes/match_level_bodies.h"
#include "tests/scenes/match_level_fixture.h"

namespace {

using namespace match_level_bodies;

constexpr int MASTER = 0;
constexpr int ROGUE = 1;   // a client
constexpr int VICTIM = 2;  // another client
constexpr float KILLING_DAMAGE = 1000.0f;
// Beside the lift switch, within the master's reach test but outside the switch's trigger.
const Vector3 BY_THE_SWITCH(17.5f, 0.0f, -9.5f);

// The switch requests the master hears, by sender.
class SwitchRequests : public WithMessages<SwitchRequests, Behaviour> {
public:
    std::vector<int> senders;
    void Heard(const MessageInfo& info) { senders.push_back(info.senderActor); }
    static MessageHandlers Handlers() {
        return {
            Handler(hx_MPBodyCalls::REQUEST_INTERACTION, &SwitchRequests::Heard).From(RemoteSender::ANYONE)};
    }
};

// An argument of the parameter's type, as harmful as it gets: a large amount, a far place.
Value ArgumentFor(const ParamSpec& param) {
    switch (param.type) {
        case ValueType::BOOL:
            return Value(true);
        case ValueType::INT:
            return Value(1000);
        case ValueType::STRING:
            return Value(std::string("rogue"));
        case ValueType::VECTOR2:
            return Value(Vector2(100.0f, 100.0f));
        case ValueType::VECTOR3:
            return Value(Vector3(100.0f, 100.0f, 100.0f));
        case ValueType::QUATERNION:
            return Value(LookRotation(Vector3(0, 0, -1)));
        case ValueType::OBJECT:
            return Value(ObjectRef());
        case ValueType::ARRAY:
            return Value(ValueArray{});
        case ValueType::MAP:
            return Value(ValueMap{});
        default:
            return Value(KILLING_DAMAGE);
    }
}

class MatchRemoteCallsTest : public MatchLevelTest {
protected:
    void SetUp() override {
        EnterOneAfterAnother(6.0f);
        for (int i = 0; i < 3; ++i) {
            On(i, [&] { ASSERT_EQ(Client(i).IsMasterClient(), i == MASTER) << i; });
        }
        On(VICTIM, [] { hx_MPLocalPlayer::Instance()->SetPosition(BY_THE_SWITCH); });
        requests = On(MASTER, [&] {
            return Ref<SwitchRequests>(
                Client(MASTER).FindView(LIFT_SWITCH_VIEW)->GetGameObject().AddComponent<SwitchRequests>());
        });
        RunSeconds(2.0f);
    }

    int Actor(int i) { return Client(i).LocalActor(); }
    // Device i's copy of the view of device `owner`'s player.
    Ref<RoomView> PlayerView(int i, int owner) {
        return Client(i).FindView(Actor(owner) * RoomView::ACTOR_VIEW_BLOCK + 1);
    }
    float VictimHealthOn(int i) {
        return On(i, [&] { return hx_MPNetworkPlayer::Get(Actor(VICTIM))->DamageHandler()->CurrentHealth; });
    }
    // What a rogue call could change on device i: every damage handler's health and death, every player's
    // stats but its place (the physics settles it), and the lift's place and motion.
    std::vector<std::string> StateOn(int i) {
        return On(i, [&] {
            std::vector<std::string> lines;
            for (hx_DamageHandler* h : World::Current().FindObjectsOfType<hx_DamageHandler>(true)) {
                lines.push_back(h->GetGameObject().GetName() + " health " + std::to_string(h->CurrentHealth) +
                                (h->IsDead() ? " dead" : ""));
            }
            for (hx_MPPlayerStats* s : World::Current().FindObjectsOfType<hx_MPPlayerStats>(true)) {
                ValueMap stats = s->All();
                stats.erase("Position");
                stats.erase("Rotation");
                lines.push_back(s->GetGameObject().GetName() + " stats " + Value(stats).ToString());
            }
            const hx_MPMovingPlatform* lift =
                Client(i).FindView(LIFT_VIEW)->GetComponent<hx_MPMovingPlatform>();
            lines.push_back("lift at " + Value(lift->GetTransform().Position()).ToString() +
                            (lift->MovingPlatform()->Moving() ? " moving" : " still"));
            std::sort(lines.begin(), lines.end());
            return lines;
        });
    }

    Ref<SwitchRequests> requests;  // on the master's switch
};

TEST_F(MatchRemoteCallsTest, EveryLocalMessageOfTheMatchsObjectsSentThroughTheRoomByAClientChangesNothing) {
    std::vector<std::string> before[3];
    for (int i = 0; i < 3; ++i) before[i] = StateOn(i);

    // Through each of its views, the rogue sends each local message handled on the view's object to all.
    std::set<std::string> sent;
    On(ROGUE, [&] {
        for (const Ref<RoomView>& view : Client(ROGUE).Views()) {
            for (Component* component : view->GetGameObject().GetComponents<Component>()) {
                for (const MessageTable::Entry& entry : component->Messages().Entries()) {
                    if (entry.remote) continue;
                    ValueArray args;
                    for (const ParamSpec& param : entry.params) args.push_back(ArgumentFor(param));
                    view->SendRpc(entry.name, RpcTarget::ALL, nullptr, std::move(args));
                    sent.insert(std::string(entry.name.Text()));
                }
            }
        }
    });
    EXPECT_TRUE(sent.count(std::string(hx_HitMessages::DAMAGE.Name().Text())) == 1);
    EXPECT_TRUE(sent.count(std::string(hx_InteractableMessages::CLIENT_TRY_INTERACT.Name().Text())) == 1);
    RunSeconds(2.0f);

    for (int i = 0; i < 3; ++i) EXPECT_EQ(StateOn(i), before[i]) << "on device " << i;
    EXPECT_EQ(requests->senders, std::vector<int>{}) << "no switch request reached the master";
}

TEST_F(MatchRemoteCallsTest, AClientCanNeitherKillAnotherPlayerNorWorkTheSwitchInItsName) {
    // Damage is applied by the master, which hears a call to all; the switch is used by whoever hears the
    // interaction, so that call goes to the victim alone.
    struct Attack {
        const char* name;
        int view;  // 0: the victim's player view
        MessageName call;
        ValueArray args;
        bool toVictimOnly;
    };
    const Attack attacks[] = {
        {"a killing Damage through the victim's view",
         0,
         hx_HitMessages::DAMAGE.Name(),
         {Value(KILLING_DAMAGE)},
         false},
        {"ClientTryInteract through the switch to the victim",
         LIFT_SWITCH_VIEW,
         hx_InteractableMessages::CLIENT_TRY_INTERACT.Name(),
         {},
         true},
    };
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.name);
        On(ROGUE, [&] {
            const Ref<RoomView> view =
                attack.view == 0 ? PlayerView(ROGUE, VICTIM) : Client(ROGUE).FindView(attack.view);
            ASSERT_TRUE(view);
            const Ref<RoomPlayer> victim =
                attack.toVictimOnly ? Client(ROGUE).GetPlayer(Actor(VICTIM)) : nullptr;
            view->SendRpc(attack.call, RpcTarget::ALL, victim, attack.args);
        });
        RunSeconds(2.0f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(VictimHealthOn(i), 100.0f) << "on device " << i;
            On(i,
               [&] { EXPECT_FALSE(hx_MPNetworkPlayer::Get(Actor(VICTIM))->DamageHandler()->IsDead()) << i; });
        }
        EXPECT_EQ(requests->senders, std::vector<int>{});
    }

    // The victim standing where it does, its own use of the switch does reach the master.
    On(VICTIM, [&] {
        Client(VICTIM)
            .FindView(LIFT_SWITCH_VIEW)
            ->GetGameObject()
            .SendMessage(hx_InteractableMessages::CLIENT_TRY_INTERACT);
    });
    RunSeconds(0.5f);
    EXPECT_EQ(requests->senders, std::vector<int>{Actor(VICTIM)});
}

}  // namespace
