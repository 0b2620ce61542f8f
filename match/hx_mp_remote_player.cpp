#include "match/hx_mp_remote_player.h"

#include <string>
#include <vector>

#include "match/hx_mp_match_state.h"
#include "match/hx_mp_team.h"
#include "match/hx_mp_team_manager.h"
#include "match/hx_name_tag.h"
#include "platform/core/log.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/animator.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/material.h"
#include "platform/engine/physics.h"
#include "platform/engine/renderer.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_body_animator.h"
#include "platform/fps/hx_finite.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_player_bindings.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/fps/hx_ragdoll_handler.h"
#include "platform/fps/hx_shooter.h"
#include "platform/fps/hx_timer.h"
#include "platform/fps/hx_weapon_handler.h"
#include "platform/room/room_stream.h"
#include "platform/room/room_view.h"
#include "shell/outfit_code.h"
#include "shell/player_set_inventory.h"

namespace {

// Every layer but IgnoreRaycast 2, Water 4, MovableObject 21, Ragdoll 22, RemotePlayer 23, Pickup 26,
// Trigger 27, Debris 29 and LocalPlayer 30: the ground a puppet may stand on.
constexpr int GROUND_SNAP_MASK = -1826619413;
// Every layer but IgnoreRaycast 2, Water 4, IgnoreBullets 24, Pickup 26, Trigger 27 and Debris 29: what a
// shot's origin adjustment looks for.
constexpr int SHOT_ADJUST_MASK = ~((1 << 2) | (1 << 4) | (1 << 24) | (1 << 26) | (1 << 27) | (1 << 29));
constexpr float GROUND_PROBE_RADIUS = 0.4f;
constexpr float GROUND_PROBE_HEIGHT = 1.0f;
// The probe starts GROUND_PROBE_HEIGHT above the corrected position, so the sphere's centre
// travels from 1 above it to 9 below it. Ground further down counts as no ground.
constexpr float GROUND_PROBE_DISTANCE = 10.0f;
constexpr float SHOT_ADJUST_DISTANCE = 1000.0f;

// Where a ray from `origin` along the unit `forward` leaves `collider`, which holds `origin`: the engine's
// rays do not see a collider they start in, so the way out is searched on the shape itself.
Vector3 WayOut(const Collider& collider, const Vector3& origin, const Vector3& forward) {
    const Collider::Placed shape(collider);
    auto inside = [&](const Vector3& p) { return glm::distance(shape.ClosestPoint(p), p) < 1e-5f; };
    const Bounds bounds = collider.GetBounds();
    float in = 0.0f;
    float out = glm::distance(origin, bounds.center) + glm::length(bounds.Size());  // past the whole box
    for (int i = 0; i < 32; ++i) {
        const float mid = 0.5f * (in + out);
        (inside(origin + forward * mid) ? in : out) = mid;
    }
    return origin + forward * out;
}

// The solid one of the body's `parts` that holds `point`, on a layer of `layerMask`; null for none.
const Collider* OwnPartHolding(const std::vector<Collider*>& parts, const Vector3& point, int layerMask) {
    for (const Collider* part : parts) {
        if (!part->Participates() || part->Shape() == ColliderShape::Mesh) continue;
        if ((layerMask & (1 << part->GetGameObject().Layer())) == 0) continue;
        if (glm::distance(part->ClosestPoint(point), point) < 1e-5f) return part;
    }
    return nullptr;
}

void Refuse(const hx_MPRemotePlayer& puppet, const std::string& what) {
    Debug::LogWarning("hx_MPRemotePlayer (player " + std::to_string(puppet.ID()) + "): " + what +
                      "; the puppet keeps its last good state.");
}

// Takes the stream's next item into `field` when it is a finite T; otherwise logs and leaves `field` as it
// was.
template <typename T>
bool ReadFinite(const hx_MPRemotePlayer& puppet, RoomStream& stream, T& field, const char* what) {
    // Read into a local first: a NaN stored in a field would pass into the eased values, and
    // easing from NaN gives NaN again, so the puppet would not recover with the next good update.
    T value{};
    if (!stream.ReceiveNext(value) || !hx_IsFinite(value)) {
        Refuse(puppet, std::string("the stream's ") + what + " is missing, of another type or not finite");
        return false;
    }
    field = value;
    return true;
}

}  // namespace

