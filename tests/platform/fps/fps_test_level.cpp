/*
 * Defines a small walled arena for shooter tests, entirely in code. Settings puts a builder for
 * each kind of object into a template registry and hands it to a device; Build and SpawnPlayer
 * then make copies by name. They must therefore run while a device created from these settings is
 * current. Objects refer to each other through shared names, tags and a layer, so those have to
 * agree between the builders and Build.
 */
#include "fps_test_level.h"

#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_fp_body_animator.h"
#include "platform/fps/hx_fp_camera.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_fp_input_mobile.h"
#include "platform/fps/hx_fp_player_damage_handler.h"
#include "platform/fps/hx_fp_weapon.h"
#include "platform/fps/hx_fp_weapon_handler.h"
#include "platform/fps/hx_fp_weapon_shooter.h"
#include "platform/fps/hx_hitscan_bullet.h"
#include "platform/fps/hx_item_pickup.h"
#include "platform/fps/hx_item_type.h"
#include "platform/fps/hx_moving_platform.h"
#include "platform/fps/hx_player_inventory.h"
#include "platform/fps/hx_player_respawner.h"
#include "platform/fps/hx_simple_crosshair.h"
#include "platform/fps/hx_simple_hud.h"
#include "platform/fps/hx_spawn_point.h"
#include "platform/fps/hx_weapon_reloader.h"

