/*
 * Hands the framework callbacks rather than values: each lambda reads its source when called, so
 * later changes to the settings are seen without installing again.
 */
#include "combat/framework_additions.h"

#include <memory>
#include <optional>

#include "combat/find_player_class.h"
#include "combat/game_agent_hooks.h"
#include "platform/agents/agent_base.h"
#include "platform/fps/hx_game_rules.h"
#include "platform/fps/hx_sound_gate.h"
#include "shell/game_manager.h"
#include "shell/game_store.h"
#include "shell/score_manager.h"

namespace FrameworkAdditions {

void Install() {
    hx_SoundGate::SetStoredSource([] { return GameStore::SoundOn(); });
    // With no game manager the sound flag reads as on; with no score manager the multiplayer flag
    // below reads as off.
    hx_SoundGate::SetManagerSource([] { return !GameManager::Instance || GameManager::Instance->soundOn; });
    hx_GameRules::SetMultiPlayerLevelSource(
        [] { return ScoreManager::InstanceSM && ScoreManager::InstanceSM->isMultiPlayer; });
    hx_GameRules::SetPlayerTypeReader([](const Transform& body) -> std::optional<bool> {
        const FindPlayerClass* marker = FindPlayerClass::Of(body);
        // No value keeps an unmarked body distinct from a REMOTE or AI one, which gives false.
        if (marker == nullptr) return std::nullopt;
        return marker->PlayerType() == FindPlayerClass::PlayerTypes::LOCAL;
    });
    AgentBase::SetHooksFactory([](AgentBase& /*agent*/) { return std::make_unique<GameAgentHooks>(); });
}

}  // namespace FrameworkAdditions