MessageHandlers hx_MPRemotePlayer::Handlers() {
    using namespace hx_MPPlayerCalls;
    return {
        Handler(START_CROUCH, &hx_MPRemotePlayer::Start_Crouch).From(PLAYER_VIEW_SENDER),
        Handler(STOP_CROUCH, &hx_MPRemotePlayer::Stop_Crouch).From(PLAYER_VIEW_SENDER),
        Handler(START_RUN, &hx_MPRemotePlayer::Start_Run).From(PLAYER_VIEW_SENDER),
        Handler(STOP_RUN, &hx_MPRemotePlayer::Stop_Run).From(PLAYER_VIEW_SENDER),
        Handler(START_ATTACK, &hx_MPRemotePlayer::Start_Attack).From(PLAYER_VIEW_SENDER),
        Handler(STOP_ATTACK, &hx_MPRemotePlayer::Stop_Attack).From(PLAYER_VIEW_SENDER),
        Handler(START_ZOOM, &hx_MPRemotePlayer::Start_Zoom).From(PLAYER_VIEW_SENDER),
        Handler(STOP_ZOOM, &hx_MPRemotePlayer::Stop_Zoom).From(PLAYER_VIEW_SENDER),
        Handler(START_RELOAD, &hx_MPRemotePlayer::Start_Reload).From(PLAYER_VIEW_SENDER),
        Handler(STOP_RELOAD, &hx_MPRemotePlayer::Stop_Reload).From(PLAYER_VIEW_SENDER),
        Handler(START_CLIMB, &hx_MPRemotePlayer::Start_Climb).From(PLAYER_VIEW_SENDER),
        Handler(STOP_CLIMB, &hx_MPRemotePlayer::Stop_Climb).From(PLAYER_VIEW_SENDER),
        Handler(START_OUT_OF_CONTROL, &hx_MPRemotePlayer::Start_OutOfControl).From(PLAYER_VIEW_SENDER),
        Handler(STOP_OUT_OF_CONTROL, &hx_MPRemotePlayer::Stop_OutOfControl).From(PLAYER_VIEW_SENDER),
        Handler(START_SET_WEAPON, &hx_MPRemotePlayer::Start_SetWeapon).From(PLAYER_VIEW_SENDER),
    };
}

void hx_MPRemotePlayer::Awake() {
    hx_MPNetworkPlayer::Awake();
}

void hx_MPRemotePlayer::OnEnable() {
    // Set before the player check, and again each time the component is enabled: enabled at 12.0,
    // StartedLerping turns true after 12.5.
    m_TimeOfBirth = Time::time();
    hx_PlayerEventHandler* player = Player();
    if (player == nullptr) return;
    // The puppet provides the look, the velocity and the input move itself: the owner's, as streamed.
    player->Register(hx_PlayerBindings<hx_MPRemotePlayer>(this)
                         .Value<Vector2>(
                             &hx_PlayerEventHandler::Rotation, [this] { return m_SmoothRotation; },
                             [this](const Vector2& v) { m_CurrentRotation = Vector3(v.x, v.y, 0.0f); })
                         .Value<Vector3>(
                             &hx_PlayerEventHandler::Velocity, [this] { return m_Velocity; },
                             [this](const Vector3& v) { m_Velocity = v; })
                         .Value<Vector2>(
                             &hx_PlayerEventHandler::InputMoveVector, [this] { return m_InputMoveVector; },
                             [this](const Vector2& v) { m_InputMoveVector = v; })
                         .OnStart(hx_ActivityId::CLIMB, &hx_MPRemotePlayer::OnClimbChanged)
                         .OnStop(hx_ActivityId::CLIMB, &hx_MPRemotePlayer::OnClimbChanged));
    // Remembers which handler took the bindings, so OnDisable unregisters from that one even if
    // Player() answers differently by then.
    m_Registered = Ref<hx_PlayerEventHandler>(player);
}

