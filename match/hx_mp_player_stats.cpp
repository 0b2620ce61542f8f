/*
 * Binds each stat name to a pair of closures over the network player found under the object's
 * root, then reads or writes the player through those pairs. InitStats must have found a player
 * before a table means anything: until then both lists are empty, so reads give an empty table and
 * writes change nothing. Outgoing state goes through All(), which refills one kept table; incoming
 * state goes through SetFromHashtable or All(stats), where each setter checks its own value, so
 * one refused stat does not stop the others. The static functions walk the network player registry
 * to reset players or drop their kept tables.
 */
#include "match/hx_mp_player_stats.h"

#include <cmath>

#include "match/hx_mp_network_player.h"
#include "match/hx_mp_team_manager.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace {
constexpr float REFRESH_DELAY = 1.0f;  // seconds between a full reset and the registry's clean-up

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// Climbs parent links to the topmost transform, so the search in InitStats covers the whole player
// hierarchy wherever this component sits in it.
GameObject& RootOf(const GameObject& object) {
    Transform* root = &object.GetTransform();
    while (root->Parent() != nullptr) root = root->Parent();
    return root->GetGameObject();
}

// The inventory summary: items, then unit banks, then the non-empty internal banks; a name already listed
// keeps its first count.
ValueMap Summarise(const hx_MPInventoryContents& contents) {
    // emplace never overwrites, so the order of the loops decides: an item "Rifle" with count 1
    // and a unit bank "Rifle" with count 30 give 1. Zero counts of items and unit banks stay in;
    // only internal banks drop them.
    ValueMap items;
    for (const hx_MPInventoryContents::Entry& e : contents.items) items.emplace(e.name, Value(e.count));
    for (const hx_MPInventoryContents::Entry& e : contents.unitBanks) items.emplace(e.name, Value(e.count));
    for (const hx_MPInventoryContents::Entry& e : contents.internalBanks) {
        if (e.count != 0) items.emplace(e.name, Value(e.count));
    }
    return items;
}
}  // namespace

// m_Stats here is the network player's own member, unrelated to the kept table of the same name in
// hx_MPPlayerStats.
hx_MPPlayerStats* hx_MPNetworkPlayer::Stats() const {
    return Find(m_Stats);
}

hx_MPNetworkPlayer* hx_MPPlayerStats::Player() const {
    return m_NPlayer.Get();
}

void hx_MPPlayerStats::Declare(std::string stat, Getter getter, Setter setter) {
    // The getter takes a copy of the name because the setter's entry below moves it away; swapping
    // the two lines would register the getter under a moved-from name.
    Getters.emplace_back(stat, std::move(getter));
    Setters.emplace_back(std::move(stat), std::move(setter));
}

void hx_MPPlayerStats::Refuse(const std::string& stat, const Value& value, const char* why) const {
    Debug::LogWarning(std::string("Warning (") + ComponentName() + ") refused the stat '" + Clipped(stat) +
                      "' = " + Clipped(value.ToString()) + ": expected " + why + ".");
}

