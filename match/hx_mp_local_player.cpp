/*
 * Links the player controlled on this device to the room. Starts and stops of local activities go
 * to the other peers as remote calls, while position, view angles, velocity, movement input,
 * weapon and outfit are written to the view's stream. Shots take a separate path: InitShooters
 * hangs functions on the shooters that send each shot to every peer, this one included. Freeze and
 * UnFreeze are static, work on the device's one instance and share two timer handles, so a later
 * call can reach a timer started by an earlier one. Remote calls are skipped without a client or
 * in offline mode.
 */
#include "match/hx_mp_local_player.h"

#include "match/hx_mp_match_state.h"
#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_instance.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_fp_body_animator.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_fp_input_mobile.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_player_bindings.h"
#include "platform/fps/hx_shooter.h"
#include "platform/fps/hx_simple_hud.h"
#include "platform/fps/hx_weapon_handler.h"
#include "platform/room/room_client.h"
#include "platform/room/room_stream.h"
#include "platform/room/room_view.h"
#include "platform/touch/input_rig.h"
#include "shell/outfit_code.h"
#include "shell/player_set_inventory.h"

namespace {

DeviceInstance<hx_MPLocalPlayer> instance;

// Kept outside the player object because Freeze and UnFreeze are static and the draw timer may
// outlast the player that was there when it was started.
struct LocalStatics {
    hx_Timer::Handle unFreezeTimer;  // the delayed weapon draw after an unfreeze
    hx_Timer::Handle freezeTimer;    // the "Freeze" state shortly after a freeze
};
DeviceLocal<LocalStatics> statics;

// Having no client counts as offline, so a scene without a connection plays on without sending
// calls.
bool Offline() {
    const RoomClient* client = RoomClient::Current();
    return client == nullptr || client->OfflineMode();
}

}  // namespace

// Inactive objects are searched too, so a player that is switched off can still be frozen or
// unfrozen.
hx_MPLocalPlayer* hx_MPLocalPlayer::Instance() {
    return instance.OrFound(SceneSearch::IncludingInactive);
}

void hx_MPLocalPlayer::Awake() {
    hx_MPNetworkPlayer::Awake();
    // The HUD and the touch bridge wait for the touch rig (Update).
    SetHUDEnabled(false);
}

// Either component may be missing, and the other is still switched.
void hx_MPLocalPlayer::SetHUDEnabled(bool on) {
    if (hx_SimpleHUD* hud = GetComponent<hx_SimpleHUD>()) hud->SetEnabled(on);
    if (hx_FPInputMobile* bridge = GetComponent<hx_FPInputMobile>()) bridge->SetEnabled(on);
}

// Binds the activity handlers below to the player's events. OnDisable removes them again, so
// enabling the object a second time does not leave two sets that would send each call twice.
void hx_MPLocalPlayer::OnEnable() {
    if (hx_FPPlayerEventHandler* player = FPPlayer()) {
        player->Register(hx_PlayerBindings<hx_MPLocalPlayer>(this)
                             .OnStart(hx_ActivityId::CROUCH, &hx_MPLocalPlayer::OnStart_Crouch)
                             .OnStop(hx_ActivityId::CROUCH, &hx_MPLocalPlayer::OnStop_Crouch)
                             .OnStart(hx_ActivityId::RUN, &hx_MPLocalPlayer::OnStart_Run)
                             .OnStop(hx_ActivityId::RUN, &hx_MPLocalPlayer::OnStop_Run)
                             .OnStart(hx_ActivityId::SET_WEAPON, &hx_MPLocalPlayer::OnStart_SetWeapon)
                             .OnStart(hx_ActivityId::ATTACK, &hx_MPLocalPlayer::OnStart_Attack)
                             .OnStop(hx_ActivityId::ATTACK, &hx_MPLocalPlayer::OnStop_Attack)
                             .OnStart(hx_ActivityId::ZOOM, &hx_MPLocalPlayer::OnStart_Zoom)
                             .OnStop(hx_ActivityId::ZOOM, &hx_MPLocalPlayer::OnStop_Zoom)
                             .OnStart(hx_ActivityId::RELOAD, &hx_MPLocalPlayer::OnStart_Reload)
                             .OnStop(hx_ActivityId::RELOAD, &hx_MPLocalPlayer::OnStop_Reload)
                             .OnStart(hx_ActivityId::CLIMB, &hx_MPLocalPlayer::OnStart_Climb)
                             .OnStop(hx_ActivityId::CLIMB, &hx_MPLocalPlayer::OnStop_Climb)
                             .OnStart(hx_ActivityId::OUT_OF_CONTROL, &hx_MPLocalPlayer::OnStart_OutOfControl)
                             .OnStop(hx_ActivityId::OUT_OF_CONTROL, &hx_MPLocalPlayer::OnStop_OutOfControl)
                             .CanStart(hx_ActivityId::SET_WEAPON, &hx_MPLocalPlayer::CanStart_SetWeapon));
    }
    // The registration is bound to the enabled period, which is why OnDisable has no matching line
    // for it.
    WhileEnabled(hx_Events::HUD_TEXT.Register(this, &hx_MPLocalPlayer::OnHUDText));
}