void hx_MPRemotePlayer::OnDisable() {
    if (hx_PlayerEventHandler* player = m_Registered.Get()) player->Unregister(*this);
    m_Registered = {};
}

void hx_MPRemotePlayer::Start() {
    InitShooters();
    // The puppet's shots are the owner's announced ones, replayed from the queue; its replayed Attack only
    // shows.
    if (hx_WeaponHandler* weapons = WeaponHandler()) weapons->FireWhileAttacking = false;
    // A helper whose rotation AdjustForBodyCollider borrows to work out a shot's spread direction;
    // its position is not used, and it stays inactive.
    m_BulletAdjuster = GameObject::Create("FireTransform");
    if (GameObject* adjuster = m_BulletAdjuster.Get()) {
        adjuster->GetTransform().SetParent(&GetTransform(), false);
        adjuster->SetActive(false);
    }
    SetPosition(m_TempPosition, IdentityRotation());
}

bool hx_MPRemotePlayer::Mine() const {
    // Kept while it lives: the first view attached stays the first one a lookup finds.
    if (!m_View || m_View->IsDestroying()) m_View = Ref<RoomView>(GetComponent<RoomView>());
    return m_View && m_View->IsMine();
}

bool hx_MPRemotePlayer::StartedLerping() const {
    return Time::time() > m_TimeOfBirth + hx_MPPuppetMotion::GROWING_IN_TIME;
}

void hx_MPRemotePlayer::Update() {
    if (Mine()) return;
    m_LastPlatformPos = m_CurrentPosition;
    UpdateNetworkValues();
    const float dt = Time::deltaTime();
    UpdatePosition(dt);
    UpdateVelocity(dt);
    UpdateRotation(dt);
    UpdateDebugPrimitive();
    UpdateFiring();
}

GameObject& hx_MPRemotePlayer::NetworkPositionMarker() {
    if (!m_NetworkPositionMarker) {
        // A faint capsule of unit size standing on its pivot, drawn where the puppet is heading.
        Ref<GameObject> marker = GameObject::Create("NetworkPositionMarker");
        marker->GetTransform().SetParent(&GetTransform(), false);
        // A material made for the marker alone, so the colour set below does not spread to another
        // renderer.
        Material* paint = GetGameObject().OwnerWorld().Assets().Create<Material>("NetworkPositionMarker");
        paint->color = MARKER_COLOR;
        marker->AddComponent<Renderer>()->SetMaterial(Ref<Material>(paint));
        m_NetworkPositionMarker = marker;
    }
    return *m_NetworkPositionMarker;
}

void hx_MPRemotePlayer::UpdateDebugPrimitive() {
    if (ShowNetworkPosition) {
        GameObject& marker = NetworkPositionMarker();
        marker.GetTransform().SetPosition(m_CurrentPosition);
        if (!marker.ActiveSelf()) marker.SetActive(true);
    } else if (m_NetworkPositionMarker) {
        // Hidden rather than destroyed, so switching the option on again reuses the same marker.
        m_NetworkPositionMarker->SetActive(false);
    }
}

