#include "scenes/offline_level.h"

#include <string>

#include "combat/back_to_menu_button.h"
#include "combat/breakable_crate_with_reward.h"
#include "combat/enemy_set_inventory.h"
#include "combat/find_player_class.h"
#include "combat/framework_additions.h"
#include "combat/game_agent_hooks.h"
#include "combat/game_item_pickup.h"
#include "combat/game_weapon_shooter.h"
#include "combat/money_pickup_orma.h"
#include "combat/moving_obj.h"
#include "combat/mp_menu_from_game.h"
#include "combat/offline_player_respawner.h"
#include "combat/play_again_button.h"
#include "combat/player_spawner_instancer.h"
#include "combat/spawn_point.h"
#include "combat/use_script.h"
#include "combat/vehicle_messages.h"
#include "meta/game_services_ids.h"
#include "platform/agents/agent_base.h"
#include "platform/agents/agent_gun.h"
#include "platform/agents/agent_health.h"
#include "platform/agents/agent_sound.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/editor_listeners.h"
#include "platform/engine/object_template.h"
#include "platform/engine/renderer.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/transform.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_fp_weapon_shooter.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_hitscan_bullet.h"
#include "platform/fps/hx_inventory.h"
#include "platform/fps/hx_layer.h"
#include "platform/fps/hx_respawner.h"
#include "platform/fps/hx_shooter.h"
#include "platform/fps/hx_spawn_point.h"
#include "platform/fps/hx_unit_type.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/touch/input_rig.h"
#include "platform/touch/touch_button.h"
#include "platform/ui/widgets.h"
#include "scenes/match_level_hud.h"
#include "scenes/match_level_outfit.h"
#include "scenes/match_level_relays.h"
#include "scenes/match_scenes.h"
#include "scenes/offline_level_parts.h"
#include "scenes/score_labels.h"
#include "scenes/ui_builder.h"
#include "shell/info_text_finished_screen.h"
#include "shell/scene_names.h"
#include "shell/score_manager.h"

