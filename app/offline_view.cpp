/*
 * Turns the state of the running level into printed lines by comparing each frame with the one
 * before. AfterFrame runs the watchers in a fixed order; they look at the live objects or HUD
 * labels, print what changed and add to the totals in `seen`. The watchers of soldiers, pickups,
 * crates and targets share one pattern: first drop and count the tracked entries that ended, then
 * let TrackNew take in new ones. Outside a level the tracked state is dropped, while the totals
 * stay for the caller to read afterwards.
 */
#include "app/offline_view.h"

#include <algorithm>
#include <cstdio>

#include "combat/breakable_crate_with_reward.h"
#include "combat/helicopter_controller_new.h"
#include "combat/money_pickup_orma.h"
#include "combat/moving_obj.h"
#include "combat/vehicle_script_new.h"
#include "platform/agents/agent_base.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_damage_handler.h"
#include "shell/info_text_finished_screen.h"
#include "shell/score_manager.h"

namespace {

// An empty result means the label is missing, hidden or blank; callers treat all three as nothing
// to show.
std::string Shown(const Ref<Text>& label) {
    return label && label->GetGameObject().ActiveInHierarchy() ? label->text : std::string();
}

std::string Metres(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.1f m", value);
    return buffer;
}

// Adds the objects of type T now in the level to `tracked` when `fresh` says they count and are not there
// yet.
template <typename T, typename Fresh>
void TrackNew(std::vector<Ref<T>>& tracked, const std::vector<T*>& now, Fresh fresh) {
    for (T* item : now) {
        // Without this test an object that was just dropped but still exists, such as a taken
        // coin, would be tracked again and counted once more on the next frame.
        if (!fresh(*item)) continue;
        const Ref<T> ref(item);
        // An object must be listed once only, since each entry is counted when it ends.
        if (std::find(tracked.begin(), tracked.end(), ref) == tracked.end()) tracked.push_back(ref);
    }
}

}  // namespace

OfflineView::OfflineView(Printer printer) : print(std::move(printer)) {}

void OfflineView::AfterFrame(bool inLevel) {
    // The ScoreManager check also covers WatchLabels and WatchFinish, which dereference the
    // instance without testing it.
    if (!inLevel || !ScoreManager::InstanceSM) {
        // The lists are emptied here without going through the watchers, so unloading a level
        // prints and counts nothing.
        living.clear();
        lying.clear();
        intact.clear();
        standing.clear();
        flown = Ref<VehicleScriptNEW>();
        finishScreen = Ref<GameObject>();
        finishShown = false;
        playerDead = false;
        return;
    }
    // What happened first, then the labels it changed.
    WatchAgents();
    WatchPlayer();
    WatchPickups();
    WatchCrates();
    WatchTargets();
    WatchVehicles();
    WatchLabels();
    WatchFinish();
}

void OfflineView::WatchLabels() {
    const ScoreManager& scores = *ScoreManager::InstanceSM.Get();
    const std::string ours = Shown(scores.teamBlueText);
    const std::string enemy = Shown(scores.teamRedText);
    const std::string both = ours + "/" + enemy;
    // `lastScores` also records the hidden state, so a pair that disappears and returns unchanged
    // is printed again: "3/5", then "/", then "3/5" gives two lines. XP and coins compare with the
    // last text shown and stay quiet in that case.
    if (both != lastScores && !ours.empty() && !enemy.empty()) {
        print("team scores: ours " + ours + ", enemy " + enemy);
        seen.ourScore = ours;
        seen.enemyScore = enemy;
    }
    lastScores = both;
    const std::string xp = Shown(scores.scoreXPText);
    if (!xp.empty() && xp != seen.xp) print("XP: " + xp);
    // A hidden label does not overwrite the stored text, so the total keeps the last value the
    // player saw.
    if (!xp.empty()) seen.xp = xp;
    const std::string coins = Shown(scores.moneyText);
    if (!coins.empty() && coins != seen.coins) print("coins: " + coins);
    if (!coins.empty()) seen.coins = coins;
}

void OfflineView::WatchAgents() {
    // A soldier leaves the level the moment it dies (its body stays as an object of its own).
    for (auto it = living.begin(); it != living.end();) {
        // A reference whose object is gone counts as a kill, just like a soldier that reports
        // itself dead.
        if (*it && !(*it)->IsDead()) {
            ++it;
            continue;
        }
        ++seen.kills;
        print("an enemy soldier falls (kills " + std::to_string(seen.kills) + ")");
        // `erase` returns the next entry, so the loop advances the iterator itself only for
        // entries it keeps.
        it = living.erase(it);
    }
    std::vector<AgentBase*> now(AgentBase::All().begin(), AgentBase::All().end());
    TrackNew(living, now, [](const AgentBase& agent) { return !agent.IsDead(); });
}

void OfflineView::WatchPlayer() {
    const Ref<GameObject> player = GameObject::FindWithTag(MoneyPickupORMA::PLAYER_TAG);
    const hx_DamageHandler* health = player ? player->GetComponent<hx_DamageHandler>() : nullptr;
    // With no player or no damage handler, `playerDead` keeps its value, so a death is still
    // remembered when a player object appears again.
    if (health == nullptr) return;
    const bool dead = health->IsDead() || health->CurrentHealth <= 0.0f;
    if (dead && !playerDead) {
        ++seen.deaths;
        print("you die (deaths " + std::to_string(seen.deaths) + ")");
    } else if (!dead && playerDead) {
        // The cast drops the fraction: 87.9 is printed as 87.
        print("you are back, health " + std::to_string(static_cast<int>(health->CurrentHealth)));
    }
    playerDead = dead;
}