void hx_MPRemotePlayer::OnSerializeView(RoomStream& stream, const MessageInfo& /*info*/) {
    if (!stream.IsReading() || Player() == nullptr) return;
    // Each item is checked before it is taken: a wrong type or a value that is not finite ends this
    // update, and what was read before it stays applied.
    int platform = 0;
    if (!stream.ReceiveNext(platform)) return Refuse(*this, "the stream's platform id is not an int");
    SetPlatformID(platform);
    if (!ReadFinite(*this, stream, m_LastPosition, "position") ||
        !ReadFinite(*this, stream, m_LastRotation, "rotation") ||
        !ReadFinite(*this, stream, m_LastVelocity, "velocity") ||
        !ReadFinite(*this, stream, m_InputMoveVector, "input move")) {
        return;
    }
    if (!SyncWeapon(stream)) return;
    SyncUniform(stream);
}

void hx_MPRemotePlayer::SetPlatformID(int id) {
    if (id == m_PlatformIDLastFrame) return;
    Transform* platform = nullptr;
    if (id != 0) {
        GameObject* object = hx_MPMatchState::GetTransformOfViewID(id);
        if (object != nullptr && object->GetComponent<::Collider>() != nullptr)
            platform = &object->GetTransform();
    }
    if (hx_PlayerEventHandler* player = Player()) player->Platform.Set(Ref<Transform>(platform));
    m_PlatformID = platform != nullptr ? id : 0;
}

bool hx_MPRemotePlayer::WeaponInRange(int weapon) const {
    const hx_WeaponHandler* handler = WeaponHandler();
    // Without a weapon handler the puppet can hold nothing, so just the two "no weapon" indices
    // pass.
    if (handler == nullptr) return weapon == 0 || weapon == -1;
    return handler->IsValidIndex(weapon);
}

void hx_MPRemotePlayer::ForceSyncWeapon(RoomStream& stream) {
    (void)SyncWeapon(stream);
}

bool hx_MPRemotePlayer::SyncWeapon(RoomStream& stream) {
    int weapon = 0;
    if (!stream.ReceiveNext(weapon)) {
        Refuse(*this, "the stream's weapon index is not an int");
        return false;  // an item of another type ends the update
    }
    // A weapon the puppet does not hold is skipped; the items after it are still good.
    if (!WeaponInRange(weapon)) {
        Refuse(*this, "the weapon index " + std::to_string(weapon) + " is not held");
        return true;
    }
    m_RemoteWeaponIndex = weapon;
    hx_PlayerEventHandler* player = Player();
    if (player == nullptr) return true;
    const bool switching = player->SetWeapon.Active() && player->SetWeapon.HasArgument();
    if (hx_MPPuppetMotion::ShouldSwitchWeapon(weapon, CurrentWeapon(), switching,
                                              player->SetWeapon.Argument()))
        (void)player->SetWeapon.TryStart(weapon);
    return true;
}

void hx_MPRemotePlayer::SyncUniform(RoomStream& stream) {
    std::string code;
    if (!stream.ReceiveNext(code)) return Refuse(*this, "the stream's outfit code is not a string");
    // The code comes with every update; it is applied each time, as the model may have been re-dressed.
    if (PlayerSetInventory* outfit = PlayerInventory()) {
        // The inventory checks the code's form and its rows against the model's material lists, and says
        // why it refuses one once per change of the code, not on every update that repeats it.
        if (outfit->SetByStream(code)) m_RemoteUniform = code;
        return;
    }
    // Without a model to dress, the code is still checked, so the puppet never holds one it could not
    // apply; a refusal is said once per change here too.
    std::string problem;
    // Parse fills `problem` with the reason when it fails; the log line below quotes it.
    if (OutfitCode::Parse(code, &problem)) {
        m_RemoteUniform = code;
        // Forgets the last refusal, so a bad code that returns after a good one is logged again.
        m_RefusedUniform.reset();
        return;
    }
    // m_RefusedUniform is empty until the first refusal, and an empty optional differs from any
    // string, so the first bad code is logged; the same code in the next update is not.
    if (code != m_RefusedUniform)
        Refuse(*this, "the outfit code \"" + code + "\" was refused (" + problem + ")");
    m_RefusedUniform = code;
}

