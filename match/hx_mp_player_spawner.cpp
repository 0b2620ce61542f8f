/*
 * Makes the players' objects on this device, from a local template for the device's own actor and
 * a remote one for the others, and sends respawns from the master. ReceiveInitialSpawnInfo records
 * a pending spawn, WhenReadyStart waits out the delay and drops the record, and
 * InstantiatePlayerTemplate builds the object. InstantiateMissingPlayerTemplates reaches the same
 * builder straight from a game state, without the delay. Both paths meet at a view id computed
 * from the actor number, which keeps one actor from getting two objects. Types are looked up by
 * name in the map that ValidatePlayerTypes fills, so Awake has to run before the first spawn.
 */
#include "match/hx_mp_player_spawner.h"

#include <algorithm>
#include <cctype>

#include "match/hx_mp_network_player.h"
#include "match/hx_mp_player_calls.h"
#include "match/hx_mp_player_stats.h"
#include "match/hx_mp_remote_player.h"
#include "match/hx_mp_team_manager.h"
#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/camera.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/component_type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_instance.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_footstep_manager.h"
#include "platform/fps/hx_fp_camera.h"
#include "platform/fps/hx_fp_controller.h"
#include "platform/fps/hx_fp_input_mobile.h"
#include "platform/fps/hx_fp_player_damage_handler.h"
#include "platform/fps/hx_fp_weapon_handler.h"
#include "platform/fps/hx_hierarchy.h"
#include "platform/fps/hx_player_event_handler.h"
#include "platform/fps/hx_simple_crosshair.h"
#include "platform/fps/hx_simple_hud.h"
#include "platform/fps/hx_spawn_point.h"
#include "platform/fps/hx_weapon_handler.h"
#include "platform/room/room_client.h"
#include "platform/room/room_view.h"
#include "platform/ui/widgets.h"

