#pragma once
// A player's stat registry: named getters and setters that pack the player into a stats table for the game
// state and apply a received one back. Every setter checks what a peer sent (type, finite numbers, a team
// the manager knows) and keeps the player's value when the sent one is refused.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

class hx_MPNetworkPlayer;

class hx_MPPlayerStats : public Behaviour {
public:
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;

    // In declaration order, which is the order of a stats table's reading.
    std::vector<std::pair<std::string, Getter>> Getters;
    std::vector<std::pair<std::string, Setter>> Setters;

    void Awake() override { InitStats(); }

    // Declares the stats; without a network player under the root it logs and declares nothing.
    virtual void InitStats();
    // The getter's value; nothing (and a log line) for an undeclared stat.
    Value Get(const std::string& stat);
    // Calls the setter; an undeclared stat is ignored.
    void Set(const std::string& stat, const Value& value);
    // Every declared stat, in one table kept until it is erased: two reads give the same table object.
    const ValueMap& All();
    // Null erases the kept table, so the next read builds a fresh one; otherwise every declared stat present
    // in `stats` is set.
    void All(const ValueMap* stats);
    // A received stats table, with the weapon handler held off while it applies.
    void SetFromHashtable(const ValueMap& stats);

    float Health() const;
    void SetHealth(float health);

    // Back to a fresh life: full health, no shots, the starting inventory, not dead.
    virtual void FullReset();
    // Every registered player's FullReset; the registry is cleaned 1 s later.
    static void FullResetAll();
    static void EraseStats();
    // The value under `stat`, or nothing.
    static Value GetFromHashtable(const ValueMap& table, const std::string& stat);

    hx_MPNetworkPlayer* Player() const;

protected:
    virtual const char* ComponentName() const { return "hx_MPPlayerStats"; }
    void Declare(std::string stat, Getter getter, Setter setter);
    // Logs a refused value of `stat` from a peer.
    void Refuse(const std::string& stat, const Value& value, const char* why) const;

private:
    static Routine RefreshLater();

    Ref<hx_MPNetworkPlayer> m_NPlayer;
    std::optional<ValueMap> m_Stats;
};