void hx_MPRemotePlayer::UpdateNetworkValues() {
    // With the test aid on, the values are taken over only every n-th frame, as if the rest were lost.
    if (SimulateLostFrames <= 0 || m_FramesToDrop <= 0) {
        m_CurrentPosition = m_LastPosition;
        m_CurrentVelocity = m_LastVelocity;
        m_CurrentRotation = Vector3(m_LastRotation.x, m_LastRotation.y, 0.0f);
        // With 3, the frame that takes the values leaves the counter at 2 after the decrement
        // below, the next two frames skip and bring it to 0, and the fourth takes them again: one
        // frame in three.
        if (SimulateLostFrames > 0) m_FramesToDrop = SimulateLostFrames;
    }
    --m_FramesToDrop;
}

void hx_MPRemotePlayer::UpdatePosition(float dt) {
    hx_PlayerEventHandler* player = Player();
    if (player == nullptr) return;
    // The game clock stands still within the frame: one look at it answers for the whole update.
    const bool growingIn = GrowingIn();
    if (growingIn) SetPosition(LastMasterPosition, LastMasterRotation);
    if (!m_IsAnimated) SetAnimated(true);
    if (player->Dead.Active()) return;

    Transform& transform = GetTransform();
    if (player->Climb.Active()) {
        transform.SetPosition(
            hx_MPPuppetMotion::Climb(transform.Position(), m_CurrentPosition, dt, growingIn));
        return;
    }
    if (m_PlatformID != m_PlatformIDLastFrame) {
        // A new platform: its local frame is not the last one, so easing from there would jump.
        m_PlatformIDLastFrame = m_PlatformID;
        m_LastPlatformPos = m_CurrentPosition;
        return;
    }
    if (Transform* platform = player->Platform.Get().Get()) {
        m_CurrentPosition =
            hx_MPPuppetMotion::OnPlatform(m_LastPlatformPos, m_CurrentPosition, dt, growingIn);
        transform.SetPosition(platform->TransformPoint(m_CurrentPosition));
        return;
    }
    m_PlatformIDLastFrame = m_PlatformID;
    hx_MPFreeMove move;
    move.position = transform.Position();
    move.target = m_CurrentPosition;
    move.lastReported = m_LastPosition;
    move.velocity = m_CurrentVelocity;
    move.velocityValueY = m_Velocity.y;
    move.dt = dt;
    move.growingIn = growingIn;
    const Vector3 corrected = hx_MPPuppetMotion::Correct(Motion, move);
    const float ground = StoreGroundAltitude(corrected);
    hx_MPPuppetMotion::Constrained out = hx_MPPuppetMotion::Constrain(Motion, move, corrected, ground);
    if (out.snapped) m_CurrentPosition = m_LastPosition;
    transform.SetPosition(out.position);
}

float hx_MPRemotePlayer::StoreGroundAltitude(const Vector3& from) {
    RaycastHit hit;
    const Vector3 origin = from + Vector3(0.0f, GROUND_PROBE_HEIGHT, 0.0f);
    // With no hit, NO_GROUND lies so far down that Constrain neither lifts the puppet nor snaps it
    // to a floor; just the upper height bound still applies.
    m_GroundAltitude = Physics::SphereCast(origin, GROUND_PROBE_RADIUS, Vector3(0.0f, -1.0f, 0.0f), hit,
                                           GROUND_PROBE_DISTANCE, GROUND_SNAP_MASK)
                           ? hit.point.y
                           : hx_MPPuppetMotion::NO_GROUND;
    return m_GroundAltitude;
}

void hx_MPRemotePlayer::UpdateVelocity(float dt) {
    hx_PlayerEventHandler* player = Player();
    if (player == nullptr) return;
    const bool onPlatform = player->Platform.Get().Get() != nullptr;
    player->Velocity.Set(hx_MPPuppetMotion::Velocity(onPlatform, player->InputMoveVector.Get(),
                                                     player->Velocity.Get(), m_CurrentVelocity, dt));
}