void hx_MPLocalPlayer::OnDisable() {
    // The event handler may be absent when the object is disabled, and then there is nothing to
    // unregister from.
    if (hx_FPPlayerEventHandler* player = FPPlayer()) player->Unregister(*this);
}

// UnFreeze is also the normal beginning: it clears the freeze state, allows input and schedules
// the first weapon draw, with no Freeze needed before it.
void hx_MPLocalPlayer::Start() {
    InitShooters();
    UnFreeze();
}

void hx_MPLocalPlayer::Update() {
    // ukljuci is a one-way latch. The scene is searched on every frame until a touch rig turns up,
    // and after that the method ends here at once.
    if (ukljuci) return;
    World* world = DeviceContext::CurrentWorld();
    if (world == nullptr || world->FindObjectOfType<InputRig>() == nullptr) return;
    ukljuci = true;
    SetHUDEnabled(true);
}

// Switches the HUD on without waiting for the touch rig and leaves ukljuci alone, so Update still
// makes its own call later.
void hx_MPLocalPlayer::UkljucenHUD() {
    SetHUDEnabled(true);
}

// Null when there is no player or its event handler is of another class, so callers test the
// result.
hx_FPPlayerEventHandler* hx_MPLocalPlayer::FPPlayer() const {
    return dynamic_cast<hx_FPPlayerEventHandler*>(Player());
}

hx_FPBodyAnimator* hx_MPLocalPlayer::FPBodyAnimator() const {
    // The search starts at the root of the hierarchy, so an animator on a branch beside this
    // object is found as well.
    return hx_Hierarchy::Root(GetTransform()).GetGameObject().GetComponentInChildren<hx_FPBodyAnimator>(true);
}

// 0 stands for no platform. OnSerializeView relies on this to choose between platform and world
// coordinates.
int hx_MPLocalPlayer::PlatformID() const {
    const hx_PlayerEventHandler* player = Player();
    if (player == nullptr) return 0;
    const Ref<Transform> platform = player->Platform.Get();
    return platform ? hx_MPMatchState::GetViewIDOfTransform(&platform->GetGameObject()) : 0;
}

// The order of the SendNext calls is the stream format: platform id, position, view angles,
// velocity, movement input, weapon, outfit. A reader must take them in the same order, so a value
// added or moved here has to change there too. Without a player nothing is written at all.
void hx_MPLocalPlayer::OnSerializeView(RoomStream& stream, const MessageInfo& /*info*/) {
    hx_FPPlayerEventHandler* player = FPPlayer();
    if (!stream.IsWriting() || player == nullptr) return;
    const int platformID = PlatformID();
    stream.SendNext(Value(platformID));
    // The controller carries the body; a player without one is where its own object is.
    const hx_FPController* controller = Controller();
    const Vector3 position =
        controller != nullptr ? controller->GetTransform().Position() : GetTransform().Position();
    const Ref<Transform> platform = player->Platform.Get();
    // On a platform with an id the position is sent relative to it, so the body stays in place on
    // a platform that moves. With an unrotated, unscaled platform at (10, 0, 0), a body at (12, 1,
    // 0) is sent as (2, 1, 0). A platform whose id is 0 gives a world position, in keeping with
    // the 0 already sent.
    stream.SendNext(
        Value(platformID != 0 && platform ? platform->InverseTransformPoint(position) : position));
    // The first number is taken from the player's look rotation, the second from the way this
    // object faces.
    stream.SendNext(Value(Vector2(player->Rotation.Get().x, EulerAngles(GetTransform().Rotation()).y)));
    stream.SendNext(Value(player->Velocity.Get()));
    stream.SendNext(Value(player->InputMoveVector.Get()));
    ForceSyncWeapon(stream);
    SyncUniform(stream);
}

// A missing player sends 0 rather than nothing, because leaving the value out would shift the
// outfit code into its place.
void hx_MPLocalPlayer::ForceSyncWeapon(RoomStream& stream) {
    const hx_PlayerEventHandler* player = Player();
    const int weapon = player != nullptr ? player->CurrentWeaponIndex.Get() : 0;
    stream.SendNext(weapon);
}