namespace offline_level {

namespace {

constexpr float PLAYER_SHOT_DAMAGE = 25.0f;  // four hits end a soldier, two break a crate
constexpr float SOLDIER_SHOT_DAMAGE = 4.0f;  // a soldier needs 25 hits on the player
constexpr float SOLDIER_FIRE_INTERVAL = 0.6f;
constexpr float SOLDIER_HEALTH = 100.0f;
constexpr float SOLDIER_RADIUS = 0.4f;
constexpr float SOLDIER_HEIGHT = 2.0f;
constexpr float SOLDIER_SPEED = 3.0f;
constexpr float SOLDIER_VIEW_DISTANCE = 80.0f;  // across the largest map: they come for the player
constexpr float PLAYER_RESPAWN_SECONDS = 3.0f;
constexpr int COIN_VALUE = 20;
constexpr float CLIP_SECONDS = 0.5f;
constexpr int AMMO_DROP_ROUNDS = 30;
constexpr int DROP_WEAPONS = 8;  // the shop's first weapons; each owned one leaves rounds for the rifle
const Vector3 CRATE_SIZE(1.2f, 2.0f, 1.2f);
constexpr float TARGET_HEALTH = 50.0f;
constexpr float TARGET_RESPAWN_SECONDS = 2.0f;

// The level's sounds are short: a pickup waits for its sound to end before it goes.
Ref<AudioClip> Clip(const char* name) {
    AudioClip* clip = ui_builder::Asset<AudioClip>(name);
    clip->length = CLIP_SECONDS;
    return Ref<AudioClip>(clip);
}

// A trigger on the pickups' layer the player walks into.
void PickupTrigger(GameObject& root, float size) {
    root.SetLayer(hx_Layer::PICKUP);
    root.AddComponent<BoxCollider>(Vector3(size))->SetTrigger(true);
    root.AddComponent<Renderer>();
}

void BuildCoin(GameObject& root) {
    PickupTrigger(root, 1.0f);
    root.AddComponent<AudioSource>()->playOnAwake = false;
    auto* coin = root.AddComponent<MoneyPickupORMA>();
    coin->moneyToGive = COIN_VALUE;
    coin->pickupSound = Clip("CoinPickup");
    coin->Spin = Vector3(0.0f, 90.0f, 0.0f);
    coin->BobAmp = 0.1f;
    coin->BobRate = 0.3f;
}

void BuildAmmoDrop(GameObject& root) {
    PickupTrigger(root, 1.0f);
    auto* pickup = root.AddComponent<GameItemPickup>();
    pickup->ItemType = Ref<hx_ItemType>(ui_builder::Asset<hx_UnitType>(match_level_relays::AMMO_TYPE));
    pickup->Amount = AMMO_DROP_ROUNDS;
}

void BuildCrate(GameObject& root) {
    // A stack as tall as the player, so level shots reach it: its feet at the placed point.
    root.AddComponent<BoxCollider>(CRATE_SIZE)->SetCenter(Vector3(0.0f, CRATE_SIZE.y / 2, 0.0f));
    root.AddComponent<Renderer>()->SetMaterial(ui_builder::Asset<Material>("CrateMaterial"));
    auto* crate = root.AddComponent<BreakableCrateWithReward>();
    crate->spawnobject = {ObjectTemplate(COIN), ObjectTemplate(AMMO_DROP)};
}

void BuildPlayerBullet(GameObject& root) {
    auto* bullet = root.AddComponent<hx_HitscanBullet>();
    bullet->Damage = PLAYER_SHOT_DAMAGE;
    // The level's crates hear this name; damage handlers are dealt the damage whatever the name.
    bullet->DamageMethodName = std::string(VehicleMessages::APPLY_DAMAGE.Name().Text());
    bullet->Mask = DEFAULT_RAYCAST_LAYERS & ~(1 << hx_Layer::LOCAL_PLAYER);
}

// An enemy soldier: its body the player's shots hit (a kinematic body, so the mesh is not cut round it),
// its mind on a navigation agent, its health, its gun at the chest, its voice and its random look, and the
// game's hooks with the coins and the rounds it leaves.
void BuildSoldier(GameObject& root) {
    root.AddComponent<FindPlayerClass>()->playerType = FindPlayerClass::PlayerTypes::AI;
    root.AddComponent<Rigidbody>()->SetKinematic(true);
    root.AddComponent<CapsuleCollider>(SOLDIER_RADIUS, SOLDIER_HEIGHT)
        ->SetCenter(Vector3(0.0f, SOLDIER_HEIGHT / 2, 0.0f));
    root.AddComponent<NavMeshAgent>()->speed = SOLDIER_SPEED;
    auto* health = root.AddComponent<AgentHealth>();
    health->MaxHealth = health->CurrentHealth = SOLDIER_HEALTH;
    Ref<GameObject> gun = ui_builder::MakeChild(root, "Gun", Vector3(0.0f, 1.5f, 0.7f));
    gun->AddComponent<AudioSource>()->playOnAwake = false;
    auto* shooter = gun->AddComponent<hx_Shooter>();
    shooter->ProjectileTemplate = ObjectTemplate(SOLDIER_SHOT);
    shooter->FireRate = SOLDIER_FIRE_INTERVAL;
    gun->AddComponent<AgentGun>()->shotSound = Clip("SoldierShot");
    root.AddComponent<AudioSource>()->playOnAwake = false;
    auto* voice = root.AddComponent<AgentSound>();
    voice->spottedClips = {Clip("SoldierSpotted1"), Clip("SoldierSpotted2")};
    voice->deathClips = {Clip("SoldierDeath1"), Clip("SoldierDeath2")};
    match_scenes::AddOutfitParts(root, *root.AddComponent<EnemySetInventory>(),
                                 EnemySetInventory::MATERIAL_COUNT);
    auto* agent = root.AddComponent<AgentBase>();
    agent->coverHealth = SOLDIER_HEALTH / 4;
    agent->viewDistance = SOLDIER_VIEW_DISTANCE;
    auto hooks = std::make_unique<GameAgentHooks>();
    hooks->kill.coinPickup = ObjectTemplate(COIN);
    hooks->kill.pickupWeapons.assign(DROP_WEAPONS, ObjectTemplate(AMMO_DROP));
    agent->hooks = std::move(hooks);
}

void BuildSpawnPoint(GameObject& root) {
    root.AddComponent<SpawnPoint>();
    root.AddComponent<hx_SpawnPoint>()->Radius = 1.0f;  // where the respawner puts the player back
}

// A range target: a board that takes damage, falls and comes back; MovingObj is added by the level.
void BuildRangeTarget(GameObject& root) {
    root.AddComponent<Rigidbody>()->SetKinematic(true);
    root.AddComponent<BoxCollider>(Vector3(1.0f, 2.0f, 0.2f))->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    root.AddComponent<Renderer>()->SetMaterial(ui_builder::Asset<Material>("TargetMaterial"));
    auto* health = root.AddComponent<hx_DamageHandler>();
    health->MaxHealth = health->CurrentHealth = TARGET_HEALTH;
    auto* respawner = root.AddComponent<hx_Respawner>();
    respawner->MinRespawnTime = respawner->MaxRespawnTime = TARGET_RESPAWN_SECONDS;
}

Text* Label(const char* name, Transform& parent, const std::string& text) {
    return ui_builder::MakeText(name, &parent, text);
}

// A touch button under `parent` that drives no rig button: its behaviour reads the touch itself.
Ref<GameObject> TouchControl(const std::string& name, Transform& parent) {
    Ref<GameObject> object = ui_builder::MakeObject(name, &parent);
    object->AddComponent<TouchButton>();
    object->AddComponent<Image>();
    return object;
}

// The finish screen under the rig, hidden: the message, play again (reloading `scene`) and back to the menu.
Ref<GameObject> AddFinishScreen(GameObject& rig, const std::string& scene) {
    Ref<GameObject> screen = ui_builder::MakeObject(FINISH_SCREEN, &rig.GetTransform());
    Label(FINISH_TEXT, screen->GetTransform(), "")->GetGameObject().AddComponent<InfoTextFinishedScreen>();
    Button* again = ui_builder::MakeButton(PLAY_AGAIN_BUTTON, &screen->GetTransform(), "Play again");
    auto* playAgain = again->GetGameObject().AddComponent<PlayAgainButton>();
    playAgain->rig = Ref<InputRig>(rig.GetComponent<InputRig>());
    playAgain->sceneName = scene;
    EditorListeners::Keep(again->GetGameObject(),
                          again->onClick.Add(playAgain, &PlayAgainButton::ClickButton));
    TouchControl(FINISH_BACK_BUTTON, screen->GetTransform())->AddComponent<BackToMenuButton>();
    screen->SetActive(false);
    return screen;
}

void AddScoreManager(GameObject& rig, const std::string& scene, bool singlePlayer) {
    Ref<GameObject> object = ui_builder::MakeObject(SCORE_MANAGER);
    ScoreManager& manager = score_labels::AddScoreManager(*object);
    manager.isSinglePlayer = singlePlayer;
    manager.win50text =
        Ref<GameObject>(&Label(WIN_TEXT, object->GetTransform(),
                               "First team to " + std::to_string(ScoreManager::OFFLINE_GOAL) + " wins")
                             ->GetGameObject());
    manager.gameFinishedScreen = AddFinishScreen(rig, scene);
    manager.inputLevels.assign(std::begin(SceneNames::SHOOTING_RANGES),
                               std::end(SceneNames::SHOOTING_RANGES));
    manager.leaderBoardID = GameServicesIds::LEADERBOARD;  // the finish reports the XP there
}

// The match's soldier as its owner sees it, with what a single-player level adds: its start and respawn at
// the spawn points, an inventory for pickups, shots that break crates, and the use ray for vehicles.
Ref<GameObject> AddPlayer(const Vector3& at) {
    Ref<GameObject> player =
        ObjectTemplate(match_scenes::LOCAL_PLAYER_TEMPLATE).Instantiate(at, IdentityRotation());
    player->SetName(PLAYER);
    player->SetLayer(hx_Layer::LOCAL_PLAYER);
    player->AddComponent<hx_Inventory>();
    player->AddComponent<PlayerSpawnerInstancer>();
    auto* respawner = player->AddComponent<OfflinePlayerRespawner>();
    respawner->m_SpawnMode = hx_Respawner::SpawnMode::SpawnPoint;
    respawner->MinRespawnTime = respawner->MaxRespawnTime = PLAYER_RESPAWN_SECONDS;
    for (hx_FPWeaponShooter* shooter : player->GetComponentsInChildren<hx_FPWeaponShooter>(true))
        shooter->ProjectileTemplate = ObjectTemplate(PLAYER_BULLET);
    Camera* view = nullptr;
    for (Camera* camera : player->GetComponentsInChildren<Camera>(true)) {
        if (camera->GetGameObject().Tag() == Camera::MAIN_CAMERA_TAG) view = camera;
    }
    if (view != nullptr && view->GetComponent<UseScript>() == nullptr) {
        view->GetGameObject().AddComponent<UseScript>()->layerMask =
            DEFAULT_RAYCAST_LAYERS & ~(1 << hx_Layer::LOCAL_PLAYER);
    }
    return player;
}

}  // namespace

void AddTemplates(TemplateRegistry& templates) {
    templates.Add(SOLDIER, BuildSoldier);
    templates.Add(COIN, BuildCoin);
    templates.Add(CRATE, BuildCrate);
    templates.Add(AMMO_DROP, BuildAmmoDrop);
    templates.Add(SPAWN_POINT, BuildSpawnPoint);
    templates.Add(PLAYER_BULLET, BuildPlayerBullet);
    templates.Add(SOLDIER_SHOT, [](GameObject& root) {
        root.AddComponent<hx_HitscanBullet>()->Damage = SOLDIER_SHOT_DAMAGE;
    });
    templates.Add(RANGE_TARGET, BuildRangeTarget);
}

void AddBox(const std::string& name, const Vector3& center, const Vector3& size) {
    Ref<GameObject> box = ui_builder::MakeObject(name);
    box->GetTransform().SetPosition(center);
    box->AddComponent<BoxCollider>(size);
    box->AddComponent<Renderer>();
}

void AddWalledFloor(float size, float wallHeight) {
    AddBox("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(size, 1.0f, size));
    const float half = size / 2;
    const float y = wallHeight / 2;
    AddBox("WallNorth", Vector3(0.0f, y, half), Vector3(size, wallHeight, 0.5f));
    AddBox("WallSouth", Vector3(0.0f, y, -half), Vector3(size, wallHeight, 0.5f));
    AddBox("WallEast", Vector3(half, y, 0.0f), Vector3(0.5f, wallHeight, size));
    AddBox("WallWest", Vector3(-half, y, 0.0f), Vector3(0.5f, wallHeight, size));
}

CommonParts AddCommonParts(const std::string& scene, const std::vector<Vector3>& starts, bool singlePlayer) {
    FrameworkAdditions::Install();
    // A level played alone: every device is its own authority (a match before may have left it a peer).
    hx_Gameplay::SetMultiplayer(false);
    ui_builder::MakeObject(scene + "Level");
    CommonParts parts;
    parts.rig = ui_builder::MakeObject(TOUCH_RIG);
    parts.rig->AddComponent<InputRig>();
    AddScoreManager(*parts.rig, scene, singlePlayer);
    match_level_hud::AddMatchHud(parts.rig->GetTransform(), match_level_hud::HudCanvas());
    // The ways back of the in-match menu and the finish screen: the main menu from a map, the range chooser
    // from the range.
    for (BackToMenuButton* back : parts.rig->GetComponentsInChildren<BackToMenuButton>(true))
        back->isSinglePlayerMode = singlePlayer;
    // Its leave button leaves no room here: it goes to the single-player menu.
    for (MPMenuFromGame* leave : parts.rig->GetComponentsInChildren<MPMenuFromGame>(true))
        leave->isMultiplay = false;
    for (const Vector3& start : starts) ObjectTemplate(SPAWN_POINT).Instantiate(start, IdentityRotation());
    parts.player = AddPlayer(starts.empty() ? Vector3(0.0f) : starts.front());
    return parts;
}

}  // namespace offline_level