void hx_MPRemotePlayer::UpdateRotation(float dt) {
    m_SmoothRotation = hx_MPPuppetMotion::Rotation(m_SmoothRotation, m_CurrentRotation, dt);
    // The turn is worked out again only when the heading moved (a puppet walking straight keeps it).
    if (!m_Heading || m_Heading->first != m_SmoothRotation.y)
        m_Heading.emplace(m_SmoothRotation.y, Euler(Vector3(0.0f, m_SmoothRotation.y, 0.0f)));
    GetTransform().SetRotation(m_Heading->second);
}

// Switches the ragdoll handlers, body animators and animators under the hierarchy's root together.
// A false set from elsewhere lasts until UpdatePosition next runs with a player, as that turns
// them on again.
void hx_MPRemotePlayer::SetAnimated(bool value) {
    m_IsAnimated = value;
    Transform& root = hx_Hierarchy::Root(GetTransform());
    for (hx_RagdollHandler* ragdoll : root.GetGameObject().GetComponentsInChildren<hx_RagdollHandler>(true))
        ragdoll->SetEnabled(value);
    for (hx_BodyAnimator* body : root.GetGameObject().GetComponentsInChildren<hx_BodyAnimator>(true))
        body->SetEnabled(value);
    for (Animator* animator : root.GetGameObject().GetComponentsInChildren<Animator>(true)) {
        animator->SetBool("IsGrounded", true);
        animator->SetEnabled(value);
    }
}

void hx_MPRemotePlayer::SetPosition(const Vector3& position) {
    hx_PlayerEventHandler* player = Player();
    const Ref<Transform> platform = player != nullptr ? player->Platform.Get() : Ref<Transform>();
    // On a platform the targets are in the platform's space, so the placement is the platform's own origin
    // there (not the world's origin, which the platform code would then read as a platform-local point).
    const Vector3 target = platform ? Vector3(0.0f) : position;
    GetTransform().SetPosition(platform ? platform->TransformPoint(target) : target);
    // Both targets move with the puppet: UpdateNetworkValues copies m_LastPosition over
    // m_CurrentPosition, so an old value left in either would draw the puppet back from its new
    // place.
    m_LastPosition = target;
    m_CurrentPosition = target;
}

void hx_MPRemotePlayer::SetRotation(const Quaternion& rotation) {
    hx_PlayerEventHandler* player = Player();
    if (player == nullptr) return;
    const Vector3 euler = EulerAngles(rotation);
    // The binding's setter writes the target m_CurrentRotation, not the displayed
    // m_SmoothRotation, so the puppet still turns there gradually through UpdateRotation.
    player->Rotation.Set(Vector2(euler.x, euler.y));
    // Kept in step because UpdateNetworkValues would otherwise restore the older streamed angles
    // in the next frame.
    m_LastRotation = Vector2(euler.x, euler.y);
    m_CurrentRotation = euler;
}

void hx_MPRemotePlayer::SnapPosition() {
    SetPosition(m_LastPosition);
    SetRotation(Euler(Vector3(m_LastRotation.x, m_LastRotation.y, 0.0f)));
}

// Without a player the call is dropped, and a refused start is not tried again here.
void hx_MPRemotePlayer::StartActivity(hx_ActivityId id) {
    if (hx_PlayerEventHandler* player = Player()) (void)player->Activity(id).TryStart();
}

void hx_MPRemotePlayer::StopActivity(hx_ActivityId id) {
    if (hx_PlayerEventHandler* player = Player()) (void)player->Activity(id).TryStop();
}

void hx_MPRemotePlayer::Start_SetWeapon(int weapon) {
    // The index comes from another peer, so it passes the same test as the stream's before it
    // reaches the handler.
    if (!WeaponInRange(weapon))
        return Refuse(*this, "the weapon index " + std::to_string(weapon) + " is not held");
    TrySetWeapon(weapon);
}

