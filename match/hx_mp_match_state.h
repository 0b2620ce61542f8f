#pragma once
// The match's device-wide state below every match object: its phase (stepped by the master client, taken by
// the others from the full state) and the lookups between view ids and objects. The game state, the players
// and the relays read it here; the master, which changes the phase, exposes it as its own.

#include "platform/engine/game_object.h"

struct hx_MPMatchState {
    enum class GamePhase { NotStarted = 0, Playing = 1, BetweenGames = 2, COUNT };
    static constexpr const char* GAME_PHASE_NAMES[] = {"NotStarted", "Playing", "BetweenGames"};
    static const char* GamePhaseName(GamePhase phase);

    static GamePhase Phase();
    // The one place the phase changes; it logs the change.
    static void SetPhase(GamePhase phase);
    // Back to NotStarted with a clock never set: a new room starts clean.
    static void ResetMatchStatics();

    // The view id on the object itself (not its children); 0 for none.
    static int GetViewIDOfTransform(const GameObject* sceneObject);
    // The object of the active view with that id; null for none.
    static GameObject* GetTransformOfViewID(int id);
    static void ClearViewCaches();
};
