#include "scenes/match_scenes.h"

#include <memory>

#include "chat/chat_window.h"
#include "combat/camera_controlled_zoom.h"
#include "combat/find_player_class.h"
#include "combat/framework_additions.h"
#include "combat/game_hud.h"
#include "combat/game_player_damage_handler.h"
#include "combat/game_weapon_shooter.h"
#include "combat/gyro_camera.h"
#include "combat/hx_player_climb_fixes.h"
#include "combat/touch_look_input.h"
#include "combat/use_script.h"
#include "combat/wheel_weapon_handler.h"
#include "match/hx_dm_master.h"
#include "match/hx_dm_player_stats.h"
#include "match/hx_dm_team_manager.h"
#include "match/hx_mp_local_player.h"
#include "match/hx_mp_match_calls.h"
#include "match/hx_mp_player_spawner.h"
#include "match/hx_mp_player_stats.h"
#include "match/hx_mp_remote_player.h"
#include "platform/core/log.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/component_type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_body_animator.h"
#include "platform/fps/hx_fp_body_animator.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_fp_weapon.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_hitscan_bullet.h"
#include "platform/fps/hx_layer.h"
#include "platform/fps/hx_player_damage_handler.h"
#include "platform/fps/hx_ragdoll_handler.h"
#include "platform/fps/hx_simple_crosshair.h"
#include "platform/fps/hx_simple_hud.h"
#include "platform/fps/hx_spawn_point.h"
#include "platform/fps/hx_weapon_ammo.h"
#include "platform/fps/hx_weapon_handler.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "scenes/level_decor.h"
#include "scenes/match_level_bodies.h"
#include "scenes/match_level_collide.h"
#include "scenes/match_level_hud.h"
#include "scenes/match_level_outfit.h"
#include "scenes/match_level_relays.h"
#include "scenes/match_level_tdm.h"
#include "scenes/ui_builder.h"
#include "shell/scene_names.h"