// Maps each weapon index to its shooter and makes that shooter ask the puppet's shot queue for
// seed, origin and direction. The map is cleared first, so a second call builds it afresh.
void hx_MPRemotePlayer::InitShooters() {
    m_Shooters.clear();
    const hx_WeaponHandler* handler = WeaponHandler();
    GameObject& root = hx_Hierarchy::Root(GetTransform()).GetGameObject();
    for (hx_Shooter* shooter : root.GetComponentsInChildren<hx_Shooter>(true)) {
        const int index = handler != nullptr ? handler->GetWeaponIndex(*shooter) : 0;
        // Index 0 is "no weapon" and also stands for a shooter found without a weapon handler;
        // both are skipped. When two shooters share an index the first one found is used, and the
        // other keeps its own functions.
        if (index == 0 || m_Shooters.count(index) != 0) continue;
        m_Shooters[index] = Ref<hx_Shooter>(shooter);
        // The replayed shot leaves from the owner's origin, along its rotation, with its seed; with no shot
        // queued (a shooter fired by something else) the shooter's own pose and count answer.
        // Held by handle: the shooter may outlive this component.
        const Ref<hx_MPRemotePlayer> puppet(this);
        const Ref<hx_Shooter> own(shooter);
        // This function and the two after it read the same front event, so seed, origin and
        // rotation belong to one shot. They depend on that event still being at the front while
        // the shooter fires.
        shooter->FireSeedFunction = [puppet, own] {
            const FireEvent* shot = puppet ? puppet->m_FireEvents.Front() : nullptr;
            return shot != nullptr ? shot->Seed : (own ? own->ShotCount() : 0);
        };
        shooter->FirePositionFunction = [puppet, own] {
            const FireEvent* shot = puppet ? puppet->m_FireEvents.Front() : nullptr;
            return shot != nullptr ? shot->Position : (own ? own->SpawnPoint().Position() : Vector3(0.0f));
        };
        shooter->FireRotationFunction = [puppet, own] {
            const FireEvent* shot = puppet ? puppet->m_FireEvents.Front() : nullptr;
            return shot != nullptr ? shot->Rotation
                                   : (own ? own->SpawnPoint().Rotation() : IdentityRotation());
        };
    }
}

hx_Shooter* hx_MPRemotePlayer::GetShooterOfFireEvent(const FireEvent& event) const {
    auto found = m_Shooters.find(event.WeaponIndex);
    // Null when the index has no shooter or the shooter is gone; AdjustForBodyCollider then leaves
    // the shot's origin as announced.
    return found != m_Shooters.end() ? found->second.Get() : nullptr;
}

void hx_MPRemotePlayer::FireWeapon(int weaponIndex, Vector3 position, Quaternion rotation,
                                   const MessageInfo& info) {
    // The base call comes first because it counts the shot: Shots is read below as the seed, and
    // the early return for bad values must not skip the count.
    hx_MPNetworkPlayer::FireWeapon(weaponIndex, position, rotation, info);
    if (!hx_IsFinite(position) || !hx_IsFinite(rotation)) {
        // Counted all the same: the owner counted it, and the seeds of later shots must stay equal.
        return Refuse(*this, "a shot with a position or rotation that is not finite was not replayed");
    }
    FireEvent event;
    event.WeaponIndex = weaponIndex;
    event.Position = position;
    // The check above ensures finite numbers, not unit length. glm turns a quaternion of length 2
    // into the same rotation at length 1, and an all-zero one into the identity.
    event.Rotation = glm::normalize(rotation);
    // The count after this shot was added, so the owner's and the puppet's spread come from the
    // same number.
    event.Seed = Shots;
    event.QueuedAt = Time::time();
    // Done once on arrival, against the pose the puppet has now, and before the push so that the
    // queue receives the adjusted origin.
    AdjustForBodyCollider(event);
    m_FireEvents.Push(event);
}

