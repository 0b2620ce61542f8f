/*
 * Builds the helicopter, the jeep, their effects and a small test level in code. AddTemplates
 * registers one builder function per template name, and each builder receives an empty root and
 * adds components and children to it. Small helpers make the children, renderers, sounds and
 * seats, and the builders wire the results into the controller, health and wreck scripts.
 * Explosions, wrecks and sparks are referred to by template name rather than built in place.
 * BuildTestLevel instantiates two of the registered names, so AddTemplates has to run before it.
 */
#include "combat/vehicle_templates.h"

#include <cmath>
#include <memory>
#include <string>

#include "combat/detach_new.h"
#include "combat/helicopter_controller_new.h"
#include "combat/helicopter_health_new.h"
#include "combat/rotor_hit_new.h"
#include "combat/use_script.h"
#include "combat/vehicle_camera_new.h"
#include "combat/vehicle_script_new.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/audio_listener.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/object_template.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/renderer.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_layer.h"
#include "platform/touch/input_rig.h"

namespace VehicleTemplates {

namespace {

constexpr float ROTOR_HEIGHT = 1.6f;  // m above the helicopter's centre
const Vector3 ROTOR_DISC(8.0f, 0.2f, 8.0f);
const Vector3 TAIL_ROTOR_AT(0.0f, 0.5f, -3.2f);
constexpr float WHEEL_RADIUS = 0.4f;
constexpr float WHEEL_WIDTH = 0.3f;
constexpr int WHEEL_SIDES = 8;

// `at` is relative to the parent, so the offsets passed in move and turn with the vehicle.
Ref<GameObject> Child(GameObject& parent, const std::string& name, const Vector3& at = Vector3(0.0f)) {
    Ref<GameObject> child = parent.OwnerWorld().CreateObject(name, &parent.GetTransform());
    child->GetTransform().localPosition = at;
    return child;
}

Ref<Material> NewMaterial(const std::string& name) {
    return World::Current().Assets().Create<Material>(name);
}

Renderer* Drawn(GameObject& object, const std::string& material) {
    auto* renderer = object.AddComponent<Renderer>();
    renderer->SetMaterial(NewMaterial(material));
    return renderer;
}

AudioSource* Sound(GameObject& object, const std::string& clip, bool loop, bool on) {
    auto* source = object.AddComponent<AudioSource>();
    source->clip = World::Current().Assets().Create<AudioClip>(clip);
    source->loop = loop;
    // One flag sets both: a source made with `on` false is disabled and is not marked to play on
    // waking, as with the fire and no-fuel loops.
    source->playOnAwake = on;
    source->SetEnabled(on);
    return source;
}

// The orbit camera of a vehicle, with its listener; both are switched off until someone gets in.
Ref<GameObject> VehicleCamera(GameObject& vehicle) {
    Ref<GameObject> camera = Child(vehicle, "VehicleCamera");
    // Created in its default state; VehicleScriptNEW::Start is what switches the camera and the
    // listener off.
    camera->AddComponent<Camera>();
    camera->AddComponent<AudioListener>();
    camera->AddComponent<VehicleCameraNEW>();
    return camera;
}

// Seat and exit are in the vehicle's own space, and so is the yaw. FaceExit later reads the world
// rotation, so the jeep's exit yaw of -90 on a level jeep turned by 30 faces -60, the same heading
// as 300.
VehicleScriptNEW& Seat(GameObject& vehicle, const Vector3& seat, const Vector3& exit, float exitYaw) {
    auto* script = vehicle.AddComponent<VehicleScriptNEW>();
    // The root is the object that hears "Status", holds the player and is matched by EjectFrom.
    script->vehicle = &vehicle;
    script->vehicleCam = VehicleCamera(vehicle);
    script->vehicleCameraTarget = &Child(vehicle, "CameraTarget", seat)->GetTransform();
    Ref<GameObject> out = Child(vehicle, "GetOutPosition", exit);
    out->GetTransform().localRotation = Euler(Vector3(0.0f, exitYaw, 0.0f));
    script->GetOutPosition = &out->GetTransform();
    return *script;
}

void BuildHelicopter(GameObject& root) {
    root.AddComponent<BoxCollider>(HELICOPTER_SIZE);
    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(HELICOPTER_MASS);
    auto* heli = root.AddComponent<HelicopterControllerNEW>();
    heli->rb = body;
    // Both controller fields share this one source, so a change made through either affects the
    // same sound.
    heli->aSource = heli->rotatorSound = Sound(root, "RotorLoop", true, true);
    Seat(root, HELICOPTER_SEAT, HELICOPTER_EXIT, HELICOPTER_EXIT_YAW);

    Ref<GameObject> rotor = Child(root, "MainRotor", Vector3(0.0f, ROTOR_HEIGHT, 0.0f));
    heli->bladesTextureGO = Drawn(*rotor, "RotorBlades");
    heli->rotatorTextureGO1 = Drawn(*Child(*rotor, "RotorBlur"), "RotorBlur");
    // Keeps the wide rotor disc off the default raycast layers, from which the use ray's mask is
    // made, so it does not block a use aimed at the body.
    rotor->SetLayer(hx_Layer::IGNORE_RAYCAST);
    // As a trigger the disc reports contacts without pushing against what it touches.
    rotor->AddComponent<BoxCollider>(ROTOR_DISC)->SetTrigger(true);
    rotor->AddComponent<RotorHitNEW>()->hitEffect = ObjectTemplate(ROTOR_SPARK);
    heli->main_Rotor_GO = rotor;
    Ref<GameObject> tail = Child(root, "TailRotor", TAIL_ROTOR_AT);
    heli->tail_Rotor_GO = tail;
    heli->rotatorTextureGO2 = Drawn(*Child(*tail, "TailRotorBlur"), "RotorBlur");

    Ref<GameObject> pilot = Child(root, "PlayerInCar", HELICOPTER_SEAT);
    pilot->SetActive(false);
    heli->PlayerInCar = pilot;
    Ref<GameObject> noFuel = Child(root, "NoFuelSound");
    Sound(*noFuel, "NoFuel", true, false);
    heli->noFuelSoundGO = noFuel;

    Ref<GameObject> healthObject = Child(root, "Health");
    auto* health = healthObject->AddComponent<HelicopterHealthNEW>();
    health->controllScript = heli;
    health->explosion = ObjectTemplate(EXPLOSION);
    health->deadReplacement = ObjectTemplate(HELICOPTER_WRECK);
    Ref<GameObject> fire = Child(*healthObject, "Fire");
    // Silent at first; the sound sits on the same object that the health script gets as its
    // `particle`.
    Sound(*fire, "Fire", true, false);
    health->particle = fire;
}

// Returns an eight-sided prism lying along the x axis, with 16 vertices and 16 triangles. It is
// built on the first call and then shared by every jeep, which is why the mesh is const.
std::shared_ptr<const Mesh> WheelHull() {
    static const std::shared_ptr<const Mesh> hull = [] {
        auto mesh = std::make_shared<Mesh>();
        for (int side = 0; side < WHEEL_SIDES; ++side) {
            // Side 0 lies at y 0, z 0.4; side 2 is a quarter turn on, at y 0.4, z 0.
            const float angle = glm::two_pi<float>() * static_cast<float>(side) / WHEEL_SIDES;
            const float y = WHEEL_RADIUS * std::sin(angle);
            const float z = WHEEL_RADIUS * std::cos(angle);
            // Each side adds its -x vertex and then its +x vertex, so side n owns indices 2n and
            // 2n + 1; the triangle loop relies on this order.
            mesh->vertices.emplace_back(-WHEEL_WIDTH / 2, y, z);
            mesh->vertices.emplace_back(WHEEL_WIDTH / 2, y, z);
        }
        // The hull is taken round the vertices: two triangles per side are enough to make it whole.
        for (int side = 0; side < WHEEL_SIDES; ++side) {
            const int a = 2 * side;
            // The remainder closes the ring: side 7 has a = 14 and joins back to b = 0.
            const int b = 2 * ((side + 1) % WHEEL_SIDES);
            mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
        return std::shared_ptr<const Mesh>(std::move(mesh));
    }();
    return hull;
}

void BuildJeep(GameObject& root) {
    root.AddComponent<BoxCollider>(JEEP_SIZE);
    root.AddComponent<Rigidbody>()->SetMass(800.0f);
    Drawn(root, "JeepBody");
    Seat(root, Vector3(0.0f, 0.8f, 0.0f), JEEP_EXIT, -90.0f);
    auto* wreck = root.AddComponent<DetachNEW>();
    // The wreck script works on the root itself, the same object the seat uses as its vehicle.
    wreck->body = &root;
    wreck->explosion = ObjectTemplate(EXPLOSION);
    wreck->wheelMesh = WheelHull();
    Ref<GameObject> trigger = Child(root, "EntryTrigger");
    trigger->SetLayer(hx_Layer::IGNORE_RAYCAST);
    // One metre larger in each dimension, so the trigger reaches half a metre beyond every face of
    // the body.
    trigger->AddComponent<BoxCollider>(JEEP_SIZE + Vector3(1.0f))->SetTrigger(true);
    wreck->trigger = trigger;
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        // Even indices go to -x and odd ones to +x. Half the body plus half a wheel puts the
        // wheel's inner face flush with the body's side.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (JEEP_SIZE.x / 2 + WHEEL_WIDTH / 2);
        // The first two wheels go to the front (+z) and later ones to the rear. Subtracting the
        // radius keeps the tyre's outer edge level with the end of the body.
        const float z = (i < 2 ? 1.0f : -1.0f) * (JEEP_SIZE.z / 2 - WHEEL_RADIUS);
        Ref<GameObject> wheel =
            Child(root, "Wheel" + std::to_string(i + 1), Vector3(x, WHEEL_RADIUS - JEEP_SIZE.y / 2, z));
        Drawn(*wheel, "Wheel");
        wreck->unparentWheels.push_back(wheel);
    }
}

void BuildExplosion(GameObject& root) {
    // Plays through once instead of repeating, as does the sound below.
    root.AddComponent<ParticleSystem>()->loop = false;
    Sound(root, "Explosion", false, true);
}

void BuildWreck(GameObject& root) {
    // The same box and mass as the helicopter, so the wreck takes up the same space when it
    // replaces it.
    root.AddComponent<BoxCollider>(HELICOPTER_SIZE);
    root.AddComponent<Rigidbody>()->SetMass(HELICOPTER_MASS);
    Drawn(root, "HelicopterWreck");
}

void BuildSpark(GameObject& root) {
    root.AddComponent<ParticleSystem>()->loop = false;
}

// The player as the level holds it: feet at its position, the view with the use ray at eye height, and
// the weapon camera beside it.
void AddPlayer() {
    World& world = World::Current();
    Ref<GameObject> player = world.CreateObject("Player");
    player->SetTag(VehicleScriptNEW::PLAYER_TAG);
    player->SetLayer(hx_Layer::LOCAL_PLAYER);
    player->GetTransform().SetPosition(PLAYER_AT);
    auto* capsule = player->AddComponent<CapsuleCollider>(0.4f, 2.0f);
    // The capsule is 2 m tall, so a centre 1 m up makes it span 0 to 2 m above the player's
    // position.
    capsule->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    // The view hangs below the player, so when GetIn deactivates the player, the use ray goes
    // inactive too and cannot ask for a second entry.
    Ref<GameObject> view = Child(*player, "MainCamera", Vector3(0.0f, EYE_HEIGHT, 0.0f));
    view->SetTag(Camera::MAIN_CAMERA_TAG);
    view->AddComponent<Camera>();
    view->AddComponent<AudioListener>();
    // The ray starts within the player's own capsule, so the player's layer is cleared from the
    // mask to keep the ray from hitting it.
    view->AddComponent<UseScript>()->layerMask = DEFAULT_RAYCAST_LAYERS & ~(1 << hx_Layer::LOCAL_PLAYER);
    Ref<GameObject> weapons = Child(*view, "WeaponCamera");
    weapons->SetTag(VehicleScriptNEW::WEAPON_CAMERA_TAG);
    weapons->AddComponent<Camera>();
}

}  // namespace

bool AddTemplates(TemplateRegistry& templates) {
    bool added = templates.Add(HELICOPTER, BuildHelicopter);
    // Add stands to the left of `&&` so that it runs even after an earlier failure. Each template
    // is tried, and the result is true only if all were added.
    added = templates.Add(JEEP, BuildJeep) && added;
    added = templates.Add(EXPLOSION, BuildExplosion) && added;
    added = templates.Add(HELICOPTER_WRECK, BuildWreck) && added;
    return templates.Add(ROTOR_SPARK, BuildSpark) && added;
}

void BuildTestLevel() {
    World& world = World::Current();
    Ref<GameObject> floor = world.CreateObject("Floor");
    floor->AddComponent<BoxCollider>(Vector3(200.0f, 1.0f, 200.0f));
    // The floor is 1 m thick, so a centre at -0.5 puts its top at height 0.
    floor->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    // The use ray, the vehicle scripts and the orbit camera read their controls from this rig.
    world.CreateObject("TouchRig")->AddComponent<InputRig>();
    AddPlayer();
    ObjectTemplate(HELICOPTER).Instantiate(HELICOPTER_AT, IdentityRotation());
    ObjectTemplate(JEEP).Instantiate(JEEP_AT, IdentityRotation());
}

}  // namespace VehicleTemplates