void hx_MPPlayerStats::InitStats() {
    m_NPlayer =
        Ref<hx_MPNetworkPlayer>(RootOf(GetGameObject()).GetComponentInChildren<hx_MPNetworkPlayer>(true));
    hx_MPNetworkPlayer* player = m_NPlayer.Get();
    if (player == nullptr) {
        Debug::LogError(std::string("Error (") + ComponentName() +
                        ") Found no hx_MPNetworkPlayer! Aborting ...");
        return;
    }
    // Clearing first lets InitStats run again without doubling entries; lookups stop at the first
    // match, so stale closures would otherwise win.
    Getters.clear();
    Setters.clear();
    // Most closures hold the raw player pointer and may only be called while that player lives.
    // Running InitStats again binds them to the player found then.
    Declare(
        "Type", [player] { return Value(player->PlayerTypeName); },
        [this, player](const Value& v) {
            const std::string* typeName = v.TryGet<std::string>();
            if (typeName == nullptr || typeName->empty()) return Refuse("Type", v, "a player type name");
            player->PlayerTypeName = *typeName;
        });
    Declare(
        "Team", [player] { return Value(player->TeamNumber); },
        [this, player](const Value& v) {
            const int* team = v.TryGet<int>();
            if (team == nullptr) return Refuse("Team", v, "an int");
            // A peer's number indexes the team list later: a number the manager does not hold is refused.
            if (hx_MPTeamManager::Exists() ? !hx_MPTeamManager::IsValidTeamNumber(*team) : *team != 0)
                return Refuse("Team", v, "a team number of the team manager");
            player->TeamNumber = *team;
        });
    Declare(
        "Health", [this] { return Value(Health()); },
        [this](const Value& v) {
            const float* health = v.TryGet<float>();
            if (health == nullptr || !std::isfinite(*health)) return Refuse("Health", v, "a finite float");
            SetHealth(*health);
        });
    // With 7 shots held, a received 5 leaves 7, a 9 gives 9, and 0 or −3 gives 0.
    Declare(
        "Shots", [player] { return Value(player->Shots); },
        [this, player](const Value& v) {
            const int* shots = v.TryGet<int>();
            if (shots == nullptr) return Refuse("Shots", v, "an int");
            // The counter seeds the spread on every peer: it never goes back, except to 0 at a reset.
            player->Shots = *shots <= 0 ? 0 : std::max(player->Shots, *shots);
        });
    Declare(
        "Position", [player] { return Value(player->Position()); },
        [this, player](const Value& v) {
            const Vector3* p = v.TryGet<Vector3>();
            if (p == nullptr || !Finite(*p)) return Refuse("Position", v, "a finite 3-vector");
            // The last master position is set along with the player's own, so both agree after a
            // received state.
            player->LastMasterPosition = *p;
            player->SetPosition(*p);
        });
    Declare(
        "Rotation", [player] { return Value(player->Rotation()); },
        [this, player](const Value& v) {
            const Quaternion* q = v.TryGet<Quaternion>();
            if (q == nullptr || !Finite(*q)) return Refuse("Rotation", v, "a finite quaternion");
            player->LastMasterRotation = *q;
            player->SetRotation(*q);
        });
    Declare(
        "Items",
        [player] {
            hx_MPInventoryContents contents;
            // An inventory that cannot be read is sent as an empty table, which the setter applies
            // as no items given.
            return Value(player->ReadInventory(contents) ? Summarise(contents) : ValueMap{});
        },
        [this, player](const Value& v) {
            const ValueMap* items = v.TryGet<ValueMap>();
            // A value that is not a table is dropped without a log line, unlike in the other
            // setters.
            if (items == nullptr) return;
            for (const auto& [key, amount] : *items) {
                const std::string* itemName = key.String();
                const int* count = amount.TryGet<int>();
                if (itemName == nullptr || count == nullptr || *count < 0) {
                    Refuse("Items", amount, "an item type name with a count of 0 or more");
                    // Only the bad entry is skipped; entries before and after it are still given.
                    continue;
                }
                player->GiveItem(*itemName, *count);
            }
            // Runs once after the whole table, even when it was empty or entries were refused.
            player->RefreshMaterials();
        });
    Declare(
        "Weapon", [player] { return Value(player->HasWeaponHandler() ? player->CurrentWeapon() : 0); },
        [this, player](const Value& v) {
            const int* weapon = v.TryGet<int>();
            if (weapon == nullptr || *weapon < 0) return Refuse("Weapon", v, "a weapon index of 0 or more");
            player->TrySetWeapon(*weapon);
        });
}

Value hx_MPPlayerStats::Get(const std::string& stat) {
    for (const auto& [declared, getter] : Getters) {
        if (declared == stat) return getter();
    }
    Debug::LogError(std::string("Error (") + ComponentName() + ") The stat '" + Clipped(stat) +
                    "' has not been declared by the player stats script.");
    return Value();
}