namespace fps_test_level {

namespace {

// Given to the player's root and cleared from the bullet's mask, so the two uses must stay in
// step.
constexpr int LOCAL_PLAYER_LAYER = 30;

// Assembles the player as a tree: the root at the feet holds the capsule and the handlers, with
// Body and FPSCamera beneath it, Weapons under the camera and Pistol under Weapons. The weapon
// thus follows the view.
void BuildLocalPlayer(GameObject& root) {
    root.SetTag("Player");
    root.SetLayer(LOCAL_PLAYER_LAYER);
    root.AddComponent<hx_FPPlayerEventHandler>();
    CharacterController* capsule = root.AddComponent<CharacterController>();
    capsule->SetHeight(PLAYER_HEIGHT);
    capsule->SetRadius(PLAYER_RADIUS);
    capsule->SetCenter(Vector3(0.0f, PLAYER_HEIGHT / 2, 0.0f));  // the transform is at the feet
    hx_FPController* controller = root.AddComponent<hx_FPController>();
    controller->normalHeight = PLAYER_HEIGHT;
    root.AddComponent<hx_FPInputMobile>();
    root.AddComponent<hx_SimpleHUD>();
    root.AddComponent<hx_FPBodyAnimator>();
    hx_FPPlayerDamageHandler* damage = root.AddComponent<hx_FPPlayerDamageHandler>();
    damage->MaxHealth = PLAYER_HEALTH;
    root.AddComponent<hx_PlayerInventory>();
    hx_PlayerRespawner* respawner = root.AddComponent<hx_PlayerRespawner>();
    respawner->m_SpawnMode = hx_Respawner::SpawnMode::SpawnPoint;
    // Matches the tag that Build gives to the point at RED_SPAWN; the respawn test expects the
    // player to return there.
    respawner->SpawnPointTag = "Red";
    // Equal limits leave no random spread, so tests can predict when the player returns.
    respawner->MinRespawnTime = RESPAWN_TIME;
    respawner->MaxRespawnTime = RESPAWN_TIME;

    Ref<GameObject> body = GameObject::Create("Body");
    body->GetTransform().SetParent(&root.GetTransform(), false);
    body->AddComponent<Animator>();

    Ref<GameObject> eye = GameObject::Create("FPSCamera");
    eye->SetTag(Camera::MAIN_CAMERA_TAG);
    eye->GetTransform().SetParent(&root.GetTransform(), false);
    eye->GetTransform().localPosition = Vector3(0.0f, 1.8f, 0.0f);
    eye->AddComponent<Camera>();
    eye->AddComponent<hx_FPCamera>();
    eye->AddComponent<hx_SimpleCrosshair>();

    // One pistol, drawn when the player starts, firing hit-scan bullets from the eye.
    Ref<GameObject> weapons = GameObject::Create("Weapons");
    weapons->GetTransform().SetParent(&eye->GetTransform(), false);
    // Weapon numbers start at 1 here: the pistol is the sole weapon, and the play test reads its
    // index as 1.
    weapons->AddComponent<hx_FPWeaponHandler>()->StartWeapon = 1;
    Ref<GameObject> pistol = GameObject::Create("Pistol");
    pistol->GetTransform().SetParent(&weapons->GetTransform(), false);
    pistol->AddComponent<AudioSource>()->playOnAwake = false;
    hx_FPWeapon* weapon = pistol->AddComponent<hx_FPWeapon>();
    weapon->AnimationType = hx_WeaponAnimationType::Firearm;
    weapon->Ammunition = hx_WeaponAmmo{PISTOL_CLIP, PISTOL_CLIP, 4};
    hx_FPWeaponShooter* shooter = pistol->AddComponent<hx_FPWeaponShooter>();
    shooter->CameraObject = eye;
    // Refers to the bullet by name, and this builder runs only when a player is spawned, so the
    // order of registration in AddTemplates doesn't matter.
    shooter->ProjectileTemplate = ObjectTemplate(BULLET);
    shooter->FireRate = PISTOL_FIRE_RATE;
    pistol->AddComponent<hx_WeaponReloader>()->ReloadTime = 1.0f;
}

// The level's item type of that name, made the first time a template asks for it.
hx_ItemType* ItemType(GameObject& root, const char* name) {
    AssetStore& assets = root.OwnerWorld().Assets();
    // Looking first keeps one item type per name in each world, so several pickups share it and
    // counts kept by type add up.
    if (hx_ItemType* known = assets.Find<hx_ItemType>(name)) return known;
    return assets.Create<hx_ItemType>(name);
}

Ref<GameObject> Place(const char* name, const Vector3& at) {
    return ObjectTemplate(name).Instantiate(at, IdentityRotation());
}

void PlaceWall(const Vector3& at, const Vector3& size) {
    Ref<GameObject> wall = Place(WALL, at);
    // Replaces the template's default box on this copy alone. The component is present because the
    // WALL builder adds it.
    wall->GetComponent<BoxCollider>()->SetSize(size);
}

}  // namespace

void AddTemplates(TemplateRegistry& templates) {
    templates.Add(FLOOR,
                  [](GameObject& root) { root.AddComponent<BoxCollider>(Vector3(40.0f, 1.0f, 40.0f)); });
    templates.Add(WALL, [](GameObject& root) { root.AddComponent<BoxCollider>(Vector3(1.0f, 4.0f, 1.0f)); });
    templates.Add(SPAWN_POINT, [](GameObject& root) { root.AddComponent<hx_SpawnPoint>()->Radius = 1.0f; });
    templates.Add(PICKUP, [](GameObject& root) {
        // A trigger reports the player's touch without blocking the way, so one can walk through
        // the pickup.
        root.AddComponent<SphereCollider>(0.5f)->SetTrigger(true);
        root.AddComponent<hx_ItemPickup>()->ItemType = ItemType(root, MEDKIT);
    });
    templates.Add(MOVING_PLATFORM, [](GameObject& root) {
        root.AddComponent<BoxCollider>(Vector3(3.0f, 0.5f, 3.0f));
        hx_MovingPlatform* moving = root.AddComponent<hx_MovingPlatform>();
        // The first waypoint equals the position at which Build places the platform, so it starts
        // on its path; change both together.
        moving->waypoints = {Vector3(-6.0f, 1.0f, 6.0f), Vector3(-6.0f, 1.0f, 0.0f)};
        moving->speed = 1.0f;
        moving->startMode = hx_MovingPlatform::StartMode::OnPlayerEnter;
    });
    templates.Add(TARGET_DUMMY, [](GameObject& root) {
        BoxCollider* box = root.AddComponent<BoxCollider>(Vector3(1.0f, 2.0f, 1.0f));
        // Lifts the 2-unit box by half its height, so it spans 0 to 2 and the dummy's origin is at
        // floor level.
        box->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
        root.AddComponent<hx_DamageHandler>()->MaxHealth = DUMMY_HEALTH;
    });
    templates.Add(BULLET, [](GameObject& root) {
        hx_HitscanBullet* bullet = root.AddComponent<hx_HitscanBullet>();
        bullet->Damage = BULLET_DAMAGE;
        bullet->Range = 100.0f;
        bullet->Mask = DEFAULT_RAYCAST_LAYERS & ~(1 << LOCAL_PLAYER_LAYER);  // not the shooter's own capsule
    });
    templates.Add(LOCAL_PLAYER, BuildLocalPlayer);
    templates.Add(RIG, [](GameObject& root) { root.AddComponent<InputRig>(); });
}

DeviceSettings Settings(const char* name) {
    // Each call makes a registry of its own. The settings hold it by shared pointer, so it lives
    // on after this function returns.
    auto templates = std::make_shared<TemplateRegistry>();
    AddTemplates(*templates);
    DeviceSettings s;
    s.name = name;
    s.templates = templates;
    return s;
}

// Needs a current device that knows the templates. With `withPlayer` false or `player` null no
// player is made, and the caller's pointer is left untouched.
Level Build(bool withPlayer, hx_FPPlayerEventHandler** player) {
    Level level;
    // The floor box is 1 unit thick, so its centre at -0.5 puts the walking surface at height 0.
    Place(FLOOR, Vector3(0.0f, -0.5f, 0.0f));
    // A centre at height 2 with a height of 4 makes the wall stand on the floor. At z = 10 and 1
    // unit thick, its inner face is at 9.5. The side walls swap the x and z sizes to close the
    // square.
    PlaceWall(Vector3(0.0f, 2.0f, 10.0f), Vector3(20.0f, 4.0f, 1.0f));
    PlaceWall(Vector3(0.0f, 2.0f, -10.0f), Vector3(20.0f, 4.0f, 1.0f));
    PlaceWall(Vector3(10.0f, 2.0f, 0.0f), Vector3(1.0f, 4.0f, 20.0f));
    PlaceWall(Vector3(-10.0f, 2.0f, 0.0f), Vector3(1.0f, 4.0f, 20.0f));
    Place(SPAWN_POINT, RED_SPAWN)->SetTag("Red");
    Place(SPAWN_POINT, BLUE_SPAWN)->SetTag("Blue");
    level.pickup = Place(PICKUP, Vector3(0.0f, 0.5f, 5.0f));
    level.platform = Place(MOVING_PLATFORM, Vector3(-6.0f, 1.0f, 6.0f));
    level.rig = Place(RIG, Vector3(0.0f))->GetComponent<InputRig>();
    if (withPlayer && player != nullptr) *player = SpawnPlayer(Vector3(0.0f, STANDING_HEIGHT, 0.0f));
    return level;
}

// Can be called repeatedly for more players. The returned component belongs to the spawned object,
// so the pointer is good only while that object lives.
hx_FPPlayerEventHandler* SpawnPlayer(const Vector3& position) {
    return Place(LOCAL_PLAYER, position)->GetComponent<hx_FPPlayerEventHandler>();
}

}  // namespace fps_test_level