namespace match_scenes {

namespace {

// These names link the registrations in AddTemplates to the places that instantiate them; use the
// constants on both sides so they cannot drift apart.
constexpr const char* BULLET = "MPBullet";
constexpr const char* FLOOR = "MPFloor";
constexpr const char* COVER = "MPCover";
constexpr const char* SPAWN_POINT = "MPSpawnPoint";
constexpr float PLAYER_HEIGHT = 2.0f;
constexpr float PLAYER_RADIUS = 0.4f;
constexpr float PLAYER_HEALTH = 100.0f;
constexpr float EYE_HEIGHT = 1.8f;
// Spawn points stand a little above the floor, so the clearance check's sphere does not touch it.
constexpr float SPAWN_HEIGHT = 0.1f;

Transform* Child(GameObject& root, const char* name, const Vector3& at = Vector3(0.0f)) {
    return &ui_builder::MakeChild(root, name, at)->GetTransform();
}

// The body with its animator: the rig both sides' body animators drive.
void AddRig(GameObject& root) {
    Child(root, "Body")->GetGameObject().AddComponent<Animator>();
}

// The soldier's weapons, by number: what the wheel draws and a scope zooms with (3 is a scoped weapon).
struct WeaponRow {
    const char* name;
    float fireRate;  // seconds between shots
    hx_WeaponAmmo ammunition;
};
constexpr WeaponRow WEAPONS[] = {
    {"Rifle", 0.12f, {30, 30, 3}},
    {"Pistol", 0.3f, {12, 12, 4}},
    {"Sniper", 1.0f, {5, 5, 4}},
};

// The weapons under `weapons`, firing hit-scan bullets from the eye: aimed by the camera on the owner's side.
void AddWeapons(Transform& weapons, Transform& eye, bool firstPerson) {
    for (const WeaponRow& row : WEAPONS) {
        Ref<GameObject> weapon = GameObject::Create(row.name);
        weapon->GetTransform().SetParent(&weapons, false);
        weapon->AddComponent<AudioSource>()->playOnAwake = false;
        weapon->AddComponent<hx_FPWeapon>()->Ammunition = row.ammunition;
        hx_Shooter* shooter = nullptr;
        if (firstPerson) {
            auto* fp = weapon->AddComponent<GameWeaponShooter>();
            fp->CameraObject = Ref<GameObject>(&eye.GetGameObject());
            shooter = fp;
        } else {
            shooter = weapon->AddComponent<hx_Shooter>();
        }
        shooter->ProjectileSpawnPoint = Ref<Transform>(&eye);
        shooter->ProjectileTemplate = ObjectTemplate(BULLET);
        shooter->FireRate = row.fireRate;
    }
}

void MarkPlayer(GameObject& root, FindPlayerClass::PlayerTypes type) {
    root.AddComponent<FindPlayerClass>()->playerType = type;
}

// The player as its owner sees it: controller, camera, input, HUD, first-person weapons and damage.
void BuildLocalPlayer(GameObject& root) {
    root.SetTag("Player");
    MarkPlayer(root, FindPlayerClass::PlayerTypes::LOCAL);
    root.AddComponent<hx_FPPlayerEventHandler>();
    CharacterController* capsule = root.AddComponent<CharacterController>();
    capsule->SetHeight(PLAYER_HEIGHT);
    capsule->SetRadius(PLAYER_RADIUS);
    capsule->SetCenter(Vector3(0.0f, PLAYER_HEIGHT / 2, 0.0f));
    root.AddComponent<hx_FPController>()->normalHeight = PLAYER_HEIGHT;
    root.AddComponent<TouchLookInput>();  // the stored look sensitivities
    root.AddComponent<GameHUD>();         // fills the HUD's health bar
    root.AddComponent<hx_FPBodyAnimator>();
    root.AddComponent<GamePlayerDamageHandler>()->MaxHealth = PLAYER_HEALTH;
    root.AddComponent<hx_PlayerClimbFixes>();
    AddRig(root);
    AddOutfit(root);
    Transform* eye = Child(root, "FPSCamera", Vector3(0.0f, EYE_HEIGHT, 0.0f));
    eye->GetGameObject().SetTag(Camera::MAIN_CAMERA_TAG);
    eye->GetGameObject().AddComponent<Camera>();
    eye->GetGameObject().AddComponent<GyroCamera>();
    eye->GetGameObject().AddComponent<hx_SimpleCrosshair>();
    eye->GetGameObject().AddComponent<CameraControlledZoom>();
    // The use ray, which takes the player into a vehicle; it passes through the player's own body.
    eye->GetGameObject().AddComponent<UseScript>()->layerMask =
        DEFAULT_RAYCAST_LAYERS & ~(1 << hx_Layer::LOCAL_PLAYER);
    Transform* weaponCamera = Child(eye->GetGameObject(), WheelWeaponHandler::WEAPON_CAMERA_NAME);
    weaponCamera->GetGameObject().SetTag(WheelWeaponHandler::WEAPON_CAMERA_NAME);
    weaponCamera->GetGameObject().AddComponent<Camera>();
    Transform* weapons = Child(eye->GetGameObject(), "Weapons");
    // Weapons are drawn from the HUD's wheel as well as by number; the rifle is drawn at start.
    weapons->GetGameObject().AddComponent<WheelWeaponHandler>()->StartWeapon = 1;
    AddWeapons(*weapons, *eye, true);
}

// The player as the other peers see it: a puppet with a body collider, third-person weapons and damage.
void BuildRemotePlayer(GameObject& root) {
    // On the remote players' layer, which the puppet's ground probe leaves out.
    root.SetLayer(hx_Layer::REMOTE_PLAYER);
    root.SetTag("Player");  // the master's pickups and power-ups serve every player through its copy
    MarkPlayer(root, FindPlayerClass::PlayerTypes::REMOTE);
    root.AddComponent<hx_FPPlayerEventHandler>();
    CapsuleCollider* body = root.AddComponent<CapsuleCollider>(PLAYER_RADIUS, PLAYER_HEIGHT);
    body->SetCenter(Vector3(0.0f, PLAYER_HEIGHT / 2, 0.0f));
    root.AddComponent<hx_BodyAnimator>();
    root.AddComponent<hx_RagdollHandler>();
    root.AddComponent<hx_PlayerDamageHandler>()->MaxHealth = PLAYER_HEALTH;
    AddRig(root);
    AddOutfit(root);
    Transform* eye = Child(root, "Head", Vector3(0.0f, EYE_HEIGHT, 0.0f));
    Transform* weapons = Child(eye->GetGameObject(), "Weapons");
    weapons->GetGameObject().AddComponent<hx_WeaponHandler>();
    AddWeapons(*weapons, *eye, false);
    AddNameTag(root);
}

Ref<GameObject> Place(const char* name, const Vector3& at) {
    return ObjectTemplate(name).Instantiate(at, IdentityRotation());
}

// Returns the label and passes the window back through `windowOut`, because callers keep both.
// Only the window is switched off, which hides the label with it.
Text* HiddenWindowText(const char* window, const char* label, Transform* parent, Ref<GameObject>& windowOut) {
    Ref<GameObject> object = ui_builder::MakeObject(window, parent);
    object->SetActive(false);
    windowOut = object;
    return ui_builder::MakeText(label, &object->GetTransform(), "");
}

}  // namespace

// Register these before the level is built or a player spawns, since instances are made from the
// names.
void AddTemplates(TemplateRegistry& templates) {
    templates.Add(LOCAL_PLAYER_TEMPLATE, BuildLocalPlayer);
    templates.Add(REMOTE_PLAYER_TEMPLATE, BuildRemotePlayer);
    templates.Add(BULLET, [](GameObject& root) { root.AddComponent<hx_HitscanBullet>(); });
    templates.Add(FLOOR,
                  [](GameObject& root) { root.AddComponent<BoxCollider>(Vector3(60.0f, 1.0f, 60.0f)); });
    templates.Add(COVER, [](GameObject& root) { root.AddComponent<BoxCollider>(Vector3(2.0f, 1.5f, 0.5f)); });
    templates.Add(SPAWN_POINT, [](GameObject& root) {
        auto* point = root.AddComponent<hx_SpawnPoint>();
        point->Radius = 1.0f;
    });
}

void AddComponentTypes(ComponentTypeRegistry& types) {
    // The strings must match the class names in the spawner's additions letter for letter; a typo
    // there is not caught when compiling.
    types.Add<hx_MPPlayerStats>("hx_MPPlayerStats");
    types.Add<hx_DMPlayerStats>("hx_DMPlayerStats");
    types.Add<hx_MPLocalPlayer>(hx_MPPlayerSpawner::LOCAL_PLAYER_CLASS);
    types.Add<hx_MPRemotePlayer>(hx_MPPlayerSpawner::REMOTE_PLAYER_CLASS);
    match_level_relays::AddComponentTypes(types);
}

// Returns false without changing anything when there is no client or it is not in a room. True
// means that the request was sent, not that the player has spawned yet.
bool EnterMatch(const std::string& playerName, const std::function<void(GameObject&)>& beforeRequest) {
    RoomClient* client = RoomClient::Current();
    if (client == nullptr || !client->InRoom()) {
        Debug::LogWarning("EnterMatch: not in a room");
        return false;
    }
    // The flags the lobby's connection leaves set once in a room: the framework applies damage, pickups
    // and respawns on the master only, and the relays carry them to the others.
    hx_Gameplay::SetMultiplayer(true);
    // This reads the master role once, at entry; nothing in this function follows a later change
    // of master.
    hx_Gameplay::SetMaster(client->IsMasterClient());
    World& world = World::Current();
    // The connection is assembled between BeginConstruction and EndConstruction, and the hook and
    // the request wait until it is complete.
    world.BeginConstruction();
    auto object = GameObject::Create("MPConnection");
    // The view goes on before the match objects because the relays share it, and the spawn request
    // below is sent through it.
    object->AddComponent<RoomView>()->viewId = 1;
    AddMatchObjects(*object);
    // Loading the level's scene would otherwise destroy the connection along with the scene it was
    // made in.
    world.DontDestroyOnLoad(object.Get());
    world.EndConstruction();
    // The caller's last chance to adjust the connection before the master is asked for a spawn. An
    // empty function is skipped.
    if (beforeRequest) beforeRequest(*object);
    // Only the master gets this call, and in a room where this client is the master that means
    // itself.
    object->GetComponent<RoomView>()->RPC(hx_MPMatchCalls::REQUEST_INITIAL_SPAWN_INFO,
                                          RpcTarget::MASTER_CLIENT, client->LocalPlayer(), 0, playerName);
    return true;
}

void AddMatchObjects(GameObject& connection) {
    Transform* t = &connection.GetTransform();
    auto* spawner = connection.AddComponent<hx_MPPlayerSpawner>();
    // One player type joins the two templates: the owner's device uses the local one and the other
    // peers the remote one.
    auto soldier = std::make_shared<hx_MPPlayerType>(PLAYER_TYPE, ObjectTemplate(LOCAL_PLAYER_TEMPLATE),
                                                     ObjectTemplate(REMOTE_PLAYER_TEMPLATE));
    soldier->DisplayName = "Soldier";
    soldier->Description = "A rifle and a steady hand.";
    spawner->AvailablePlayerTypes = {soldier};
    // The deathmatch stats take the place of the plain ones the additions would give.
    spawner->m_AddComponents.Local = {{"hx_DMPlayerStats", ""}};
    spawner->m_AddComponents.Remote = {{"hx_DMPlayerStats", ""}};
    Ref<GameObject> infoWindow;
    // The call fills `infoWindow`, so the lines after it can store the window and hang the second
    // text in it. Moving them above this call would use an empty reference.
    spawner->infoTitleText = HiddenWindowText("InfoWindow", "InfoTitle", t, infoWindow);
    spawner->infoWindow = infoWindow;
    spawner->infoText = ui_builder::MakeText("InfoText", &infoWindow->GetTransform(), "");
    Ref<GameObject> joinWindow;
    // The spawner's killer fields hold the join window; the window about kills belongs to the
    // master below.
    spawner->killerTextInfo = HiddenWindowText("JoinWindow", "JoinText", t, joinWindow);
    spawner->killerWindow = joinWindow;

    auto* master = connection.AddComponent<hx_DMMaster>();
    master->CurrentLevel = SceneNames::DEFAULT_ONLINE_MAP;
    Ref<GameObject> killWindow;
    master->killerInfoText = HiddenWindowText("KillInfoWindow", "KillInfoText", t, killWindow);
    master->killerInfoWindow = killWindow;
    // Must come after the spawner's lists are set: AddRelays looks up the spawner on this object
    // and appends the respawner and inventory to both. Run earlier, its entries would be
    // overwritten by the assignments above, or it would find no spawner and add none.
    match_level_relays::AddRelays(connection);
}

void BuildLevel(const std::string& name) {
    FrameworkAdditions::Install();
    ui_builder::MakeObject(name + "Level");
    auto* teams = ui_builder::MakeObject("TeamManager")->AddComponent<hx_DMTeamManager>();
    teams->AddTeam(TEAM_NAMES[0], Color{1.0f, 0.0f, 0.0f, 1.0f}, PLAYER_TYPE);
    teams->AddTeam(TEAM_NAMES[1], Color{0.0f, 0.0f, 1.0f, 1.0f}, PLAYER_TYPE);
    AddTeamDeathmatch(*teams);
    Place(FLOOR, Vector3(0.0f, -0.5f, 0.0f));
    for (float x : {-6.0f, 0.0f, 6.0f}) Place(COVER, Vector3(x, 0.75f, 0.0f));
    match_level_relays::AddLevelObjects();
    match_level_bodies::AddBodies();
    for (float x : {-8.0f, 8.0f}) {
        Place(SPAWN_POINT, Vector3(x, SPAWN_HEIGHT, -20.0f))->SetTag(TEAM_NAMES[0]);
        Place(SPAWN_POINT, Vector3(x, SPAWN_HEIGHT, 20.0f))->SetTag(TEAM_NAMES[1]);
    }
    // The room chat's window, which logs in with the room nickname a second after the level starts.
    auto chatCanvas = ui_builder::MakeObject("ChatCanvas");
    chatCanvas->AddComponent<Canvas>();
    Parlay::ChatWindow::Build(chatCanvas->GetTransform(), Parlay::ChatWindow::APP_ID);
    AddSpawnWaitAndExit();
    // The HUD's touch buttons go under the level's touch rig, which the spawn wait switches on.
    Transform& rig = FindLevelObject(TOUCH_RIG)->GetTransform();
    match_level_hud::AddMatchHud(rig, match_level_hud::HudCanvas());
    level_decor::AddLevelDecor();
}

}  // namespace match_scenes