void hx_MPRemotePlayer::ReceivePlayerKill(const MessageInfo& info) {
    if (hx_NameTag* tag = NameTag()) {
        // The timer ends with the puppet; the tag may go before it.
        hx_Timer::In(NAME_TAG_HIDE_DELAY,
                     [nameTag = Ref<hx_NameTag>(tag)] {
                         if (nameTag) nameTag->Visible = false;
                     },
                     {.owner = this});
    }
    hx_MPNetworkPlayer::ReceivePlayerKill(info);
}

void hx_MPRemotePlayer::ReceivePlayerRespawn(Vector3 position, Quaternion rotation, const MessageInfo& info) {
    hx_MPNetworkPlayer::ReceivePlayerRespawn(position, rotation, info);
    if (hx_NameTag* tag = NameTag()) {
        tag->Alpha = 0.0f;  // fades in again from nothing
        tag->Visible = true;
    }
}

void hx_MPRemotePlayer::RefreshComponents() {
    hx_MPNetworkPlayer::RefreshComponents();
    hx_NameTag* tag = NameTag();
    if (tag == nullptr) return;
    // Team() is asked just when a manager exists and the number is above 0; with no team the tag
    // falls back to white.
    const hx_MPTeam* team = hx_MPTeamManager::Exists() && TeamNumber > 0 ? Team() : nullptr;
    tag->Color = team != nullptr ? team->Color : Color{1.0f, 1.0f, 1.0f, 1.0f};
}

hx_NameTag* hx_MPRemotePlayer::NameTag() const {
    // The found tag is cached. While the handle is empty, each call searches from the root again,
    // so a tag that appears later is still picked up.
    if (!m_NameTag) {
        m_NameTag = Ref<hx_NameTag>(
            hx_Hierarchy::Root(GetTransform()).GetGameObject().GetComponentInChildren<hx_NameTag>(true));
    }
    return m_NameTag.Get();
}

void hx_MPRemotePlayer::AdjustForBodyCollider(FireEvent& event) {
    GameObject* adjuster = m_BulletAdjuster.Get();
    hx_Shooter* shooter = GetShooterOfFireEvent(event);
    if (adjuster == nullptr || shooter == nullptr) return;
    Transform& direction = adjuster->GetTransform();
    direction.SetRotation(event.Rotation);
    shooter->ApplySpread(direction, event.Seed);
    const Vector3 forward = direction.Forward();
    const Transform& root = hx_Hierarchy::Root(GetTransform());
    // A shot announced from inside the body (its capsule, most often) leaves just past that part's surface.
    // The body's parts are gathered once: stepping out of them changes none.
    const std::vector<::Collider*> parts = root.GetGameObject().GetComponentsInChildren<::Collider>();
    for (int step = 0; step < hx_MPRemotePlayer::SHOT_ADJUST_STEPS; ++step) {
        const ::Collider* holding = OwnPartHolding(parts, event.Position, SHOT_ADJUST_MASK);
        if (holding == nullptr) break;
        event.Position = WayOut(*holding, event.Position, forward) + forward * 0.01f;
    }
    for (int step = 0; step < hx_MPRemotePlayer::SHOT_ADJUST_STEPS; ++step) {
        RaycastHit hit;
        if (!Physics::Raycast(event.Position, forward, hit, SHOT_ADJUST_DISTANCE, SHOT_ADJUST_MASK)) return;
        if (hit.Root() != &root) return;
        event.Position = hit.point + forward * 0.01f;
    }
}

void hx_MPRemotePlayer::UpdateFiring() {
    if (m_FireEvents.Empty()) return;  // most frames: the parts are looked at only with a shot queued
    hx_PlayerEventHandler* player = Player();
    if (player == nullptr || WeaponHandler() == nullptr) return;
    (void)m_FireEvents.ReplayOne(CurrentWeapon(), Time::time(), [player] { return player->Fire.Try(); });
}
