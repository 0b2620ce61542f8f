#include "scenes/match_level_bodies.h"

#include "combat/detach_new.h"
#include "combat/interact_vehicle.h"
#include "combat/networked_vehicle.h"
#include "combat/vehicle_templates.h"
#include "match/hx_mp_moving_platform.h"
#include "match/hx_mp_platform_switch.h"
#include "match/hx_mp_pushable_rigidbody.h"
#include "match/hx_mp_rigidbody.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_interactable.h"
#include "platform/fps/hx_moving_platform.h"
#include "platform/fps/hx_moving_platform_switch.h"
#include "platform/room/room_view.h"
#include "scenes/ui_builder.h"

namespace match_level_bodies {

namespace {

constexpr float CRATE_SIZE = 1.0f;
constexpr float CRATE_MASS = 20.0f;
// Half the size as height puts the crate's centre at y = 0.5, so its underside rests at y = 0.
const Vector3 CRATE_AT(3.0f, CRATE_SIZE / 2, -10.0f);

// The lift travels along the east side, turning as it goes; players ride it between the two halves.
constexpr float LIFT_THICKNESS = 0.5f;
const Vector3 LIFT_SIZE(4.0f, LIFT_THICKNESS, 4.0f);
const Vector3 LIFT_FROM(14.0f, LIFT_THICKNESS / 2, -8.0f);
const Vector3 LIFT_TO(14.0f, LIFT_THICKNESS / 2, 8.0f);
constexpr float LIFT_SPEED = 1.5f;
constexpr float LIFT_TURN_SPEED = 10.0f;  // degrees per second
constexpr float LIFT_TRIGGER_HEIGHT = 2.0f;
const Vector3 SWITCH_AT(17.0f, 1.0f, -11.0f);

// The vehicles stand on the west side, each resting on the floor.
const Vector3 HELICOPTER_AT(-20.0f, VehicleTemplates::HELICOPTER_SIZE.y / 2, -4.0f);
const Vector3 JEEP_AT(-20.0f, VehicleTemplates::JEEP_SIZE.y / 2, 8.0f);

// Give each object a view id of its own, equal on every peer, because the id ties the copies of
// one object together.
Ref<GameObject> Networked(const char* name, const Vector3& at, int viewId) {
    Ref<GameObject> object = ui_builder::MakeObject(name);
    object->GetTransform().SetPosition(at);
    object->AddComponent<RoomView>()->viewId = viewId;
    return object;
}

void AddCrate() {
    Ref<GameObject> crate = Networked(CRATE, CRATE_AT, CRATE_VIEW);
    crate->AddComponent<BoxCollider>(Vector3(CRATE_SIZE));
    crate->AddComponent<Rigidbody>()->SetMass(CRATE_MASS);
    crate->AddComponent<hx_MPPushableRigidbody>();
}

hx_MovingPlatform* AddLift() {
    Ref<GameObject> lift = Networked(LIFT, LIFT_FROM, LIFT_VIEW);
    // The deck first: it is the body's shape. Above it, the trigger a player entering starts it with.
    lift->AddComponent<BoxCollider>(LIFT_SIZE);
    BoxCollider* trigger =
        lift->AddComponent<BoxCollider>(Vector3(LIFT_SIZE.x, LIFT_TRIGGER_HEIGHT, LIFT_SIZE.z));
    // With a deck 0.5 thick and a trigger 2 high the offset is 1.25, so the trigger spans 0.25 to
    // 2.25 above the deck's centre and begins right at the deck's top.
    trigger->SetCenter(Vector3(0.0f, (LIFT_THICKNESS + LIFT_TRIGGER_HEIGHT) / 2, 0.0f));
    trigger->SetTrigger(true);
    lift->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* mover = lift->AddComponent<hx_MovingPlatform>();
    // The first waypoint equals the position the lift was placed at, so it starts out on its
    // route.
    mover->waypoints = {LIFT_FROM, LIFT_TO};
    mover->speed = LIFT_SPEED;
    mover->turnSpeed = LIFT_TURN_SPEED;
    mover->startMode = hx_MovingPlatform::StartMode::OnPlayerEnter;
    lift->AddComponent<hx_MPMovingPlatform>();
    return mover;
}

void AddSwitch(hx_MovingPlatform& lift) {
    Ref<GameObject> button = Networked(LIFT_SWITCH, SWITCH_AT, LIFT_SWITCH_VIEW);
    button->AddComponent<BoxCollider>(Vector3(1.0f, 2.0f, 1.0f))->SetTrigger(true);
    auto* use = button->AddComponent<hx_MovingPlatformSwitch>();
    use->interactType = hx_Interactable::InteractType::Trigger;
    use->platform = Ref<hx_MovingPlatform>(&lift);
    button->AddComponent<hx_MPPlatformSwitch>();
}

// A vehicle as the match holds it: the master simulates its body, a client's use reaches the master
// through its switch, and its seat, stick and detonation are agreed by every device. The networking comes
// after the vehicle's own parts, so it hears "Status" last.
void AddVehicle(const char* name, const Vector3& at, int viewId) {
    Ref<GameObject> vehicle = ObjectTemplate(name).Instantiate(at, IdentityRotation());
    vehicle->AddComponent<RoomView>()->viewId = viewId;
    vehicle->AddComponent<hx_MPRigidbody>();
    vehicle->AddComponent<hx_MPPlatformSwitch>();
    vehicle->AddComponent<InteractVehicle>()->vehicle = vehicle;
    vehicle->AddComponent<NetworkedVehicle>();
    // In the match a player gets in by the use ray alone: a wheeled vehicle's use trigger, which would
    // test its overlaps with the floor and the vehicle in every step, is switched off.
    if (auto* wreck = vehicle->GetComponent<DetachNEW>(); wreck != nullptr && wreck->trigger)
        wreck->trigger->SetActive(false);
}

}  // namespace

void AddBodies() {
    AddCrate();
    AddSwitch(*AddLift());
    AddVehicle(VehicleTemplates::HELICOPTER, HELICOPTER_AT, HELICOPTER_VIEW);
    AddVehicle(VehicleTemplates::JEEP, JEEP_AT, JEEP_VIEW);
}

}  // namespace match_level_bodies
