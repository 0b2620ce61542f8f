/*
 * Hands the captain its followers on waking; without a captain it warns and stops.
 */
#include "combat/squad_member_setter.h"

#include "platform/agents/squad_captain.h"
#include "platform/core/log.h"

void SquadMemberSetter::Awake() {
    if (!captain) {
        Debug::LogWarning("SquadMemberSetter: no captain; the squad is not formed.");
        return;
    }
    captain->SetSquad(squadMembers);
}