void hx_MPLocalPlayer::SyncUniform(RoomStream& stream) {
    // A player without an outfit sends the code a model holds before it is dressed (row 1 of every part),
    // which every other peer can apply, rather than an empty code each of them would refuse.
    const PlayerSetInventory* inventory = PlayerInventory();
    stream.SendNext(
        Value(inventory != nullptr ? inventory->uniformStream : std::string(OutfitCode::UNBUILT)));
}

// Gives each weapon index one shooter and hooks that shooter up to the network. The map is emptied
// first, so without a weapon handler it stays empty.
void hx_MPLocalPlayer::InitShooters() {
    m_Shooters.clear();
    const hx_WeaponHandler* handler = WeaponHandler();
    if (handler == nullptr) return;
    GameObject& root = hx_Hierarchy::Root(GetTransform()).GetGameObject();
    for (hx_Shooter* shooter : root.GetComponentsInChildren<hx_Shooter>(true)) {
        const int index = handler->GetWeaponIndex(*shooter);
        // The first shooter found for an index keeps it; a further one with the same index gets
        // neither function.
        if (m_Shooters.contains(index)) continue;
        // The functions hold references that can be tested, not a bare this, since a shooter may
        // still call them after the player has gone. Shots is read at the moment of firing, so the
        // seed follows the current count.
        shooter->FireSeedFunction = [self = Ref<hx_MPLocalPlayer>(this)] { return self ? self->Shots : 0; };
        // The weapon index is fixed when the function is made, but the fire position and rotation
        // are read for each shot. ALL includes the sender, unlike the calls made through
        // SendToOthers.
        shooter->SendFireEventFunction = [self = Ref<hx_MPLocalPlayer>(this), index,
                                          shot = Ref<hx_Shooter>(shooter)] {
            if (!self || !shot || Offline()) return;
            if (RoomView* view = self->GetComponent<RoomView>())
                view->RPC(hx_MPPlayerCalls::FIRE_WEAPON, RpcTarget::ALL, index, shot->FirePosition(),
                          shot->FireRotation());
        };
        m_Shooters.emplace(index, Ref<hx_Shooter>(shooter));
    }
}

void hx_MPLocalPlayer::RefreshComponents() {
    hx_MPNetworkPlayer::RefreshComponents();
    RefreshMaterials();
}

void hx_MPLocalPlayer::RefreshMaterials() {
    // Tested before the timer is set, so a player without a body animator starts none.
    if (FPBodyAnimator() == nullptr) return;
    // The animator picks the outfit's materials up when it wakes again: at once, and once more a second
    // later.
    hx_TimerOptions options;
    options.iterations = 2;
    options.interval = 1.0f;
    options.owner = this;
    hx_Timer::In(
        0.0f,
        [self = Ref<hx_MPLocalPlayer>(this)] {
            // Looked up again on each run, because the player or its animator may have gone or
            // changed in the second between the two.
            hx_FPBodyAnimator* animator = self ? self->FPBodyAnimator() : nullptr;
            if (animator == nullptr) return;
            // The animator has to go off first, since enabling one that is already on would not
            // wake it.
            animator->SetEnabled(false);
            animator->SetEnabled(true);
        },
        options);
}

void hx_MPLocalPlayer::FireWeapon(int weaponIndex, Vector3 position, Quaternion rotation,
                                  const MessageInfo& info) {
    hx_MPNetworkPlayer::FireWeapon(weaponIndex, position, rotation, info);
}

void hx_MPLocalPlayer::Freeze() {
    hx_MPLocalPlayer* local = Instance();
    hx_FPPlayerEventHandler* player = local != nullptr ? local->FPPlayer() : nullptr;
    if (player == nullptr) return;
    // Holds the weapon activity open for as long as the freeze lasts; UnFreeze stops it.
    player->SetWeapon.Start();
    player->Stop.Send();
    hx_TimerOptions options;
    options.owner = player;
    // The shared handle lets UnFreeze cancel this while it is waiting. The state is set on the
    // handler captured here, if it still exists by then.
    hx_Timer::In(
        statics->freezeTimer, FREEZE_STATE_DELAY,
        [events = Ref<hx_PlayerEventHandler>(player)] {
            if (events) events->SetState(hx_PlayerEventHandler::FREEZE, true);
        },
        options);
    // Input is blocked at once and does not wait for the delayed state.
    player->InputAllowGameplay.Set(false);
}

