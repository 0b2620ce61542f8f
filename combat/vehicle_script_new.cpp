/*
 * Moves the local player between walking and riding by reparenting the player object and swapping
 * cameras and listeners. Action and Update start the GetIn and GetOut coroutines, which do the
 * visible swap at once and change `inVehicle` only after the wait. PutDown and FaceExit are shared
 * by GetOut and Eject, so a forced exit leaves the same state as a normal one. During the wait of
 * GetIn, the player's parent is what shows that the player is held.
 */
#include "combat/vehicle_script_new.h"

#include "combat/find_player_class.h"
#include "combat/hud_lookup.h"
#include "combat/vehicle_camera_new.h"
#include "combat/vehicle_controls.h"
#include "combat/vehicle_messages.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"

using namespace VehicleMessages;

namespace {

// In a match the other devices' puppets carry the player's tag too: the marker tells this device's own.
Ref<GameObject> OwnPlayer() {
    for (FindPlayerClass* marker : World::Current().FindObjectsOfType<FindPlayerClass>()) {
        if (marker->PlayerType() == FindPlayerClass::PlayerTypes::LOCAL) return &marker->GetGameObject();
    }
    return GameObject::FindWithTag(VehicleScriptNEW::PLAYER_TAG);
}

// A null object or a missing component is passed over, so callers can hand in optional references
// unchecked.
template <typename T>
void SetEnabledOn(const Ref<GameObject>& object, bool on) {
    if (!object) return;
    if (T* component = object->GetComponent<T>()) component->SetEnabled(on);
}

}  // namespace

MessageHandlers VehicleScriptNEW::Handlers() {
    return {Handler(ACTION, &VehicleScriptNEW::Action)};
}

// A vehicle need not hear "Status": a wheeled one has nothing that waits for a driver.
void VehicleScriptNEW::Tell(bool pilotIn) const {
    if (vehicle) vehicle->SendMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER, STATUS, pilotIn);
}

void VehicleScriptNEW::Start() {
    SetEnabledOn<Camera>(vehicleCam, false);
    SetEnabledOn<AudioListener>(vehicleCam, false);
    // Gives the vehicle its starting state, which is false unless `inVehicle` was set beforehand.
    Tell(inVehicle);
}

void VehicleScriptNEW::Update() {
    if (!inVehicle) return;
    const InputRig* rig = HudLookup::Rig(*this);
    // Each frame the button is held starts another run; every run ends the same way.
    if (rig != nullptr && rig->GetButton(VehicleControls::INTERACT)) StartCoroutine(GetOut());
}

void VehicleScriptNEW::Action() {
    if (!inVehicle && !taken) StartCoroutine(GetIn());
}

Routine VehicleScriptNEW::GetIn() {
    Player = OwnPlayer();
    // Both cameras are looked up while the player is still active: in the test level they sit
    // below the player and go inactive with it.
    mainCamera = GameObject::FindWithTag(Camera::MAIN_CAMERA_TAG);
    weaponCamera = GameObject::FindWithTag(WEAPON_CAMERA_TAG);
    if (Player) Player->SetActive(false);
    if (vehicleCam && vehicleCameraTarget) {
        if (auto* orbit = vehicleCam->GetComponent<VehicleCameraNEW>()) orbit->target = vehicleCameraTarget;
    }
    if (Player && vehicle) {
        Player->GetTransform().SetParent(&vehicle->GetTransform());
        if (vehicleCameraTarget) Player->GetTransform().SetPosition(vehicleCameraTarget->Position());
    }
    UsePlayerView(false);
    Tell(true);
    SetEnabledOn<AudioListener>(vehicleCam, true);
    co_await Wait(waitTime);
    // Set after the wait, so the press that got the player in does not get them out again unless
    // it is held longer than `waitTime`.
    inVehicle = true;
}

Routine VehicleScriptNEW::GetOut() {
    PutDown();
    co_await Wait(waitTime);
    FaceExit();
    // Cleared last, so Action is ignored until the exit has finished.
    inVehicle = false;
}

void VehicleScriptNEW::PutDown() {
    if (Player) {
        // Detached and moved before being activated, so the player becomes active already at the
        // exit point.
        Player->GetTransform().SetParent(nullptr);
        if (GetOutPosition) Player->GetTransform().SetPosition(GetOutPosition->Position());
        Player->SetActive(true);
    }
    UsePlayerView(true);
    Tell(false);
}

void VehicleScriptNEW::FaceExit() {
    if (!Player || !GetOutPosition) return;
    Player->SendMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER, SET_ROTATION,
                        EulerAngles(GetOutPosition->Rotation()).y);
}

void VehicleScriptNEW::UsePlayerView(bool on) {
    SetEnabledOn<Camera>(weaponCamera, on);
    SetEnabledOn<Camera>(mainCamera, on);
    SetEnabledOn<AudioListener>(mainCamera, on);
    SetEnabledOn<Camera>(vehicleCam, !on);
    // Only switching off happens here; GetIn turns the vehicle's listener on itself, after the
    // player's has gone off.
    if (on) SetEnabledOn<AudioListener>(vehicleCam, false);
}

bool VehicleScriptNEW::Holds() const {
    if (!Player) return false;
    const Transform* parent = Player->GetTransform().Parent();
    // The parent test covers the wait in GetIn, when `inVehicle` is still false.
    return inVehicle || (vehicle && parent == &vehicle->GetTransform());
}

void VehicleScriptNEW::Eject() {
    if (!Holds()) return;
    // Pending runs must stop first: a GetIn still waiting would otherwise set `inVehicle` to true
    // after the player had been put down.
    StopAllCoroutines();
    PutDown();
    FaceExit();
    inVehicle = false;
}

void VehicleScriptNEW::EjectFrom(const Transform& going) {
    World& world = going.GetGameObject().OwnerWorld();
    for (VehicleScriptNEW* script : world.FindObjectsOfType<VehicleScriptNEW>(true)) {
        if (!script->vehicle) continue;
        const Transform& held = script->vehicle->GetTransform();
        // The vehicle itself is compared as well as its ancestors, so removing either the vehicle
        // or an object above it ejects the player.
        if (&held == &going || held.IsChildOf(going)) script->Eject();
    }
}
