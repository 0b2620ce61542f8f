#pragma once
// A player of an offline level, working the touch rig as a player's thumbs would (app/thumb_steering.h).
// Each frame it looks at what its device shows. The fight: the nearest living enemy soldier it can see
// gets the view and, once the aim is on its chest, the trigger held. Its errands say where it walks, first
// that has something to do:
//   - once its team has 3, the helicopter: walk up to its side, face it and tap "Interact" (the use ray
//     gets the player in), climb on the collective, let it hover and fly ahead a little on the stick, come
//     down and tap "Interact" again to get out;
//   - once its team has 10 (or in a level without soldiers), the reward crates, nearest first: walk up to
//     one, fighting on the way, and close by take the view off the fight to shoot the crate until it breaks;
//   - a coin pickup lying near (nearer while fighting), by walking onto it;
//   - in the shooting range, the sliding targets, the nearest standing one first.
// Without an errand it walks at a soldier too far to shoot at, stands to shoot at one near, or else walks
// towards the nearest soldier, or to a random point when that gets nowhere.
// A dead player lets go of everything; once the finish screen is up it lets go and drives no more.
// Every choice comes from its own seeded draws and what the device shows, so a run repeats exactly.
//   OfflineDriver driver(seed);
//   driver.Drive();   // each frame, with the device current

#include <cstdint>
#include <string>
#include <vector>

#include "app/thumb_steering.h"
#include "platform/core/math_types.h"
#include "platform/core/object.h"

class AgentBase;
class BreakableCrateWithReward;
class GameObject;
class InputRig;
class Transform;
class VehicleScriptNEW;

class OfflineDriver {
public:
    static constexpr float SIGHT_RANGE = 45.0f;      // metres
    static constexpr float SHOOT_RANGE = 18.0f;      // it walks at a soldier further than this
    static constexpr float AIM_TOLERANCE = 3.0f;     // degrees off the chest at which it still fires
    static constexpr int REACTION_FRAMES = 6;        // frames between two looks for the nearest soldier
    static constexpr float CHEST_HEIGHT = 1.2f;      // where it aims, above a soldier's feet
    static constexpr float COIN_RANGE = 20.0f;       // coins further than this are left for later
    static constexpr float COIN_NEAR = 8.0f;         // a coin it steps onto while fighting
    static constexpr float CRATE_RANGE = 25.0f;      // crates it goes for
    static constexpr float CRATE_SHOOT_FROM = 6.0f;  // metres from a crate it shoots from
    static constexpr float GOAL_REACHED = 1.0f;
    static constexpr float GOAL_SECONDS = 10.0f;        // longest walk towards one goal
    static constexpr float ROAM_HALF_WIDTH = 30.0f;     // random goals lie within this of where it stands
    static constexpr int HELICOPTER_AFTER_KILLS = 3;    // its team's score before it goes for the helicopter
    static constexpr int CRATES_AFTER_KILLS = 10;       // and before it goes for the crates
    static constexpr float HELICOPTER_GIVE_UP = 60.0f;  // seconds it tries to get in before it gives up
    static constexpr float BESIDE_HULL = 1.0f;          // metres out from the hull it stands to get in
    static constexpr float CLIMB_TO = 4.0f;             // metres above where the helicopter stood
    static constexpr float CLIMB_SECONDS = 30.0f;   // longest climb (the rotor takes some 14 s to lift it)
    static constexpr float CRUISE_SECONDS = 3.0f;   // hovering and flying ahead on the stick
    static constexpr float LAND_SECONDS = 8.0f;     // longest descent
    static constexpr float LANDED = 0.5f;           // metres above where it stood that count as down
    static constexpr float CRUISE_STICK = 0.3f;     // "HeliVertical1" while flying ahead
    static constexpr float GET_OUT_SECONDS = 2.0f;  // it taps "Interact" again after this

    enum class Flight { NotYet, WalkUp, GetIn, Climb, Cruise, Land, GetOut, Done, GaveUp };

    explicit OfflineDriver(uint32_t seed);

    // One frame of the player on the current device: looks at the level and sets the rig for the next
    // frame. Outside a level with the player and the rig it does nothing.
    void Drive();

    // Times it pressed the trigger.
    int TriggerPulls() const { return pulls; }

private:
    bool FindPlayer();
    void LetGo();
    void Fire(bool on);
    // Takes the nearest soldier in sight as the target, looking afresh every few frames; false without one.
    bool LookForTarget(const ThumbSteering::Pose& pose);
    // The errands: true when one has something to do now; it walks, and takes the view from the fight when
    // it needs it (to get in, to shoot a crate) or when there is no fight.
    bool TakeCoin(const ThumbSteering::Pose& pose, bool fighting);
    bool BreakCrate(const ThumbSteering::Pose& pose, bool fighting);
    bool TakeHelicopter(const ThumbSteering::Pose& pose, bool fighting);
    bool ShootTarget(const ThumbSteering::Pose& pose);
    // Whether the level's soldiers have scored the team enough to leave them for the crates, or it has none.
    bool CratesDue() const;
    // Turns the view onto `point`, firing once on it when `fire`; the fight leaves view and trigger be.
    // Returns how far off the point the view still is, in degrees.
    float Use(const ThumbSteering::Pose& pose, const Vector3& point, bool fire);
    void Fly();
    void Roam(const ThumbSteering::Pose& pose);
    AgentBase* NearestVisibleAgent(const Vector3& eye) const;
    void NextFlightStage(Flight next);

    ThumbSteering::Draws draws;
    ThumbSteering::GoalWalk walk;
    Ref<GameObject> player;
    Ref<Transform> eye;
    Ref<InputRig> rig;
    Ref<AgentBase> target;
    Ref<BreakableCrateWithReward> crate;               // the one it is breaking
    std::vector<Ref<BreakableCrateWithReward>> given;  // crates it gave up on
    float errandSince = 0.0f;                          // game time the crate or the helicopter was taken on
    Ref<VehicleScriptNEW> seat;                        // the helicopter's
    Flight flight = Flight::NotYet;
    float flightSince = 0.0f;  // game time the flight stage began
    float flightBase = 0.0f;   // the helicopter's height as the player got in
    int framesToLook = 0;
    int pulls = 0;
    bool firing = false;
    bool viewTaken = false;  // an errand turned the view this frame
    bool stopped = false;    // the level is finished
};