void hx_MPLocalPlayer::UnFreeze() {
    hx_MPLocalPlayer* local = Instance();
    hx_FPPlayerEventHandler* player = local != nullptr ? local->FPPlayer() : nullptr;
    if (player == nullptr) return;
    // A freeze still waiting to set its state must not land after the unfreeze.
    statics->freezeTimer.Cancel();
    player->SetState(hx_PlayerEventHandler::FREEZE, false);
    player->InputAllowGameplay.Set(true);
    // Ends the activity that Freeze opened, so that the delayed draw below can start it afresh.
    player->SetWeapon.Stop();
    hx_TimerOptions options;
    // The draw survives a scene load. For that reason the function captures nothing and looks the
    // local player up again when it runs, which may then be another object.
    options.cancelOnSceneLoad = false;
    hx_Timer::In(
        statics->unFreezeTimer, UNFREEZE_DRAW_DELAY,
        [] {
            hx_MPLocalPlayer* now = Instance();
            hx_FPPlayerEventHandler* events = now != nullptr ? now->FPPlayer() : nullptr;
            const hx_WeaponHandler* handler = now != nullptr ? now->WeaponHandler() : nullptr;
            if (events == nullptr) return;
            (void)events->SetWeapon.TryStart(handler != nullptr ? handler->StartWeapon : 0);
        },
        options);
}

// The common way out for the activity handlers below. This peer is left out because its own player
// has already changed, and a player without a RoomView sends nothing.
template <typename... Args, typename... Given>
void hx_MPLocalPlayer::SendToOthers(const RemoteCall<Args...>& call, Given&&... args) {
    if (Offline()) return;
    if (RoomView* view = GetComponent<RoomView>())
        view->RPC(call, RpcTarget::OTHERS, std::forward<Given>(args)...);
}

// This handler and those down to OnStop_OutOfControl mirror one local activity each. Starts and
// stops are separate calls, so both of a pair must be sent or the other peers would keep showing
// the activity.
void hx_MPLocalPlayer::OnStart_Crouch() {
    SendToOthers(hx_MPPlayerCalls::START_CROUCH);
}
void hx_MPLocalPlayer::OnStop_Crouch() {
    SendToOthers(hx_MPPlayerCalls::STOP_CROUCH);
}
void hx_MPLocalPlayer::OnStart_Run() {
    SendToOthers(hx_MPPlayerCalls::START_RUN);
}
void hx_MPLocalPlayer::OnStop_Run() {
    SendToOthers(hx_MPPlayerCalls::STOP_RUN);
}
// The one start that carries a value: the argument the activity was started with, or 0 when there
// is no player.
void hx_MPLocalPlayer::OnStart_SetWeapon() {
    const hx_PlayerEventHandler* player = Player();
    SendToOthers(hx_MPPlayerCalls::START_SET_WEAPON, player != nullptr ? player->SetWeapon.Argument() : 0);
}
// Tells the others only that the attack began; the individual shots travel through the functions
// set in InitShooters.
void hx_MPLocalPlayer::OnStart_Attack() {
    SendToOthers(hx_MPPlayerCalls::START_ATTACK);
}
void hx_MPLocalPlayer::OnStop_Attack() {
    SendToOthers(hx_MPPlayerCalls::STOP_ATTACK);
}
void hx_MPLocalPlayer::OnStart_Zoom() {
    SendToOthers(hx_MPPlayerCalls::START_ZOOM);
}
void hx_MPLocalPlayer::OnStop_Zoom() {
    SendToOthers(hx_MPPlayerCalls::STOP_ZOOM);
}
void hx_MPLocalPlayer::OnStart_Reload() {
    SendToOthers(hx_MPPlayerCalls::START_RELOAD);
}
void hx_MPLocalPlayer::OnStop_Reload() {
    SendToOthers(hx_MPPlayerCalls::STOP_RELOAD);
}
void hx_MPLocalPlayer::OnStart_Climb() {
    SendToOthers(hx_MPPlayerCalls::START_CLIMB);
}
void hx_MPLocalPlayer::OnStop_Climb() {
    SendToOthers(hx_MPPlayerCalls::STOP_CLIMB);
}
void hx_MPLocalPlayer::OnStart_OutOfControl() {
    SendToOthers(hx_MPPlayerCalls::START_OUT_OF_CONTROL);
}
void hx_MPLocalPlayer::OnStop_OutOfControl() {
    SendToOthers(hx_MPPlayerCalls::STOP_OUT_OF_CONTROL);
}

// The comparison goes by the order of the enumeration, so a phase placed after BetweenGames would
// forbid weapon changes as well.
bool hx_MPLocalPlayer::CanStart_SetWeapon() {
    // No weapon is drawn or switched between games.
    return hx_MPMatchState::Phase() < hx_MPMatchState::GamePhase::BetweenGames;
}

void hx_MPLocalPlayer::OnHUDText(Ref<Transform> recipient, std::string text) {
    // The event is global and also brings texts meant for others. Only a recipient that is this
    // very transform passes, so an empty recipient is ignored.
    if (recipient.Get() != &GetTransform()) return;
    if (hx_PlayerEventHandler* player = Player()) player->HUDText.Send(text);
}