void hx_MPPlayerStats::Set(const std::string& stat, const Value& value) {
    for (const auto& [declared, setter] : Setters) {
        if (declared == stat) return setter(value);
    }
}

const ValueMap& hx_MPPlayerStats::All() {
    if (!m_Stats) m_Stats.emplace();
    // Refilling the same table means a caller that keeps the reference sees its contents change at
    // the next read.
    m_Stats->clear();
    for (const auto& [declared, getter] : Getters) m_Stats->insert_or_assign(declared, getter());
    return *m_Stats;
}

void hx_MPPlayerStats::All(const ValueMap* stats) {
    if (stats == nullptr) {
        // Destroys the kept table, so a reference returned by an earlier All() must not be used
        // after this.
        m_Stats.reset();
        return;
    }
    for (const auto& [declared, setter] : Setters) {
        auto found = stats->find(declared);
        // An empty value counts as absent here, while SetFromHashtable hands it to the setter.
        // This loop follows declaration order, SetFromHashtable the table's own.
        if (found != stats->end() && !found->second.IsNone()) setter(found->second);
    }
}

void hx_MPPlayerStats::SetFromHashtable(const ValueMap& stats) {
    if (stats.empty()) return;
    hx_MPNetworkPlayer* player = Player();
    const bool hasWeapons = player != nullptr && player->HasWeaponHandler();
    // The earlier state is remembered so that a handler that was already off stays off afterwards.
    const bool wasEnabled = hasWeapons && player->WeaponHandlerEnabled();
    if (hasWeapons) player->SetWeaponHandlerEnabled(false);
    for (const auto& [key, value] : stats) {
        if (const std::string* stat = key.String()) Set(*stat, value);
    }
    if (hasWeapons) player->SetWeaponHandlerEnabled(wasEnabled);
}

float hx_MPPlayerStats::Health() const {
    const hx_MPNetworkPlayer* player = Player();
    // 0 also stands for "no player" or "no damage handler", so it does not prove that the player
    // is dead.
    return player != nullptr && player->HasDamageHandler() ? player->Health() : 0.0f;
}

void hx_MPPlayerStats::SetHealth(float health) {
    hx_MPNetworkPlayer* player = Player();
    if (player != nullptr && player->HasDamageHandler()) player->SetHealth(health);
}

void hx_MPPlayerStats::FullReset() {
    hx_MPNetworkPlayer* player = Player();
    if (player == nullptr) return;
    if (player->HasDamageHandler()) SetHealth(player->MaxHealth());
    // Written directly, without the setter's rule against lowering the counter.
    player->Shots = 0;
    player->ResetInventory();
    player->StopDead();
}

void hx_MPPlayerStats::FullResetAll() {
    hx_MPPlayerStats* host = nullptr;
    for (hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
        if (hx_MPPlayerStats* stats = player->Stats()) {
            stats->FullReset();
            // The last active and enabled stats object in the registry becomes the host; inactive
            // ones are still reset.
            if (stats->IsActiveAndEnabled()) host = stats;
        }
    }
    // The clean-up waits on a routine of a live stats object; with none there is nothing to clean.
    if (host != nullptr) host->StartCoroutine(RefreshLater());
}

Routine hx_MPPlayerStats::RefreshLater() {
    co_await Wait(REFRESH_DELAY);
    hx_MPNetworkPlayer::RefreshPlayers();
}

void hx_MPPlayerStats::EraseStats() {
    for (hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
        if (hx_MPPlayerStats* stats = player->Stats()) stats->All(nullptr);
    }
}

Value hx_MPPlayerStats::GetFromHashtable(const ValueMap& table, const std::string& stat) {
    auto found = table.find(stat);
    // A missing key and a stored empty value look the same to the caller.
    return found != table.end() ? found->second : Value();
}
