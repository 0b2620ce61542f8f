#pragma once
// The hub of a player object: its activities, the values its components provide each other, the attempts
// one component decides, the messages, and its named states. Components never call each other directly:
// the controller binds the velocity and the Stop message, the weapon handler binds Fire, the relays of a
// networked player listen to the activities. A component registers a table of bindings while it is enabled
// (hx_PlayerBindings) and unregisters when disabled; bindings of a destroyed owner stop answering.
//   player->Register(hx_PlayerBindings<Relay>(this).OnStart(hx_ActivityId::CROUCH, &Relay::OnStart_Crouch));
//   if (player->Crouch.TryStart()) { /* crouching */ }

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_activity.h"
#include "platform/fps/hx_attempt.h"
#include "platform/fps/hx_interactable.h"
#include "platform/fps/hx_player_message.h"
#include "platform/fps/hx_value.h"

class hx_PlayerBindingList;

enum class hx_ActivityId {
    CROUCH,
    RUN,
    JUMP,
    ATTACK,
    ZOOM,
    RELOAD,
    CLIMB,
    OUT_OF_CONTROL,
    SET_WEAPON,
    DEAD,
    COUNT
};

constexpr const char* HX_ACTIVITY_NAMES[] = {"Crouch", "Run",   "Jump",         "Attack",    "Zoom",
                                             "Reload", "Climb", "OutOfControl", "SetWeapon", "Dead"};
static_assert(std::size(HX_ACTIVITY_NAMES) == static_cast<std::size_t>(hx_ActivityId::COUNT));

inline const char* hx_ActivityName(hx_ActivityId id) {
    return HX_ACTIVITY_NAMES[static_cast<std::size_t>(id)];
}
// The activity a name denotes; COUNT when none does.
hx_ActivityId hx_ActivityByName(std::string_view name);

class hx_PlayerEventHandler : public Behaviour {
public:
    // The named state the match turns on between games; the controller and the camera hold still under it.
    static constexpr const char* FREEZE = "Freeze";

    hx_PlayerEventHandler();
    ~hx_PlayerEventHandler() override;

    hx_Activity Crouch{"Crouch"};
    hx_Activity Run{"Run"};
    hx_Activity Jump{"Jump"};
    hx_Activity Attack{"Attack"};
    hx_Activity Zoom{"Zoom"};
    hx_Activity Reload{"Reload"};
    hx_Activity Climb{"Climb"};
    hx_Activity OutOfControl{"OutOfControl"};
    hx_Activity SetWeapon{"SetWeapon"};  // the argument is the weapon index (1-based; none or 0: put away)
    hx_Activity Dead{"Dead"};
    hx_Activity& Activity(hx_ActivityId id);

    hx_Value<Vector2> Rotation{"Rotation"};                  // (pitch, yaw), degrees
    hx_Value<Vector3> Position{"Position"};                  // world
    hx_Value<Vector3> Velocity{"Velocity"};                  // world, units per second
    hx_Value<Vector2> InputMoveVector{"InputMoveVector"};    // x strafe, y forward, each -1..1
    hx_Value<Vector2> InputRawLook{"InputRawLook"};          // this frame's look input, (yaw, pitch) axes
    hx_Value<Ref<Transform>> Platform{"Platform"};           // what the player stands on and moves with; none
    hx_Value<int> CurrentWeaponIndex{"CurrentWeaponIndex"};  // 1-based, 0: none
    hx_Value<int> CurrentWeaponType{"CurrentWeaponType"};    // Custom 0, Firearm 1, Melee 2, Thrown 3
    hx_Value<int> CurrentWeaponAmmoCount{"CurrentWeaponAmmoCount"};  // rounds in the held weapon
    hx_Value<int> CurrentWeaponClipCount{"CurrentWeaponClipCount"};  // spare clips for it
    hx_Value<float> Radius{"Radius", 0.5f};
    hx_Value<float> Height{"Height", 2.0f};
    hx_Value<bool> InputAllowGameplay{"InputAllowGameplay", true};  // the gameplay-input switch
    hx_Value<bool> Grounded{"Grounded"};
    hx_Value<bool> IsLocal{"IsLocal"};  // controlled on this device
    hx_Value<float> Health{"Health"};
    hx_Value<float> MaxHealth{"MaxHealth", 100.0f};
    hx_Value<Ref<hx_Interactable>> Interactable{"Interactable"};  // the one the player is using or looks at

    hx_Attempt Fire{"Fire"};
    hx_Attempt AutoReload{"AutoReload"};
    hx_Attempt DepleteAmmo{"DepleteAmmo"};
    hx_Attempt RefillCurrentWeapon{"RefillCurrentWeapon"};

    hx_PlayerMessage<> Stop{"Stop"};                   // halt all motion at once
    hx_PlayerMessage<Vector3> Move{"Move"};            // move the player by a world offset now
    hx_PlayerMessage<std::string> HUDText{"HUDText"};  // a line for the HUD to show
    hx_PlayerMessage<std::string, bool> StateChanged{"StateChanged"};  // state name, on

    // Set by the body animator when it wakes, from the player's type marker.
    bool IsLocalP = false;
    bool IsFirstP = false;

    // Named states: editor data names them, so they are strings; changes are announced on StateChanged.
    void SetState(const std::string& state, bool on);
    bool IsState(const std::string& state) const;

    // Attaches the owner's bindings; a second Register of the same owner replaces its first.
    void Register(const hx_PlayerBindingList& bindings);
    void Unregister(const Component& bindingOwner);
    bool IsRegistered(const Component& bindingOwner) const;
    // The binding names attached for `owner` ("OnStart_Crouch", "OnValue_Rotation"...), in table order.
    std::vector<std::string> BindingNames(const Component& bindingOwner) const;

private:
    struct Registration;
    std::vector<std::string> states;  // on
    std::vector<Registration> registrations;
};