namespace {
DeviceInstance<hx_MPPlayerSpawner> instance;

std::string Upper(std::string text) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which a plain char may hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The team's name in upper case for the banners; empty without a team manager or for "NoTeam".
std::string TeamBannerName(int teamNumber) {
    if (!hx_MPTeamManager::Exists() || teamNumber <= 0) return "";
    return Upper(hx_MPTeamManager::GetTeamName(teamNumber));
}

void SetBanner(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void ShowWindow(const Ref<GameObject>& window, bool on) {
    if (window) window->SetActive(on);
}

// The child named `name` anywhere below `root`, inactive ones included; null for an empty name.
Transform* FindBelow(Transform& root, const std::string& name) {
    if (name.empty()) return nullptr;
    // The search runs depth first in child order, so a match deep under the first child wins over
    // a direct child listed second. The root's own name is not compared.
    for (Transform* child : root.Children()) {
        if (child->GetGameObject().GetName() == name) return child;
        if (Transform* deeper = FindBelow(*child, name)) return deeper;
    }
    return nullptr;
}

// The "NoTeam" name is turned into an empty tag before the search. When no spawn point yields a
// placement, a default-constructed one is returned, so callers need no failure case.
hx_Placement PlacementFor(const std::string& tag) {
    const std::string wanted = tag == hx_MPTeamManager::NO_TEAM ? std::string() : tag;
    if (std::optional<hx_Placement> placement =
            hx_SpawnPoint::GetRandomPlacement(hx_MPPlayerSpawner::PLACEMENT_CLEARANCE, wanted)) {
        return *placement;
    }
    return hx_Placement{};
}

// Each peer computes the same id without asking the others: with a block of 1000, actor 3 gets
// 3001. The duplicate check in InstantiatePlayerTemplate relies on this formula.
int PlayerViewId(int actor) {
    return actor * RoomView::ACTOR_VIEW_BLOCK + 1;
}

// Answers false without a current world or type registry, so kinds known by name alone match
// nothing then.
bool IsOfClass(const Component& component, const char* className) {
    const World* world = DeviceContext::CurrentWorld();
    const ComponentTypeRegistry* types = world != nullptr ? world->ComponentTypes() : nullptr;
    return types != nullptr && types->IsOfClass(component, className);
}

// The network player of a new player object: the side's own class, added to the root when the copy lacks
// it; a component of the other side's class is destroyed first. Null, logged, when the class is unknown.
hx_MPNetworkPlayer* TakeNetworkPlayer(GameObject& root, bool local) {
    const char* own =
        local ? hx_MPPlayerSpawner::LOCAL_PLAYER_CLASS : hx_MPPlayerSpawner::REMOTE_PLAYER_CLASS;
    const char* other =
        local ? hx_MPPlayerSpawner::REMOTE_PLAYER_CLASS : hx_MPPlayerSpawner::LOCAL_PLAYER_CLASS;
    hx_MPNetworkPlayer* kept = nullptr;
    // Inactive children are searched too. The first component of the side's own class is kept, and
    // the loop goes on after it so that components of the other side's class further down are
    // still destroyed.
    for (hx_MPNetworkPlayer* player : root.GetComponentsInChildren<hx_MPNetworkPlayer>(true)) {
        if (IsOfClass(*player, other)) {
            root.OwnerWorld().Destroy(player);
        } else if (kept == nullptr && IsOfClass(*player, own)) {
            kept = player;
        }
    }
    if (kept != nullptr) return kept;
    // The class is added by name, so the result may be null or a component that is not a network
    // player. The cast sorts out both cases, and a component of the wrong kind is removed again
    // before the failure is logged.
    Component* added = root.AddComponent(own);
    kept = dynamic_cast<hx_MPNetworkPlayer*>(added);
    if (kept == nullptr) {
        if (added != nullptr) root.OwnerWorld().Destroy(added);
        Debug::LogError(std::string("Error (hx_MPPlayerSpawner) '") + own +
                        "' is not a registered network player class; the player can not be made.");
    }
    return kept;
}
}  // namespace

// A kind that carries a predicate is decided by it alone; its name then serves only for messages.
// A kind with just a name asks the type registry.
bool hx_ComponentKind::Matches(const Component& component) const {
    return matches != nullptr ? matches(component) : IsOfClass(component, name.c_str());
}

hx_MPPlayerSpawner::hx_MPPlayerSpawner() {
    // The two network player classes exclude each other: the remote one is forbidden here, and the
    // local one closes the remote list below.
    IllegalLocalComponents = {hx_ComponentKind{REMOTE_PLAYER_CLASS}};
    // What only the owner's own player may have: the view, the input, the HUD and the owner's senses. The
    // kinds this system has no class for are known by name, for a class registered under it.
    IllegalRemoteComponents = {
        hx_ComponentKind::Of<hx_FPCamera>("hx_FPCamera"),
        hx_ComponentKind::Of<hx_FPController>("hx_FPController"),
        hx_ComponentKind::Of<Camera>("Camera"),
        hx_ComponentKind{AUDIO_LISTENER_CLASS},
        hx_ComponentKind::Of<hx_FPInputMobile>("hx_FPInputMobile"),
        hx_ComponentKind::Of<hx_SimpleCrosshair>("hx_SimpleCrosshair"),
        hx_ComponentKind::Of<hx_FootstepManager>("hx_FootstepManager"),
        hx_ComponentKind{INTERACT_MANAGER_CLASS},
        hx_ComponentKind::Of<hx_SimpleHUD>("hx_SimpleHUD"),
        hx_ComponentKind{PAIN_HUD_CLASS},
        hx_ComponentKind{EARTHQUAKE_CLASS},
        hx_ComponentKind::Of<CharacterController>("CharacterController"),
        hx_ComponentKind::Of<hx_FPWeaponHandler>("hx_FPWeaponHandler"),
        hx_ComponentKind::Of<hx_FPPlayerDamageHandler>("hx_FPPlayerDamageHandler"),
        hx_ComponentKind{LOCAL_PLAYER_CLASS},
    };
}

hx_MPPlayerSpawner* hx_MPPlayerSpawner::Instance() {
    return instance.OrFound();
}

std::string hx_MPPlayerSpawner::ToString() const {
    return GetGameObject().GetName() + " (hx_MPPlayerSpawner)";
}

void hx_MPPlayerSpawner::Awake() {
    DeactivateScenePlayers();
    ValidatePlayerTypes();
}

void hx_MPPlayerSpawner::OnDestroy() {
    instance.Release(this);
}

// Players placed in the scene are switched off and not destroyed; the players of the match come
// from the templates.
void hx_MPPlayerSpawner::DeactivateScenePlayers() {
    for (hx_PlayerEventHandler* handler :
         GetGameObject().OwnerWorld().FindObjectsOfType<hx_PlayerEventHandler>())
        handler->GetGameObject().SetActive(false);
}

// Rebuilds the map of usable types from the configured list. The first entry that fails a check
// ends the whole pass: if the second of three types lacks a template, only the first can be
// spawned by name afterwards.
void hx_MPPlayerSpawner::ValidatePlayerTypes() {
    m_AvailablePlayerTypes.clear();
    const std::string me = ToString();
    for (const std::shared_ptr<const hx_MPPlayerType>& type : AvailablePlayerTypes) {
        if (!type) {
            Debug::LogError("Error (" + me +
                            ") Atleast one player type is null. Please make sure all player types are set or "
                            "remove the ones that are empty.");
            return;
        }
        if (m_AvailablePlayerTypes.contains(type->Name)) {
            Debug::LogError("Error (" + me +
                            ") Found two or more 'PlayerTypes' with identical names. This is not supported.");
            return;
        }
        if (!type->LocalTemplate) {
            Debug::LogError("Error (" + me + ") The local template of player type '" + type->ToString() +
                            "' is null. Please assign one.");
            return;
        }
        if (!type->RemoteTemplate) {
            Debug::LogError("Error (" + me + ") The remote template of player type '" + type->ToString() +
                            "' is null. Please assign one.");
            return;
        }
        if (type->LocalTemplate == type->RemoteTemplate) {
            Debug::LogError("Error (" + me + ") Player type '" + type->ToString() +
                            "' uses one template as both its local and remote template. Identical local and "
                            "remote templates are not supported.");
            return;
        }
        // Forbidden components are reported but do not reject the type, unlike the checks above;
        // it is entered in the map either way.
        LogForbiddenComponents(*type, "remote", type->RemoteTemplate, IllegalRemoteComponents);
        LogForbiddenComponents(*type, "local", type->LocalTemplate, IllegalLocalComponents);
        m_AvailablePlayerTypes[type->Name] = type;
    }
}

void hx_MPPlayerSpawner::LogForbiddenComponents(const hx_MPPlayerType& type, const char* side,
                                                const ObjectTemplate& tpl,
                                                const std::vector<hx_ComponentKind>& illegal) const {
    if (illegal.empty()) return;
    // Kinds are collected while the template is open for inspection and logged afterwards. The
    // pointers refer to elements of "illegal", which outlives this call, and each kind is reported
    // once however many components match it.
    std::vector<const hx_ComponentKind*> found;
    tpl.Inspect([&](const GameObject& root) {
        const std::vector<Component*> parts = root.GetComponentsInChildren<Component>(true);
        for (const hx_ComponentKind& kind : illegal) {
            const bool present =
                std::any_of(parts.begin(), parts.end(), [&](const Component* c) { return kind.Matches(*c); });
            if (present) found.push_back(&kind);
        }
    });
    for (const hx_ComponentKind* kind : found) {
        Debug::LogError("Error (" + ToString() + ") The " + side + " template of player type '" +
                        type.ToString() + "' contains a component of type " + kind->name +
                        ". This is not supported.");
    }
}

void hx_MPPlayerSpawner::ReceiveInitialSpawnInfo(int id, const Ref<RoomPlayer>& player, Vector3 position,
                                                 Quaternion rotation, const std::string& playerTypeName,
                                                 int teamNumber, const MessageInfo& /*info*/) {
    if (!player) {
        Debug::LogWarning("hx_MPPlayerSpawner: spawn information without a player is ignored.");
        return;
    }
    // One spawn per player: a repeated call while the first waits would put it on another team here than
    // on the devices that missed the repeat.
    if (HasPendingSpawn(player->ActorNumber())) {
        Debug::Log("hx_MPPlayerSpawner: player " + std::to_string(player->ActorNumber()) +
                   " is being made already; its repeated spawn information is ignored.");
        return;
    }
    // These keys are the ones InstantiatePlayerTemplate and PendingTeamSize read, so a spawn call
    // and an actor's entry in a game state can go through the same builder.
    const ValueMap stats{{"Type", Value(playerTypeName)},
                         {"Team", Value(teamNumber)},
                         {"Position", Value(position)},
                         {"Rotation", Value(rotation)}};
    // The record has to exist before the routine starts: it is what makes a repeated call
    // recognizable and what the routine looks for after its wait.
    pendingSpawns[player->ActorNumber()] = PendingSpawn{player, stats, id};
    const RoomClient* client = RoomClient::Current();
    // Only the master passes waiting spawns on, so a newcomer gets them from one peer. The
    // master's own spawn is left out because it would be sending to itself.
    if (client != nullptr && client->IsMasterClient() && !player->IsLocal()) SendPendingSpawnsTo(player);
    StartCoroutine(WhenReadyStart(player, stats, teamNumber));
}

// Repeats to one peer the spawns that are still waiting out their delay, since those players have
// no object yet that could stand for them. A peer that already has such a player waiting ignores
// the repeat.
void hx_MPPlayerSpawner::SendPendingSpawnsTo(const Ref<RoomPlayer>& newcomer) {
    RoomView* view = GetComponent<RoomView>();
    if (view == nullptr) return;
    for (const auto& [actor, pending] : pendingSpawns) {
        // The newcomer's own record was stored just before this call and is not sent back to it.
        // Records whose player object is gone are skipped as well.
        if (actor == newcomer->ActorNumber() || !pending.player) continue;
        const hx_Placement placement{
            hx_MPPlayerStats::GetFromHashtable(pending.stats, "Position").GetOr(Vector3(0.0f)),
            hx_MPPlayerStats::GetFromHashtable(pending.stats, "Rotation").GetOr(IdentityRotation())};
        view->RPC(hx_MPMatchCalls::RECEIVE_INITIAL_SPAWN_INFO, newcomer, pending.id, pending.player,
                  placement.position, placement.rotation,
                  hx_MPPlayerStats::GetFromHashtable(pending.stats, "Type").GetOr(std::string()),
                  hx_MPPlayerStats::GetFromHashtable(pending.stats, "Team").GetOr(0));
    }
}

// Counts the players assigned to a team who have no object yet. Added to a count of the registered
// players, it takes in each player once: with two registered and one waiting, this gives 1 and the
// sum is 3.
int hx_MPPlayerSpawner::PendingTeamSize(int teamNumber) const {
    int size = 0;
    for (const auto& [actor, pending] : pendingSpawns) {
        // A player made from a state while its spawn call waits is counted as registered, not here.
        if (!pending.player || hx_MPNetworkPlayer::Get(actor) != nullptr) continue;
        if (hx_MPPlayerStats::GetFromHashtable(pending.stats, "Team").GetOr(0) == teamNumber) ++size;
    }
    return size;
}

// The parameters are taken by value because the routine outlives its caller's call: references to
// the caller's arguments could dangle after the first wait.
Routine hx_MPPlayerSpawner::WhenReadyStart(Ref<RoomPlayer> player, ValueMap stats, int teamNumber) {
    const RoomClient* client = RoomClient::Current();
    const int own = client != nullptr ? client->LocalActor() : 0;
    // The banner depends on the order of actor numbers. On actor 2's device, actor 3 brings the
    // join banner, actor 2 itself brings the welcome, and actor 1 brings neither.
    if (player->ActorNumber() > own) {
        // A later arrival's banner replaces the one showing, for its full time.
        if (joinBanner != 0) StopCoroutine(joinBanner);
        joinBanner = StartCoroutine(JoinGameInfo(player, teamNumber));
    } else if (player->ActorNumber() == own) {
        StartCoroutine(ShowInfo(teamNumber));
    }
    co_await Wait(SPAWN_DELAY);
    // The player may be gone after the wait, so the reference is tested again here; actor 0 then
    // stands for nobody. InstantiatePlayerTemplate makes the same test and returns null.
    const int actor = player ? player->ActorNumber() : 0;
    // The record is removed only if it still holds this routine's stats. If it was erased
    // meanwhile and the actor was recorded anew with other stats, the newer record stays for its
    // own routine.
    if (auto pending = pendingSpawns.find(actor);
        pending != pendingSpawns.end() && pending->second.stats == stats)
        pendingSpawns.erase(pending);
    InstantiatePlayerTemplate(player, stats);
}

Routine hx_MPPlayerSpawner::ShowInfo(int teamNumber) {
    const RoomClient* client = RoomClient::Current();
    const RoomState* room = client != nullptr ? client->CurrentRoom() : nullptr;
    ShowWindow(infoWindow, true);
    SetBanner(infoTitleText, "WELCOME TO GAME ROOM:");
    SetBanner(infoText, room != nullptr ? room->name : std::string());
    co_await Wait(BANNER_STEP);
    // Without a team to name, the room's title and name stay up for the second step too, so the
    // window is shown equally long in both cases.
    if (const std::string team = TeamBannerName(teamNumber); !team.empty()) {
        SetBanner(infoTitleText, "YOUR TEAM IS:");
        SetBanner(infoText, team);
    }
    co_await Wait(BANNER_STEP);
    SetBanner(infoTitleText, "");
    SetBanner(infoText, "");
    ShowWindow(infoWindow, false);
}

Routine hx_MPPlayerSpawner::JoinGameInfo(Ref<RoomPlayer> player, int teamNumber) {
    ShowWindow(killerWindow, true);
    const std::string team = TeamBannerName(teamNumber);
    SetBanner(killerTextInfo,
              team.empty() || !player ? std::string() : player->NickName() + " joined team : " + team);
    co_await Wait(BANNER_STEP);
    SetBanner(killerTextInfo, "");
    ShowWindow(killerWindow, false);
    // Zero means that no join banner is running. Resetting it at the end keeps the next arrival
    // from stopping a routine that has already finished.
    joinBanner = 0;
}

// Builds one player's object and returns its network player, or null when nothing was made. The
// steps depend on each other: the network player comes first, then the added templates and
// components, then the stats, and then the view with its id.
hx_MPNetworkPlayer* hx_MPPlayerSpawner::InstantiatePlayerTemplate(const Ref<RoomPlayer>& player,
                                                                  const ValueMap& stats) {
    if (!player) return nullptr;
    RoomClient* client = RoomClient::Current();
    if (client == nullptr) return nullptr;
    const int actor = player->ActorNumber();
    // A player made from a state and then by its delayed spawn call would be two objects under one view id.
    if (client->FindView(PlayerViewId(actor))) {
        Debug::Log("hx_MPPlayerSpawner: player " + std::to_string(actor) + " has its object already.");
        return nullptr;
    }
    const std::shared_ptr<const hx_MPPlayerType> type = GetPlayerTypeFromHashtable(stats);
    if (!type) return nullptr;
    const Vector3 position = hx_MPPlayerStats::GetFromHashtable(stats, "Position").GetOr(Vector3(0.0f));
    const Quaternion rotation =
        hx_MPPlayerStats::GetFromHashtable(stats, "Rotation").GetOr(IdentityRotation());
    hx_MPPlayerSpawner* spawner = Instance();
    // The actor number alone decides the side: it selects the template, the network player class
    // and the lists of additions below.
    const bool own = actor == client->LocalActor();
    Ref<GameObject> made;
    if (own) {
        if (!type->LocalTemplate) {
            Debug::LogError("Error () Player type '" + type->Name + "' has no local template to assign.");
            return nullptr;
        }
        made = type->LocalTemplate.Instantiate(position, rotation);
    } else {
        if (!type->RemoteTemplate) {
            Debug::LogError("Error (hx_MPPlayerSpawner) Player type '" + type->Name +
                            "' has no remote template to assign.");
            return nullptr;
        }
        made = type->RemoteTemplate.Instantiate(position, rotation);
    }
    if (!made) return nullptr;
    hx_MPNetworkPlayer* networkPlayer = TakeNetworkPlayer(*made, own);
    if (networkPlayer == nullptr) {
        // An object without a network player could be neither registered nor synchronized, so the
        // fresh copy is destroyed instead of being left in the scene.
        made->OwnerWorld().Destroy(made.Get());
        return nullptr;
    }
    // A puppet starts with the spawn placement as its last master placement. Without this it would
    // keep the defaults, the zero position and identity rotation, until something else wrote them.
    if (!own) {
        networkPlayer->LastMasterPosition = position;
        networkPlayer->LastMasterRotation = rotation;
    }
    Transform& root = made->GetTransform();
    if (spawner != nullptr) {
        // Templates go in before components, so a component entry may name a transform that one of
        // the added templates brought along.
        spawner->AddTemplates(root, own ? spawner->m_AddTemplates.Local : spawner->m_AddTemplates.Remote);
        spawner->AddComponents(root, own ? spawner->m_AddComponents.Local : spawner->m_AddComponents.Remote);
    }
    // The stats registry is looked up after the additions, so one that they put on the player can
    // be found. A player without a registry is still made, but the stats are not applied to it.
    if (hx_MPPlayerStats* playerStats = networkPlayer->Stats()) playerStats->SetFromHashtable(stats);

    RoomView* view = networkPlayer->GetComponent<RoomView>();
    // A view that came with the template or the additions is reused, and one is added only when
    // there is none. The next line replaces its observed list, so whatever that view observed
    // before is dropped.
    if (view == nullptr) view = networkPlayer->GetGameObject().AddComponent<RoomView>();
    view->observedComponents = {Ref<Behaviour>(networkPlayer)};
    view->synchronization = ViewSynchronization::UNRELIABLE_ON_CHANGE;
    // The id is given last, when the view already has its observed component and its mode. From
    // here on, another attempt to make this actor is turned away at the check above.
    view->SetViewID(PlayerViewId(actor));

    if (hx_WeaponHandler* weapons = made->GetComponentInChildren<hx_WeaponHandler>(true))
        weapons->RefreshWeapons();
    // A fresh puppet stands still until its first frame of the owner's stream switches animation on again.
    if (auto* puppet = dynamic_cast<hx_MPRemotePlayer*>(networkPlayer)) puppet->SetAnimated(false);
    hx_MPNetworkPlayer::RefreshPlayers();
    return networkPlayer;
}

// Hangs extra objects below named children of the player. An entry without a template, or whose
// parent name is empty or not found, is skipped silently; there is no fallback to the root as in
// AddComponents.
void hx_MPPlayerSpawner::AddTemplates(Transform& root, const std::vector<AddedTemplate>& list) {
    for (const AddedTemplate& entry : list) {
        if (!entry.Template) continue;
        Transform* parent = FindBelow(root, entry.ParentName);
        if (parent == nullptr) continue;
        Ref<GameObject> made = entry.Template.Instantiate(parent, false);
        // Only the position is reset to the parent's origin; rotation and scale stay as the
        // instantiation left them.
        if (made) made->GetTransform().localPosition = Vector3(0.0f);
    }
}

void hx_MPPlayerSpawner::AddComponents(Transform& root, const std::vector<AddedComponent>& list) {
    for (const AddedComponent& entry : list) {
        if (entry.ComponentName.empty()) continue;
        // An empty or unknown transform name falls back to the player's root, so a misspelled name
        // puts the component there without a message.
        Transform* target = FindBelow(root, entry.TransformName);
        if (target == nullptr) target = &root;
        if (target->GetGameObject().AddComponent(entry.ComponentName) == nullptr) {
            Debug::LogError("Error (" + ToString() + ") '" + entry.ComponentName +
                            "' does not exist or is not of type Component and can not be added to a player.");
        }
    }
}

// Makes objects for the actors that a game state lists but that own no view here. The state also
// holds other entries: only integer keys are taken as actor numbers, and only a nested map as that
// actor's stats.
void hx_MPPlayerSpawner::InstantiateMissingPlayerTemplates(const ValueMap& gameState) {
    const RoomClient* client = RoomClient::Current();
    if (client == nullptr) return;
    // This list is taken once, so views made inside the loop are missing from it. The view id
    // check in InstantiatePlayerTemplate covers those.
    const std::vector<Ref<RoomView>> views = client->Views();
    for (const auto& [key, value] : gameState) {
        const int* actor = key.Int();
        if (actor == nullptr) continue;
        // Any view owned by the actor counts as presence, not only the one with the player's own
        // id.
        const bool present = std::any_of(views.begin(), views.end(), [&](const Ref<RoomView>& v) {
            return v && v->OwnerActor() == *actor;
        });
        if (present) continue;
        const ValueMap* stats = value.TryGet<ValueMap>();
        if (stats == nullptr) continue;
        const Ref<RoomPlayer> player = client->GetPlayer(*actor);
        // A state can still list an actor who is no longer in the room; no object is made for it.
        if (!player) continue;
        Debug::Log("Instantiation of missing player");
        InstantiatePlayerTemplate(player, *stats);
    }
}

hx_Placement hx_MPPlayerSpawner::GetRandomPlacement(const std::string& tag) {
    return PlacementFor(tag);
}

// Works on the master only and does nothing elsewhere. The transform may be any part of the
// player, since the lookup goes through its hierarchy root.
void hx_MPPlayerSpawner::TransmitPlayerRespawn(Transform& transform, const hx_Placement& placement) {
    const RoomClient* client = RoomClient::Current();
    if (client == nullptr || !client->IsMasterClient()) return;
    // Destroyed players are dropped from the registry first, so that the lookup does not meet one
    // of them.
    hx_MPNetworkPlayer::RefreshPlayers();
    hx_MPNetworkPlayer* player = hx_MPNetworkPlayer::Get(hx_Hierarchy::Root(transform));
    if (player == nullptr) return;
    RoomView* view = player->GetComponent<RoomView>();
    if (view == nullptr) return;
    // The call goes to all peers, the master included, so the master's own copy respawns through
    // the same handler as the copies elsewhere. Nothing is moved here directly.
    view->RPC(hx_MPPlayerCalls::RECEIVE_PLAYER_RESPAWN, RpcTarget::ALL, placement.position,
              placement.rotation);
}

// Picks the placement and leaves the sending to TransmitPlayerRespawn. The player's team name
// serves as the spawn point tag; a player on team 0, an unknown player or a match without a team
// manager leaves the tag empty.
void hx_MPPlayerSpawner::TransmitRespawn(Transform& transform) {
    const RoomClient* client = RoomClient::Current();
    if (client == nullptr || !client->IsMasterClient()) return;
    const hx_MPNetworkPlayer* player = hx_MPNetworkPlayer::Get(hx_Hierarchy::Root(transform));
    std::string tag;
    if (player != nullptr && hx_MPTeamManager::Exists() && player->TeamNumber > 0)
        tag = hx_MPTeamManager::GetTeamName(player->TeamNumber);
    hx_MPPlayerSpawner* spawner = Instance();
    // Without a spawner the placement is chosen by the same rule, so a respawn does not depend on
    // one being in the scene.
    TransmitPlayerRespawn(transform,
                          spawner != nullptr ? spawner->GetRandomPlacement(tag) : PlacementFor(tag));
}

// Searches the validated map and not the configured list, so a type that validation did not reach
// is reported as missing even though it is configured.
std::shared_ptr<const hx_MPPlayerType> hx_MPPlayerSpawner::GetPlayerTypeByName(const std::string& name) {
    const hx_MPPlayerSpawner* spawner = Instance();
    if (spawner == nullptr) return nullptr;
    auto found = spawner->m_AvailablePlayerTypes.find(name);
    if (found != spawner->m_AvailablePlayerTypes.end()) return found->second;
    // The name comes from a peer's spawn or state: its fault is the peer's, a warning.
    Debug::LogWarning("Warning (hx_MPPlayerSpawner) Failed to get player type '" + Clipped(name) +
                      "'. Make sure this object exists in your MPPlayerSpawner->PlayerTypes list.");
    return nullptr;
}

// Takes the first entry of the configured list, without regard to the outcome of validation. The
// entry itself may be null, so callers have to test the result.
std::shared_ptr<const hx_MPPlayerType> hx_MPPlayerSpawner::GetDefaultPlayerType() {
    const hx_MPPlayerSpawner* spawner = Instance();
    if (spawner == nullptr || spawner->AvailablePlayerTypes.empty()) return nullptr;
    return spawner->AvailablePlayerTypes.front();
}

// Answers from this spawner's own list without going through Instance(). An empty list and a null
// first entry both give an empty name.
std::string hx_MPPlayerSpawner::DefaultPlayerTypeName() const {
    const std::shared_ptr<const hx_MPPlayerType> type =
        AvailablePlayerTypes.empty() ? nullptr : AvailablePlayerTypes.front();
    return type ? type->Name : std::string();
}

std::shared_ptr<const hx_MPPlayerType> hx_MPPlayerSpawner::GetPlayerTypeFromHashtable(const ValueMap& stats) {
    // A missing "Type" entry and an empty one end the same way, with a warning and null, and
    // InstantiatePlayerTemplate then makes nothing.
    const std::string name = hx_MPPlayerStats::GetFromHashtable(stats, "Type").GetOr(std::string());
    if (name.empty()) {
        Debug::LogWarning("Warning (hx_MPPlayerSpawner) Failed to extract playerTypeName.");
        return nullptr;
    }
    std::shared_ptr<const hx_MPPlayerType> type = GetPlayerTypeByName(name);
    if (!type)
        Debug::LogWarning("Warning (hx_MPPlayerSpawner) Failed to get playerType.'" + Clipped(name) + "'.");
    return type;
}

void hx_MPPlayerSpawner::OnPlayerLeftRoom(const Ref<RoomPlayer>& player) {
    // With the record gone, the leaver no longer counts in PendingTeamSize and is not passed on to
    // later newcomers.
    if (player) pendingSpawns.erase(player->ActorNumber());
    hx_MPNetworkPlayer::RefreshPlayers();
}
