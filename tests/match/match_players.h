#pragma once
// Stand-ins for the network players and the spawner, for the match tests: a player whose id, health,
// inventory and weapons a test sets and whose calls it records, and a spawner that places at fixed points.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "match/hx_mp_match_calls.h"
#include "match/hx_mp_network_player.h"
#include "match/hx_mp_player_spawner.h"
#include "platform/engine/message_table.h"

class FakePlayer : public WithMessages<FakePlayer, hx_MPNetworkPlayer> {
public:
    int id = 0;
    bool damageHandler = true;
    float health = 100.0f;
    float maxHealth = 100.0f;
    bool inventory = true;
    bool frameworkInventory = false;  // true: the framework's inventory below the root, through the item list
    hx_MPInventoryContents contents;
    std::map<std::string, int> given;  // what GiveItem was asked for, by item type
    bool resetInventory = false;
    int materialsRefreshed = 0;
    bool weaponHandler = true;
    int weapon = 0;
    bool weaponsEnabled = true;
    std::vector<bool> weaponsEnabledDuringSet;  // the handler's state at each TrySetWeapon
    std::vector<int> triedWeapons;
    bool deadStopped = false;

    // Test players stay with the level they were made in.
    FakePlayer() { DontDestroyOnLoad = false; }

    int ID() const override { return id; }
    void ForceSyncWeapon(RoomStream& /*stream*/) override {}
    void SyncUniform(RoomStream& /*stream*/) override {}
    void InitShooters() override {}
    // No event handler turns this player, so it takes a rotation at once.
    void SetRotation(const Quaternion& rotation) override { GetTransform().SetRotation(rotation); }
    bool HasDamageHandler() const override { return damageHandler; }
    float Health() const override { return damageHandler ? health : 0.0f; }
    float MaxHealth() const override { return maxHealth; }
    void SetHealth(float h) override {
        if (damageHandler) health = h;
    }
    bool ReadInventory(hx_MPInventoryContents& out) const override {
        if (frameworkInventory) return hx_MPNetworkPlayer::ReadInventory(out);
        if (!inventory) return false;
        out = contents;
        return true;
    }
    bool GiveItem(const std::string& itemName, int amount) override {
        if (frameworkInventory) return hx_MPNetworkPlayer::GiveItem(itemName, amount);
        given[itemName] = amount;
        return true;
    }
    void ResetInventory() override { resetInventory = true; }
    void RefreshMaterials() override { ++materialsRefreshed; }
    bool HasWeaponHandler() const override { return weaponHandler; }
    int CurrentWeapon() const override { return weapon; }
    bool WeaponHandlerEnabled() const override { return weaponsEnabled; }
    void SetWeaponHandlerEnabled(bool on) override { weaponsEnabled = on; }
    void TrySetWeapon(int w) override {
        triedWeapons.push_back(w);
        weaponsEnabledDuringSet.push_back(weaponsEnabled);
        weapon = w;
    }
    void StopDead() override { deadStopped = true; }
    // The master's respawn and weapon calls it gets: "Respawn", "StopSetWeapon".
    std::vector<std::string> calls;
    void StopSetWeapon() override { calls.push_back("StopSetWeapon"); }
    void ReceivePlayerRespawn(Vector3 position, Quaternion rotation, const MessageInfo& info) override {
        calls.push_back("Respawn");
        hx_MPNetworkPlayer::ReceivePlayerRespawn(position, rotation, info);
    }
};

// Hears the freeze and unfreeze calls that reach the match object's view, from any sender: "Freeze",
// "UnFreeze".
class PhaseCalls : public WithMessages<PhaseCalls, Behaviour> {
public:
    std::vector<std::string> heard;
    void Freeze() { heard.push_back("Freeze"); }
    void UnFreeze() { heard.push_back("UnFreeze"); }
    static MessageHandlers Handlers() {
        return {Handler(hx_MPMatchCalls::RECEIVE_FREEZE, &PhaseCalls::Freeze).From(RemoteSender::ANYONE),
                Handler(hx_MPMatchCalls::RECEIVE_UNFREEZE, &PhaseCalls::UnFreeze).From(RemoteSender::ANYONE)};
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), call));
    }
};

// The spawn information it hears: "<actor> <type> <team> from <sender>".
class FakeSpawner : public WithMessages<FakeSpawner, hx_MPPlayerSpawner> {
public:
    std::vector<std::string> spawnInfos;

    void ReceiveInitialSpawnInfo(int /*id*/, const Ref<RoomPlayer>& player, Vector3 /*position*/,
                                 Quaternion /*rotation*/, const std::string& type, int team,
                                 const MessageInfo& info) {
        spawnInfos.push_back(std::to_string(player ? player->ActorNumber() : 0) + " " + type + " " +
                             std::to_string(team) + " from " + std::to_string(info.senderActor));
    }
    static MessageHandlers Handlers() {
        return {Handler(hx_MPMatchCalls::RECEIVE_INITIAL_SPAWN_INFO, &FakeSpawner::ReceiveInitialSpawnInfo)
                    .From(RemoteSender::ANYONE)};
    }

    std::string defaultType = "Soldier";
    std::map<std::string, hx_Placement> placements;  // by tag; others get the origin
    std::vector<std::string> calls;                  // "Placement Red", ...
    std::vector<ValueMap> states;                    // states whose missing players were asked for

    std::string DefaultPlayerTypeName() const override { return defaultType; }
    hx_Placement GetRandomPlacement(const std::string& tag) override {
        calls.push_back("Placement " + tag);
        auto found = placements.find(tag);
        return found != placements.end() ? found->second : hx_Placement{};
    }
    void InstantiateMissingPlayerTemplates(const ValueMap& state) override { states.push_back(state); }
};
