#pragma once
// The weapon pack's local messages, by method name. The selector, the rig and the weapons talk through
// these, so each is declared once here with its argument types; how each is delivered is said beside it,
// and the senders deliver through PackDelivery below.
//
// "Damage" and "hitvector" are the framework's own declarations (platform/fps/hx_hit_messages.h), with the
// same names and types. The pack's hit-scan sends "hitvector" with the world point a ray hit, where the
// framework's bullets send the direction they travelled: each receiver says which it reads.

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/message.h"
#include "platform/fps/hx_hit_messages.h"

namespace PackMessages {

// Puts a weapon away (plays its put-away clip). The selector sends it to the weapon it switches away
// from, or hides; to the object and its children, no receiver required.
inline constexpr Message<> DO_RETRACT{"doRetract"};
// Draws and readies a weapon. The selector sends it to the weapon it has just activated; to the object and
// its children, no receiver required.
inline constexpr Message<> DO_NORMAL{"doNormal"};
// The current weapon's new reserve (replaces, does not add). The selector sends it to the current weapon
// and its children, no receiver required: weapons without a reserve of their own have none.
inline constexpr Message<int> PICK_AMMO{"pickAmmo"};
// Spends one grenade and throws it. A weapon sends it to its grenade thrower and that object's children;
// a receiver is expected.
inline constexpr Message<> THROW_STUFF{"throwstuff"};
// Kicks the recoil camera's pitch by the amount. The rig sends it to the recoil camera object's own
// behaviours when the player is hurt; no receiver required.
inline constexpr Message<float> DO_RECOIL{"dorecoil"};
// Damage to a crate, which takes no "Damage". Explosions send it to each collider's object and its parents;
// no receiver required.
inline constexpr Message<float> APPLY_DAMAGE{"ApplyDamage"};
// The melee enemy's blow, sent by its attack clip at the moment the blow lands.
inline constexpr Message<> ATTACK{"Attack"};

// The framework's hit messages, under the names the pack's code reads.
inline constexpr const auto& DAMAGE = hx_HitMessages::DAMAGE;
inline constexpr const auto& HIT_VECTOR = hx_HitMessages::HIT_VECTOR;

}  // namespace PackMessages

// Whether a delivery must find a handler: a missing one on an active target is then logged.
enum class PackReceiver { REQUIRED, OPTIONAL };

// The three ways the pack delivers its messages. An inactive or missing target receives nothing and nothing
// is logged, whether a receiver is required or not: the selector's weapons are inactive between the two
// halves of a change (and weapon 0 when the first change starts), and what a weapon misses then it takes up
// when it is readied. Each returns whether the target was active, so reached.
namespace PackDelivery {

// Which objects a delivery reaches.
enum class Walk { OBJECT_AND_CHILDREN, OBJECT_AND_PARENTS, COMPONENTS };

inline bool Reachable(const GameObject* target) {
    return target != nullptr && !target->IsDestroying() && target->ActiveInHierarchy();
}

template <typename... Args, typename... Given>
bool Deliver(Walk walk, GameObject* target, PackReceiver receiver, const Message<Args...>& message,
             Given&&... args) {
    if (!Reachable(target)) return false;
    const SendMessageOptions options = receiver == PackReceiver::REQUIRED
                                           ? SendMessageOptions::REQUIRE_RECEIVER
                                           : SendMessageOptions::DONT_REQUIRE_RECEIVER;
    switch (walk) {
        case Walk::OBJECT_AND_CHILDREN:
            target->BroadcastMessage(options, message, std::forward<Given>(args)...);
            break;
        case Walk::OBJECT_AND_PARENTS:
            target->SendMessageUpwards(options, message, std::forward<Given>(args)...);
            break;
        case Walk::COMPONENTS:
            target->SendMessage(options, message, std::forward<Given>(args)...);
            break;
    }
    return true;
}

template <typename... Args, typename... Given>
bool ToObjectAndChildren(GameObject* target, PackReceiver receiver, const Message<Args...>& message,
                         Given&&... args) {
    return Deliver(Walk::OBJECT_AND_CHILDREN, target, receiver, message, std::forward<Given>(args)...);
}

template <typename... Args, typename... Given>
bool ToObjectAndParents(GameObject* target, PackReceiver receiver, const Message<Args...>& message,
                        Given&&... args) {
    return Deliver(Walk::OBJECT_AND_PARENTS, target, receiver, message, std::forward<Given>(args)...);
}

// To the object's own components only.
template <typename... Args, typename... Given>
bool ToComponents(GameObject* target, PackReceiver receiver, const Message<Args...>& message,
                  Given&&... args) {
    return Deliver(Walk::COMPONENTS, target, receiver, message, std::forward<Given>(args)...);
}

}  // namespace PackDelivery
