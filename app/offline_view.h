#pragma once
// What the player of an offline level sees, as printed lines: the HUD's two team scores, XP and coins as
// their labels change, each enemy soldier falling (the kills) and the player's own deaths and returns,
// the coin pickups taken, the reward crates broken, the helicopter flight (getting in, the height and fuel
// each second in the air, getting out) and the finish screen with its message. It also keeps the totals
// and the last labels shown, for the run's verdict.
//   OfflineView view(print);
//   view.AfterFrame(inLevel);   // each frame, with the device current

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"

class AgentBase;
class BreakableCrateWithReward;
class GameObject;
class MoneyPickupORMA;
class MovingObj;
class VehicleScriptNEW;

class OfflineView {
public:
    using Printer = std::function<void(const std::string&)>;

    explicit OfflineView(Printer print);

    // Call after each frame of the device, with it current; `inLevel` says whether the level is the
    // scene: elsewhere what the view held went with the level, and counts as no kill nor pickup.
    void AfterFrame(bool inLevel);

    struct Totals {
        int kills = 0;
        int deaths = 0;
        int coinPickups = 0;
        int cratesBroken = 0;
        int targetsDown = 0;                  // sliding targets knocked down
        std::vector<std::string> targetsHit;  // the names of those knocked down at least once
        int flights = 0;                      // times the player got out of a helicopter after flying it
        float highestFlight = 0;              // metres above where the helicopter stood
        bool finished = false;                // the finish screen was shown
        std::string finishText;               // its message
        std::string xp;                       // the HUD's last XP label, as shown ("2300 XP")
        std::string coins;                    // the HUD's last coin label ("560 C")
        std::string ourScore;                 // the last team labels
        std::string enemyScore;
    };
    const Totals& Seen() const { return seen; }

private:
    void WatchLabels();
    void WatchAgents();
    void WatchPlayer();
    void WatchPickups();
    void WatchCrates();
    void WatchTargets();
    void WatchVehicles();
    void WatchFinish();

    Printer print;
    Totals seen;
    std::string lastScores;
    std::vector<Ref<AgentBase>> living;
    std::vector<Ref<MoneyPickupORMA>> lying;
    std::vector<Ref<BreakableCrateWithReward>> intact;
    std::vector<Ref<MovingObj>> standing;  // sliding targets up
    Ref<VehicleScriptNEW> flown;           // the vehicle the player is in
    float flightBase = 0.0f;               // its height when the player got in
    float nextFlightLine = 0.0f;           // game time of the next height line
    bool playerDead = false;
    Ref<GameObject> finishScreen;
    bool finishShown = false;
};
