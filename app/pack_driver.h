#pragma once
// Plays the weapon pack's level through its touch rig, task by task, and prints what the player sees. A
// task is a label, what it presses or steers each frame and when it is done (or gives up); a watch reads
// one thing the player sees after every frame and prints its changes. The weapons' steps (aim and fire,
// reload, cycle, throw) are tasks like the others, pressing the rig's buttons; their effects show through
// the watches of the drawn weapon, its shots and what they hit, reloads, grenades, the HUD labels and the
// targets. After the practice yard it walks the corridor into the rooms, fights their enemies with every
// weapon in turn, shoots the light, opens the door and throws grenades at the crates; the watches print the
// enemies noticing, chasing, attacking, hurt and dying, the crates and the light breaking and the door
// moving, and the totals end with a line per weapon.

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/math_types.h"
#include "platform/core/object.h"

class Device;
class GameObject;
class InputRig;
class playercontroller;

class PackDriver {
public:
    PackDriver(Device& device, std::ostream& out, uint32_t seed);
    PackDriver(const PackDriver&) = delete;
    PackDriver& operator=(const PackDriver&) = delete;

    // Call after every frame of the device: runs the watches, then the current task, which sets the rig's
    // buttons and axes for the next frame.
    void AfterFrame();
    // Prints the run's totals and a line per weapon; returns the exit code: 1, with a line per failure,
    // when a weapon of the rig was never fired or no enemy died.
    int AtEnd();

    // One step of the script.
    struct Task {
        std::string label;
        // Presses and steers for the next frame; true once the task is done.
        std::function<bool(PackDriver&)> step;
        double timeout = 10.0;  // seconds before the driver gives up on it and moves on
    };
    // Something the player sees, printed when it changes.
    struct Watch {
        std::function<void(PackDriver&)> check;
    };

    // The script's tools, for the tasks.
    InputRig* Input();
    playercontroller* Player();
    double Now() const;
    double TaskTime() const { return Now() - taskStarted; }
    double TaskStarted() const { return taskStarted; }
    // Turns the rig towards `point` and walks there; true once within `near` metres (on the ground plane).
    bool WalkTo(const Vector3& point, float near = 0.6f);
    // Turns towards `point` without walking; true once facing it within a few degrees.
    bool Face(const Vector3& point);
    // Turns and pitches the view onto `point`; true once the crosshair is on it within a few degrees.
    bool Aim(const Vector3& point);
    float FrameTime() const;
    void Release();  // lets go of every button and axis the driver uses
    // A line of the run's output, stamped with the time.
    std::ostream& Say();
    std::mt19937& Rng() { return rng; }

    // What the watches count, for the totals.
    struct Totals {
        int pickups = 0;
        int climbs = 0;
        int explosions = 0;
        int targetHits = 0;
        int hurts = 0;
        int weaponChanges = 0;
        int shots = 0;
        int hits = 0;  // marks the shots' rays left
        int reloads = 0;
        int grenades = 0;  // thrown
        int enemiesKilled = 0;
        int cratesBroken = 0;
    };
    // A weapon's part of the totals: its shots, the marks they left, the enemies hurt and those that died
    // while it was drawn (a death in a blast goes to the explosions). Its hits are the marks, or, for a
    // weapon whose shots leave none (launchers, blades, flames), the enemies hurt.
    struct WeaponTally {
        int shots = 0;
        int hits = 0;
        int enemyHits = 0;
        int kills = 0;
    };
    WeaponTally& TallyOf(const std::string& weapon) { return tallies[weapon]; }
    Totals& Count() { return totals; }

private:
    void BuildScript();
    void BuildRoomScript();
    void BuildWatches();
    void BuildRoomWatches();
    void StartTask(size_t index);

    Device& device;
    std::ostream& out;
    std::mt19937 rng;
    std::vector<Task> script;
    std::vector<Watch> watches;
    size_t next = 0;  // the current task
    double taskStarted = 0.0;
    bool begun = false;
    Totals totals;
    std::map<std::string, WeaponTally> tallies;
    double lastExplosion = -1e9;  // when the last explosion went off
    int explosionKills = 0;
};