void OfflineView::WatchPickups() {
    for (auto it = lying.begin(); it != lying.end();) {
        if (*it && !(*it)->takenMoney) {
            ++it;
            continue;
        }
        // Only a pickup seen with `takenMoney` set is counted; one that has simply disappeared is
        // dropped silently.
        if (*it) {
            ++seen.coinPickups;
            print("coin pickup taken: +" + std::to_string((*it)->moneyToGive) + " C (pickups " +
                  std::to_string(seen.coinPickups) + ")");
        }
        it = lying.erase(it);
    }
    TrackNew(lying, World::Current().FindObjectsOfType<MoneyPickupORMA>(),
             [](const MoneyPickupORMA& coin) { return !coin.takenMoney; });
}

void OfflineView::WatchCrates() {
    for (auto it = intact.begin(); it != intact.end();) {
        // Unlike a pickup, a crate that no longer exists counts as broken, because only crates
        // with hit points left enter the list.
        if (*it && (*it)->hitpoints > 0.0f) {
            ++it;
            continue;
        }
        ++seen.cratesBroken;
        print("a reward crate breaks (crates " + std::to_string(seen.cratesBroken) + ")");
        it = intact.erase(it);
    }
    TrackNew(intact, World::Current().FindObjectsOfType<BreakableCrateWithReward>(),
             [](const BreakableCrateWithReward& crate) { return crate.hitpoints > 0.0f; });
}

void OfflineView::WatchTargets() {
    // A target without a damage handler counts as down, so it is never tracked.
    const auto down = [](const MovingObj& target) {
        const hx_DamageHandler* health = target.GetComponent<hx_DamageHandler>();
        return health == nullptr || health->IsDead() || !target.GetGameObject().ActiveInHierarchy();
    };
    for (auto it = standing.begin(); it != standing.end();) {
        if (*it && !down(**it)) {
            ++it;
            continue;
        }
        if (*it) {
            ++seen.targetsDown;
            const std::string name = (*it)->GetGameObject().GetName();
            // A target that stands up again is tracked anew, so two falls of the same one add 2 to
            // `targetsDown` but only one name here.
            if (std::find(seen.targetsHit.begin(), seen.targetsHit.end(), name) == seen.targetsHit.end())
                seen.targetsHit.push_back(name);
            print("a sliding target goes down: " + name + " (targets down " +
                  std::to_string(seen.targetsDown) + ")");
        }
        it = standing.erase(it);
    }
    TrackNew(standing, World::Current().FindObjectsOfType<MovingObj>(),
             [down](const MovingObj& target) { return !down(target); });
}

void OfflineView::WatchVehicles() {
    // While the ride lasts, this branch returns early and no other vehicle is looked for.
    if (flown && flown->inVehicle) {
        const GameObject* vehicle = flown->vehicle.Get();
        // The height is sampled together with the line, at most once per second of game time:
        // after a line at 10.0 the next comes at 11.0 or later.
        if (vehicle == nullptr || Time::time() < nextFlightLine) return;
        nextFlightLine = Time::time() + 1.0f;
        // Height is relative to where the ride began: a base of 12 and a current y of 20.5 give
        // 8.5 m.
        const float height = vehicle->GetTransform().Position().y - flightBase;
        seen.highestFlight = std::max(seen.highestFlight, height);
        const auto* heli = vehicle->GetComponent<HelicopterControllerNEW>();
        print("helicopter: " + Metres(height) + " up, fuel " +
              std::to_string(heli != nullptr ? static_cast<int>(heli->fuel) : 0));
        return;
    }
    // The vehicle still exists but is no longer occupied, which ends the flight. If it was
    // destroyed, `flown` tests false and no flight is counted.
    if (flown) {
        ++seen.flights;
        print("helicopter: you get out, " + Metres(seen.highestFlight) + " up at the highest");
        flown = Ref<VehicleScriptNEW>();
    }
    for (VehicleScriptNEW* vehicle : World::Current().FindObjectsOfType<VehicleScriptNEW>()) {
        // The flight is the helicopter's; a ride in the jeep is not printed.
        if (!vehicle->inVehicle || !vehicle->vehicle ||
            vehicle->vehicle->GetComponent<HelicopterControllerNEW>() == nullptr)
            continue;
        flown = Ref<VehicleScriptNEW>(vehicle);
        flightBase = vehicle->vehicle->GetTransform().Position().y;
        nextFlightLine = Time::time() + 1.0f;
        print("helicopter: you are in " + vehicle->vehicle->GetName());
        // One flight is followed at a time, so the first occupied helicopter found ends the
        // search.
        return;
    }
}

void OfflineView::WatchFinish() {
    const ScoreManager& scores = *ScoreManager::InstanceSM.Get();
    const bool shown = scores.gameFinishedScreen && scores.gameFinishedScreen->ActiveInHierarchy();
    // Acts only on the change from hidden to shown, so the message is read and printed once per
    // appearance.
    if (shown && !finishShown) {
        const auto* marker = scores.gameFinishedScreen->GetComponentInChildren<InfoTextFinishedScreen>(true);
        const Text* message = marker != nullptr ? marker->GetComponent<Text>() : nullptr;
        seen.finished = true;
        seen.finishText = message != nullptr ? message->text : "";
        print("finish screen: " + seen.finishText);
    }
    finishShown = shown;
}
