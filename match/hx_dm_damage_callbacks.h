#pragma once
// The deathmatch damage relay: on the master client a hit that leaves a registered player at zero health or
// below, from a health above zero, scores the kill on the master (an enemy or a player of team 0: the
// killer's kills and score up, the victim's deaths up and score down; a team kill: the killer's score down;
// killing oneself: one's deaths up and score down), sends the changed stats to the others and the kill
// message to all. Every other hit goes to the relay. A hit without a killer player (the environment), of no
// damage, or on a player who was already down scores nothing.

#include "match/hx_mp_damage_callbacks.h"

class hx_MPNetworkPlayer;

class hx_DMDamageCallbacks : public WithMessages<hx_DMDamageCallbacks, hx_MPDamageCallbacks> {
public:
    void TransmitDamage(Ref<Transform> target, Ref<Transform> source, float damage) override;

    static MessageHandlers Handlers() { return {}; }

private:
    static void ScoreKill(hx_MPNetworkPlayer& target, hx_MPNetworkPlayer& source);
};
