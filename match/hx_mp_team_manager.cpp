#include "match/hx_mp_team_manager.h"

#include "match/hx_mp_network_player.h"
#include "match/hx_mp_pending_spawns.h"
#include "platform/core/device_context.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_instance.h"
#include "platform/engine/world.h"

namespace {
DeviceInstance<hx_MPTeamManager> instance;

const hx_MPPendingSpawns* Spawner() {
    World* world = DeviceContext::CurrentWorld();
    return world != nullptr ? world->FindObjectOfType<hx_MPPendingSpawns>() : nullptr;
}

std::string DefaultTypeName() {
    const hx_MPPendingSpawns* spawner = Spawner();
    return spawner != nullptr ? spawner->DefaultPlayerTypeName() : std::string();
}
}  // namespace

hx_MPTeamManager* hx_MPTeamManager::Instance() {
    return instance.OrFound();
}

std::string hx_MPTeamManager::GetTeamName(int teamNumber) {
    const hx_MPTeamManager* manager = Instance();
    if (manager == nullptr || !IsValidTeamNumber(teamNumber)) return "";
    return manager->Teams[static_cast<size_t>(teamNumber)]->Name;
}

bool hx_MPTeamManager::IsValidTeamNumber(int teamNumber) {
    const hx_MPTeamManager* manager = Instance();
    return manager != nullptr && teamNumber >= 0 && static_cast<size_t>(teamNumber) < manager->Teams.size();
}

hx_MPTeam* hx_MPTeamManager::TeamAt(int teamNumber) const {
    if (teamNumber < 0 || static_cast<size_t>(teamNumber) >= Teams.size()) return nullptr;
    return Teams[static_cast<size_t>(teamNumber)].get();
}

hx_MPTeam& hx_MPTeamManager::AddTeam(std::string teamName, Color color, std::string playerType) {
    Teams.push_back(MakeTeam(hx_MPTeam(std::move(teamName), color, std::move(playerType))));
    return *Teams.back();
}

std::unique_ptr<hx_MPTeam> hx_MPTeamManager::MakeTeam(const hx_MPTeam& team) const {
    return std::make_unique<hx_MPTeam>(team);
}

void hx_MPTeamManager::RebuildTeams() {
    for (std::unique_ptr<hx_MPTeam>& team : Teams) team = MakeTeam(*team);
}

void hx_MPTeamManager::Awake() {
    // A second run would insert "NoTeam" again and shift every team number by one.
    if (started) return;
    started = true;
    const std::string defaultType = DefaultTypeName();
    Teams.insert(Teams.begin(), std::make_unique<hx_MPTeam>(NO_TEAM, Color{}, defaultType));
    for (std::unique_ptr<hx_MPTeam>& team : Teams) {
        // An empty slot is filled, not erased, since erasing would renumber the teams after it. It
        // must happen before PlayerType is read.
        if (!team) team = std::make_unique<hx_MPTeam>();
        if (team->PlayerType.empty()) team->PlayerType = defaultType;
    }
    // Comes last, so an override finds "NoTeam" in place, no null entries and the default types
    // filled in.
    RebuildTeams();
}

std::string hx_MPTeamManager::GetTeamPlayerType(int teamNumber) const {
    if (teamNumber < 1) return DefaultTypeName();
    if (static_cast<size_t>(teamNumber) >= Teams.size()) return "";
    return Teams[static_cast<size_t>(teamNumber)]->PlayerType;
}

int hx_MPTeamManager::GetSmallestTeam() const {
    const int count = static_cast<int>(Teams.size());
    if (count < 2) return 0;
    // Players told their team but not made yet count as members: newcomers a few seconds apart would
    // otherwise all see the same sizes and land on one team.
    const hx_MPPendingSpawns* spawner = Spawner();
    if (hx_MPNetworkPlayer::Players().empty() && (spawner == nullptr || !spawner->HasPendingSpawns()))
        return Random::Range(1, count);
    auto sizeOf = [&](int team) {
        return GetTeamSize(team) + (spawner ? spawner->PendingTeamSize(team) : 0);
    };
    int candidate = 1;
    int candidateSize = sizeOf(1);
    for (int team = 2; team < count; ++team) {
        const int size = sizeOf(team);
        if (size <= candidateSize) {
            candidate = team;
            candidateSize = size;
        }
    }
    return candidate;
}

int hx_MPTeamManager::GetTeamSize(int teamNumber) const {
    int size = 0;
    for (const hx_MPNetworkPlayer* player : hx_MPNetworkPlayer::Players()) {
        if (player->TeamNumber == teamNumber) ++size;
    }
    return size;
}
