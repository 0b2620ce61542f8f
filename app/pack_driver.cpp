#include "app/pack_driver.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <optional>

#include "combat/weaponpack/camerarotate.h"
#include "combat/weaponpack/creeper.h"
#include "combat/weaponpack/door1.h"
#include "combat/weaponpack/explosion_force.h"
#include "combat/weaponpack/pack_weapon_tuning.h"
#include "combat/weaponpack/playercontroller.h"
#include "combat/weaponpack/playerrotate.h"
#include "combat/weaponpack/practice_props.h"
#include "combat/weaponpack/trooper_npc.h"
#include "combat/weaponpack/weaponselector.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/device/device.h"
#include "platform/engine/animation.h"
#include "platform/engine/camera.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"
#include "platform/ui/widgets.h"
#include "scenes/pack_level.h"

namespace {

constexpr float TURN_PER_FRAME = 4.0f;  // degrees: about 240 a second
constexpr float FACING = 3.0f;          // degrees off the aim that count as facing it
constexpr float WALK_CONE = 35.0f;      // degrees off the way beyond which the rig turns on the spot
constexpr float CRATE_KNOCKED = 0.3f;   // metres a crate must move to be seen knocked
constexpr int SETTLE_FRAMES = 3;        // frames a drawn weapon takes to show its own magazine count
const char* const DRIVEN_BUTTONS[] = {"Jump",   "Fire1",        "Fire2",  "Aim",
                                      "Reload", "ThrowGrenade", "Crouch", "Action"};
const char* const DRIVEN_AXES[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "CycleWeapons", "Fire1"};

float Yaw(const Vector3& from, const Vector3& to) {
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

GameObject* Named(const char* name) {
    return GameObject::Find(name).Get();
}

// What the HUD label of that name shows; "?" when the level has no such label.
std::string LabelText(const char* name) {
    const GameObject* object = Named(name);
    const Text* label = object != nullptr ? object->GetComponent<Text>() : nullptr;
    return label != nullptr ? label->text : "?";
}

weaponselector* Selector() {
    GameObject* root = Named(pack_level::RIG);
    return root != nullptr ? root->GetComponent<weaponselector>() : nullptr;
}

// The one weapon shown in the holder; null while a change or a climb has them all put away (or, before the
// selector has sorted them, while several are shown).
GameObject* DrawnWeapon() {
    const GameObject* holder = Named(pack_level::WEAPON_HOLDER);
    if (holder == nullptr) return nullptr;
    GameObject* drawn = nullptr;
    for (const Transform* slot : holder->GetTransform().Children()) {
        if (!slot->GetGameObject().ActiveSelf()) continue;
        if (drawn != nullptr) return nullptr;
        drawn = &slot->GetGameObject();
    }
    return drawn;
}

// Whether the drawn weapon's part of that name is shown (its muzzle flash, its grenade arm).
bool PartShown(const char* part) {
    const GameObject* weapon = DrawnWeapon();
    const Transform* shown = weapon != nullptr ? weapon->GetTransform().Find(part) : nullptr;
    return shown != nullptr && shown->GetGameObject().ActiveSelf();
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// What a shot's mark sits on: the object it was left under, else the solid collider at its point.
std::string MarkedObject(const GameObject& mark) {
    if (const Transform* parent = mark.GetTransform().Parent()) {
        const GameObject& on = parent->GetGameObject();
        return on.GetName() + " (" + on.Tag() + ")";
    }
    for (const Collider* collider : Physics::OverlapSphere(mark.GetTransform().Position(), 0.05f,
                                                           pack_level::SOLID_LAYERS, QueryTriggers::Ignore)) {
        const GameObject& on = collider->GetGameObject();
        return on.GetName() + " (" + on.Tag() + ")";
    }
    return "nothing";
}

// The objects of the world named from the template, not seen before; `known` keeps those seen.
std::vector<GameObject*> NewCopies(World& world, const char* prefix, std::vector<Ref<GameObject>>& known) {
    std::erase_if(known, [](const Ref<GameObject>& o) { return !o; });
    std::vector<GameObject*> found;
    for (const auto& object : world.Objects()) {
        if (!object || object->IsDestroying() || !StartsWith(object->GetName(), prefix)) continue;
        const Ref<GameObject> ref(object.get());
        if (std::find(known.begin(), known.end(), ref) != known.end()) continue;
        known.push_back(ref);
        found.push_back(object.get());
    }
    return found;
}

// A task that holds its buttons for `seconds`, then releases them.
PackDriver::Task Hold(std::string label, std::vector<const char*> buttons, double seconds) {
    return {std::move(label),
            [buttons, seconds](PackDriver& d) {
                for (const char* b : buttons) {
                    if (d.TaskTime() < seconds) {
                        d.Input()->PressButton(b);
                    } else {
                        d.Input()->ReleaseButton(b);
                    }
                }
                return d.TaskTime() >= seconds;
            },
            seconds + 1.0};
}

// One step of the cycling axis, then a wait for the next weapon to be drawn and readied.
PackDriver::Task CycleWeapons() {
    return {"cycle weapons",
            [](PackDriver& d) {
                d.Input()->SetAxis("CycleWeapons", d.TaskTime() < 0.05 ? 1.0f : 0.0f);
                return d.TaskTime() > 1.5;
            },
            2.5};
}

// Holds the buttons for `seconds` with the crosshair kept on `point`.
PackDriver::Task HoldAimed(std::string label, std::vector<const char*> buttons, double seconds,
                           Vector3 point) {
    PackDriver::Task held = Hold(std::move(label), std::move(buttons), seconds);
    held.step = [press = held.step, point](PackDriver& d) {
        const bool done = press(d);
        d.Aim(point);
        return done;
    };
    return held;
}

PackDriver::Task Walk(std::string label, Vector3 point) {
    return {std::move(label), [point](PackDriver& d) { return d.WalkTo(point); }, 12.0};
}

// Throws a grenade, the view on `at` when given: the button is held until the arm comes up, since no throw
// starts while a clip of the weapon plays.
PackDriver::Task Throw(std::string label, std::optional<Vector3> at) {
    return {std::move(label),
            [at](PackDriver& d) {
                const bool aimed = !at || d.Aim(*at);
                const bool up = PartShown("grenadethrower");
                if (up || !aimed) {
                    d.Input()->ReleaseButton("ThrowGrenade");
                } else {
                    d.Input()->PressButton("ThrowGrenade");
                }
                return up;
            },
            4.0};
}

void Press(InputRig& input, const char* button, bool down) {
    if (down) {
        input.PressButton(button);
    } else {
        input.ReleaseButton(button);
    }
}

// What a weapon needs to fire beyond Fire1 (pressed both as the button and as the axis, which the machine
// gun's dry click reads): the aim held with it (the shield's "Aim" raises the shield, the knife's changes
// its grip, the melee weapons have no aim), how long the aim is held first (the minigun's barrels spin up
// under it, the bow draws under it), and whether Fire1 goes down in separate presses (the remote bomb: one
// press places it, the next sets it off).
struct FiringNeeds {
    const char* weapon = "";
    bool aim = true;
    double spinUp = 0.0;
    bool presses = false;
};
constexpr FiringNeeds SPECIAL_NEEDS[] = {
    {"shield", false},       {"minigun", true, 1.2}, {"bow", true, 1.0},    {"remoter", false, 0.0, true},
    {"knife", false},        {"baseballbat", false}, {"flashlight", false}, {"chainsaw", false},
    {"flamethrower", false}, {"molotov", false},
};
constexpr double PRESS_CYCLE = 1.2;  // seconds from one separate press to the next, half of it held

FiringNeeds NeedsOf(const GameObject* weapon) {
    for (const FiringNeeds& needs : SPECIAL_NEEDS) {
        if (weapon != nullptr && weapon->GetName() == needs.weapon) return needs;
    }
    return {};
}

// The shot clip of the weapon of that name (its row's), and whether `clip` is it or one of the swings the
// melee weapons pick from.
bool ShotClip(const std::string& weapon, const std::string& clip) {
    if (StartsWith(clip, "swing")) return true;
    for (const pack_level::WeaponSlot& slot : pack_level::WeaponSlots()) {
        if (slot.row->name == weapon) return clip == slot.row->fireAnim.name;
    }
    return false;
}

// The runs of shot clips the weapon's animation started since `seen` (then brought up to date).
int NewShotClips(const GameObject& weapon, size_t& seen) {
    const auto* clips = weapon.GetComponent<Animation>();
    if (clips == nullptr) return 0;
    const std::vector<AnimationRun>& runs = clips->Runs();
    int started = 0;
    for (size_t i = std::min(seen, runs.size()); i < runs.size(); ++i) {
        // A clip started again over itself (the chainsaw's, every frame it saws) is the same shot.
        const bool again = i > 0 && runs[i - 1].clip == runs[i].clip && !runs[i - 1].completed;
        started += ShotClip(weapon.GetName(), runs[i].clip) && !again ? 1 : 0;
    }
    seen = runs.size();
    return started;
}

// The level's enemies still standing, in name order.
std::vector<GameObject*> Enemies(World& world) {
    std::vector<GameObject*> found;
    for (const creeper* c : world.FindObjectsOfType<creeper>()) found.push_back(&c->GetGameObject());
    for (const TrooperNPC* t : world.FindObjectsOfType<TrooperNPC>()) found.push_back(&t->GetGameObject());
    std::sort(found.begin(), found.end(),
              [](const GameObject* a, const GameObject* b) { return a->GetName() < b->GetName(); });
    return found;
}

Vector3 ChestOf(const GameObject& enemy) {
    return enemy.GetTransform().Position() + Vector3(0.0f, 1.0f, 0.0f);
}

constexpr float FIGHT_RANGE = 25.0f;  // metres: enemies further off are left alone

// The nearest enemy the eye sees within range; null when none.
const GameObject* VisibleEnemy(World& world) {
    const Camera* eye = Camera::Main();
    if (eye == nullptr) return nullptr;
    const Vector3 from = eye->GetTransform().Position();
    const GameObject* best = nullptr;
    float nearest = FIGHT_RANGE;
    for (const GameObject* enemy : Enemies(world)) {
        const Vector3 way = ChestOf(*enemy) - from;
        const float distance = glm::length(way);
        RaycastHit hit;
        if (distance >= nearest ||
            !Physics::Raycast(from, way, hit, distance + 0.5f, pack_level::SOLID_LAYERS) ||
            hit.collider == nullptr || &hit.collider->GetGameObject() != enemy)
            continue;
        best = enemy;
        nearest = distance;
    }
    return best;
}

// Fires the drawn weapon for `seconds` at the nearest enemy in sight, else at `fallback`, as the weapon
// needs it fired.
PackDriver::Task Fight(double seconds, Vector3 fallback) {
    return {"fight with the drawn weapon",
            [seconds, fallback](PackDriver& d) {
                const FiringNeeds needs = NeedsOf(DrawnWeapon());
                const GameObject* enemy = VisibleEnemy(World::Current());
                d.Aim(enemy != nullptr ? ChestOf(*enemy) : fallback);
                const double t = d.TaskTime();
                const bool firing =
                    t >= needs.spinUp && t < needs.spinUp + seconds &&
                    (!needs.presses || std::fmod(t - needs.spinUp, PRESS_CYCLE) < PRESS_CYCLE / 2);
                Press(*d.Input(), "Aim", needs.aim && t < needs.spinUp + seconds);
                Press(*d.Input(), "Fire1", firing);
                d.Input()->SetAxis("Fire1", firing ? 1.0f : 0.0f);
                return t >= needs.spinUp + seconds;
            },
            seconds + 4.0};
}

// Reloads the drawn weapon when it takes one: Reload held until the selector locks switching (a reload
// under way, which may wait for a shot clip), then the wait until it unlocks, however long the reload.
PackDriver::Task Reload() {
    return {"reload",
            [begun = false, task = -1.0](PackDriver& d) mutable {
                if (task != d.TaskStarted()) {
                    task = d.TaskStarted();
                    begun = false;
                }
                const weaponselector* selector = Selector();
                if (selector == nullptr) return true;
                begun = begun || !selector->canswitch;
                Press(*d.Input(), "Reload", !begun);
                return begun ? selector->canswitch : d.TaskTime() > 1.0;  // a full magazine takes none
            },
            15.0};
}

// Keeps the crosshair on `point` and fires until `gone` (the object of that name no longer exists).
PackDriver::Task ShootAt(std::string label, Vector3 point, const char* gone) {
    return {std::move(label),
            [point, gone](PackDriver& d) {
                const bool there = Named(gone) != nullptr;
                Press(*d.Input(), "Aim", there && NeedsOf(DrawnWeapon()).aim);
                const bool fire = d.Aim(point) && there;
                Press(*d.Input(), "Fire1", fire);
                d.Input()->SetAxis("Fire1", fire ? 1.0f : 0.0f);
                return !there;
            },
            6.0};
}

// Uses the door once the player stands in its volume, pressing "Action" again if a press was missed, and
// waits for the leaf to arrive.
PackDriver::Task OpenDoor() {
    return {"open the door",
            [](PackDriver& d) {
                const std::vector<door1*> doors = World::Current().FindObjectsOfType<door1>();
                if (doors.empty() || !doors.front()->door) return true;
                const door1& door = *doors.front();
                Press(*d.Input(), "Action", !door.opendoor && std::fmod(d.TaskTime(), 0.4) < 0.2);
                const Vector3 open = door.startposition + door.moveposition;
                return door.opendoor && glm::length(door.door->localPosition - open) < 0.01f;
            },
            6.0};
}

}  // namespace

PackDriver::PackDriver(Device& runOn, std::ostream& output, uint32_t seed)
    : device(runOn), out(output), rng(seed) {
    BuildScript();
    BuildWatches();
}

double PackDriver::Now() const {
    return device.GetWorld().Clock().time;
}

std::ostream& PackDriver::Say() {
    return out << '[' << std::fixed << std::setprecision(2) << std::setw(7) << Now() << "] ";
}

InputRig* PackDriver::Input() {
    GameObject* rig = Named(pack_level::TOUCH_RIG);
    return rig != nullptr ? rig->GetComponent<InputRig>() : nullptr;
}

playercontroller* PackDriver::Player() {
    GameObject* root = Named(pack_level::RIG);
    return root != nullptr ? root->GetComponent<playercontroller>() : nullptr;
}

void PackDriver::Release() {
    InputRig* input = Input();
    if (input == nullptr) return;
    for (const char* b : DRIVEN_BUTTONS) input->ReleaseButton(b);
    for (const char* a : DRIVEN_AXES) input->SetAxis(a, 0.0f);
}

// Sets the mouse axis that turns a reader by up to `off` degrees next frame, at the reader's sensitivity
// (its aiming one while "Aim" is held) × smoothing; true when `off` is within FACING.
template <typename Reader>
bool TurnBy(InputRig& input, const char* axis, const Reader& reader, float off, float dt) {
    const float sensitivity = input.GetButton("Aim") ? reader.aimSens : reader.normalSens;
    const float turn = Mathf::Clamp(off, -TURN_PER_FRAME, TURN_PER_FRAME);
    input.SetAxis(axis, turn / (sensitivity * reader.smooth * dt));
    return std::abs(off) < FACING;
}

bool PackDriver::Face(const Vector3& point) {
    playercontroller* player = Player();
    InputRig* input = Input();
    const playerrotate* yaw = player != nullptr ? player->GetComponent<playerrotate>() : nullptr;
    if (yaw == nullptr || input == nullptr) return true;
    const Transform& self = player->GetTransform();
    const float off = Mathf::DeltaAngle(EulerAngles(self.Rotation()).y, Yaw(self.Position(), point));
    return TurnBy(*input, "Mouse X", *yaw, off, FrameTime());
}

bool PackDriver::Aim(const Vector3& point) {
    const bool facing = Face(point);
    const Camera* eye = Camera::Main();
    const camerarotate* pitch = eye != nullptr ? eye->GetComponent<camerarotate>() : nullptr;
    InputRig* input = Input();
    if (pitch == nullptr || input == nullptr) return facing;
    const Vector3 from = eye->GetTransform().Position();
    const float wanted = glm::degrees(std::atan2(point.y - from.y, Flat(from, point)));
    return TurnBy(*input, "Mouse Y", *pitch, wanted - pitch->rotationY, FrameTime()) && facing;
}

float PackDriver::FrameTime() const {
    return static_cast<float>(device.GetWorld().Clock().FrameInterval());
}

bool PackDriver::WalkTo(const Vector3& point, float near) {
    playercontroller* player = Player();
    InputRig* input = Input();
    if (player == nullptr || input == nullptr) return true;
    const Vector3 at = player->GetTransform().Position();
    if (Flat(at, point) < near) {
        input->SetAxis("Vertical", 0.0f);
        input->SetAxis("Mouse X", 0.0f);
        return true;
    }
    Face(point);
    const float off = Mathf::DeltaAngle(EulerAngles(player->GetTransform().Rotation()).y, Yaw(at, point));
    input->SetAxis("Vertical", std::abs(off) < WALK_CONE ? 1.0f : 0.0f);
    return false;
}

void PackDriver::BuildScript() {
    using namespace pack_level;
    const std::vector<PickupSpot>& pickups = PickupSpots();
    std::uniform_real_distribution<float> look(-40.0f, 40.0f);
    const float glance = look(rng);
    script.push_back({"look around",
                      [glance](PackDriver& d) {
                          return d.Face(START + Vector3(std::sin(glm::radians(glance)) * 10.0f, 0.0f,
                                                        std::cos(glm::radians(glance)) * 10.0f));
                      },
                      3.0});
    // The pickups in the table's order, the middle two swapped on odd draws.
    std::vector<size_t> order;
    for (size_t i = 0; i < pickups.size(); ++i) order.push_back(i);
    if (order.size() >= 3 && (rng() & 1u) != 0) std::swap(order[1], order[2]);
    for (size_t k = 0; k < order.size(); ++k) {
        const PickupSpot& spot = pickups[order[k]];
        script.push_back(
            Walk(std::string("walk to the ") + PICKUP_KIND_NAMES[static_cast<int>(spot.kind)] + " pickup",
                 spot.at));
        if (k == 0) {
            // The middle of the target's board.
            const Vector3 target = TARGET_SPOTS[rng() % std::size(TARGET_SPOTS)] + Vector3(0.0f, 0.9f, 0.0f);
            script.push_back({"aim at a target", [target](PackDriver& d) { return d.Aim(target); }, 3.0});
            script.push_back(HoldAimed("aim and fire", {"Aim", "Fire1"}, 2.0, target));
            script.push_back(Hold("reload", {"Reload"}, 2.5));
            script.push_back(CycleWeapons());
            script.push_back(HoldAimed("fire", {"Fire1"}, 3.0, target));
            script.push_back(CycleWeapons());
        }
    }
    script.push_back(Throw("throw a grenade", std::nullopt));
    script.push_back({"wait for the throw", [](PackDriver& d) { return d.TaskTime() > 3.0; }, 4.0});
    script.push_back(Walk("walk to the ladder", LADDER_FOOT - Vector3(0.0f, 0.0f, 0.9f)));
    script.push_back(
        {"face the ladder", [](PackDriver& d) { return d.Face(LADDER_TOP + Vector3(0, 0, 5)); }, 3.0});
    script.push_back({"climb the ladder",
                      [](PackDriver& d) {
                          d.Input()->PressButton("Jump");
                          d.Input()->SetAxis("Vertical", 1.0f);
                          playercontroller* p = d.Player();
                          const bool up =
                              p == nullptr || p->GetTransform().Position().y > LADDER_TOP.y - 0.2f;
                          if (up) d.Input()->ReleaseButton("Jump");
                          return up && p != nullptr && !p->climbladder;
                      },
                      15.0});
    script.push_back(
        Walk("cross the platform and jump off its far end", PLATFORM_CENTRE + Vector3(0, 0, 3.5f)));
    script.push_back(Walk("walk through the trip wire", TRIP_WIRE));
    std::uniform_real_distribution<double> linger(2.5, 3.5);
    const double wait = linger(rng);
    script.push_back(
        {"stand by the crates", [wait](PackDriver& d) { return d.TaskTime() > wait; }, wait + 1.0});
    script.push_back({"wait for full health",
                      [](PackDriver& d) {
                          playercontroller* p = d.Player();
                          return p == nullptr || p->hitpoints >= p->maxhitpoints;
                      },
                      15.0});
    script.push_back(Walk("walk back to the start", START));
    BuildRoomScript();
}

void PackDriver::BuildRoomScript() {
    using namespace pack_level;
    const size_t weapons = WeaponSlots().size();
    const size_t inTheCorridor = (weapons + 1) / 2;  // the rest fight in the second room
    constexpr double FIGHT_SECONDS = 3.0;
    const Vector3 eyeHigh(0.0f, 1.5f, 0.0f);
    // Between the middle and the right target, into the corridor's mouth.
    script.push_back(Walk("walk past the targets", Vector3(1.5f, 0.0f, 16.0f)));
    script.push_back(Walk("walk to the corridor", Vector3(1.0f, 0.0f, 21.5f)));
    script.push_back(Walk("walk into the corridor", CORRIDOR_MOUTH));
    script.push_back(Walk("walk down the corridor", CORRIDOR_END));
    // Just into the first room, the light in view past the corridor's end.
    script.push_back(Walk("step into the first room", CORRIDOR_END + Vector3(0.0f, 0.0f, 2.0f)));
    script.push_back(ShootAt("shoot the light", LIGHT_SPOT, LIGHT_NAME));
    // Every weapon in turn: the drawn one, then each next one.
    for (size_t k = 0; k < weapons; ++k) {
        if (k == inTheCorridor) {
            script.push_back(Walk("walk into the first room", FIRST_ROOM));
            script.push_back(ShootAt("set off the barrel by the crates", BARREL_SPOTS[0], "barrel1"));
            script.push_back({"wait for the blast", [](PackDriver& d) { return d.TaskTime() > 3.5; }, 4.5});
            script.push_back(Walk("walk to the door", DOOR_SWITCH));
            script.push_back(OpenDoor());
            script.push_back(Walk("walk through the door", DOOR_THROUGH));
            script.push_back(Walk("walk into the second room", SECOND_ROOM));
        }
        if (k > 0) script.push_back(CycleWeapons());
        script.push_back(Fight(FIGHT_SECONDS, (k < inTheCorridor ? FIRST_ROOM : SECOND_ROOM) +
                                                  Vector3(0.0f, 0.0f, 6.0f) + eyeHigh));
        script.push_back(Reload());
    }
    script.push_back(Throw("throw a grenade at the last crate", ROOM_CRATE_SPOTS[2]));
    script.push_back({"wait for the blast", [](PackDriver& d) { return d.TaskTime() > 3.5; }, 4.5});
}

void PackDriver::BuildWatches() {
    using namespace pack_level;
    // Health: each hurt, and the return to full.
    watches.push_back({[last = -1.0f, hurt = false](PackDriver& d) mutable {
        playercontroller* p = d.Player();
        if (p == nullptr) return;
        // What the label shows once it catches up with this frame's hit points.
        const std::string shown = playercontroller::HealthText(p->hitpoints);
        if (last >= 0.0f && p->hitpoints < last - 0.5f) {
            ++d.Count().hurts;
            d.Say() << "hurt: " << std::lround(last - p->hitpoints) << " hit points, health " << shown
                    << '\n';
            hurt = true;
        }
        if (hurt && p->hitpoints >= p->maxhitpoints) {
            d.Say() << "health back to " << shown << '\n';
            hurt = false;
        }
        last = p->hitpoints;
    }});
    // Climbing: the rig hides the weapons while it climbs.
    watches.push_back({[climbing = false](PackDriver& d) mutable {
        const GameObject* root = Named(RIG);
        if (root == nullptr) return;
        const auto* selector = root->GetComponent<weaponselector>();
        if (selector == nullptr || selector->hideweapons == climbing) return;
        climbing = selector->hideweapons;
        if (climbing) ++d.Count().climbs;
        d.Say() << (climbing ? "climbing the ladder" : "off the ladder") << " at height "
                << std::setprecision(1) << root->GetTransform().Position().y << '\n';
    }});
    // Pickups: gone once taken.
    watches.push_back({[seen = std::map<std::string, bool>()](PackDriver& d) mutable {
        int n = 0;
        for (const PickupSpot& spot : PickupSpots()) {
            const std::string name = std::string(PICKUP_PREFIX) + std::to_string(++n) + "_" +
                                     PICKUP_KIND_NAMES[static_cast<int>(spot.kind)];
            const bool present = Named(name.c_str()) != nullptr;
            auto [it, added] = seen.emplace(name, present);
            if (!added && it->second && !present) {
                ++d.Count().pickups;
                d.Say() << "picked up " << PICKUP_KIND_NAMES[static_cast<int>(spot.kind)] << " (" << name
                        << ")\n";
            }
            it->second = present;
        }
    }});
    // Shots, by the drawn weapon's magazine count going down, with what their rays hit, by the marks they
    // left; each counted to the drawn weapon. A weapon writes its count to the selector before it fires
    // in a frame, so a shot shows in the count a frame after its marks. A weapon without a magazine (the
    // melee weapons and the chainsaw show 0) counts the swings and shot clips its animation starts.
    watches.push_back({[held = std::string(), steady = 0, magazine = 0, last = std::vector<Ref<GameObject>>(),
                        marks = std::vector<Ref<GameObject>>(),
                        clipsSeen = std::map<std::string, size_t>()](PackDriver& d) mutable {
        std::vector<Ref<GameObject>> made;
        for (GameObject* mark : NewCopies(d.device.GetWorld(), IMPACT_PREFIX, marks)) made.emplace_back(mark);
        std::swap(made, last);  // `made` now holds the previous frame's marks
        std::erase_if(made, [](const Ref<GameObject>& mark) { return !mark; });
        const GameObject* weapon = DrawnWeapon();
        const weaponselector* selector = Selector();
        if (weapon == nullptr || selector == nullptr) return;
        // The count settles a few frames after a weapon is drawn.
        steady = weapon->GetName() == held ? steady + 1 : 0;
        const int swung = NewShotClips(*weapon, clipsSeen[weapon->GetName()]);
        const bool noMagazine = magazine == 0 && selector->currentammo == 0;
        const int spent = steady <= SETTLE_FRAMES ? 0
                          : noMagazine            ? swung
                                                  : std::max(0, magazine - selector->currentammo);
        held = weapon->GetName();
        magazine = selector->currentammo;
        WeaponTally& tally = d.TallyOf(held);
        tally.hits += static_cast<int>(made.size());
        d.Count().hits += static_cast<int>(made.size());
        if (spent == 0) return;
        tally.shots += spent;
        d.Count().shots += spent;
        d.Say() << "shot: ";
        if (made.empty()) d.out << "no hit";
        for (size_t i = 0; i < made.size(); ++i) d.out << (i > 0 ? ", " : "hit ") << MarkedObject(*made[i]);
        d.out << '\n';
    }});
    // Explosions and what they and the weapons do to the targets and crates.
    watches.push_back({[known = std::vector<Ref<explosionForce>>()](PackDriver& d) mutable {
        std::erase_if(known, [](const Ref<explosionForce>& e) { return !e; });
        for (explosionForce* blast : d.device.GetWorld().FindObjectsOfType<explosionForce>()) {
            if (std::find(known.begin(), known.end(), Ref<explosionForce>(blast)) != known.end()) continue;
            known.emplace_back(blast);
            ++d.Count().explosions;
            d.lastExplosion = d.Now();
            const Vector3 at = blast->GetTransform().Position();
            d.Say() << "explosion at (" << std::setprecision(1) << at.x << ", " << at.z << ")\n";
        }
    }});
    watches.push_back({[hits = std::map<std::string, int>()](PackDriver& d) mutable {
        for (size_t i = 1; i <= std::size(TARGET_SPOTS); ++i) {
            const std::string name = TARGET_PREFIX + std::to_string(i);
            const GameObject* object = Named(name.c_str());
            const PracticeTarget* target =
                object != nullptr ? object->GetComponent<PracticeTarget>() : nullptr;
            if (target == nullptr) continue;
            int& seen = hits[name];
            if (target->hits > seen) {
                d.Count().targetHits += target->hits - seen;
                d.Say() << name << " hit, " << std::lround(std::max(0.0f, target->hitpoints))
                        << " hit points left" << (target->IsDown() ? ": knocked down" : "") << '\n';
                seen = target->hits;
            }
        }
    }});
    watches.push_back({[moved = std::map<std::string, bool>()](PackDriver& d) mutable {
        for (size_t i = 1; i <= std::size(CRATE_SPOTS); ++i) {
            const std::string name = "Crate" + std::to_string(i);
            const GameObject* crate = Named(name.c_str());
            if (crate == nullptr || moved[name]) continue;
            const float off = glm::length(crate->GetTransform().Position() - CRATE_SPOTS[i - 1]);
            if (off < CRATE_KNOCKED) continue;
            moved[name] = true;
            d.Say() << name << " knocked " << std::setprecision(1) << off << " m\n";
        }
    }});
    // The HUD labels, written by the selector and the weapons, and the drawn weapon.
    for (const char* labelName : {AMMO_TEXT, GRENADE_TEXT}) {
        watches.push_back({[labelName, last = std::string()](PackDriver& d) mutable {
            const std::string shown = LabelText(labelName);
            if (shown == last) return;
            last = shown;
            d.Say() << (labelName == AMMO_TEXT ? "ammo " : "grenades ") << '"' << shown << "\"\n";
        }});
    }
    watches.push_back({[drawn = std::string()](PackDriver& d) mutable {
        const GameObject* weapon = DrawnWeapon();
        const std::string now = weapon != nullptr ? weapon->GetName() : std::string();
        if (now == drawn) return;
        drawn = now;
        if (now.empty()) return;
        ++d.Count().weaponChanges;
        d.Say() << "weapon drawn: " << now << '\n';
    }});
    // Reloads: a reload holds the selector's switching off for its length.
    watches.push_back({[reloading = false](PackDriver& d) mutable {
        const weaponselector* selector = Selector();
        if (selector == nullptr || selector->canswitch != reloading) return;
        reloading = !selector->canswitch;
        if (reloading) {
            d.Say() << "reloading\n";
            return;
        }
        ++d.Count().reloads;
        d.Say() << "reloaded: ammo \"" << LabelText(AMMO_TEXT) << "\"\n";
    }});
    // Grenades leaving the arm (the one lying by the trip wire is there from the start).
    watches.push_back({[first = true, thrown = std::vector<Ref<GameObject>>()](PackDriver& d) mutable {
        const std::vector<GameObject*> made = NewCopies(d.device.GetWorld(), GRENADE_TEMPLATE, thrown);
        if (first) {
            first = false;
            return;
        }
        for (const GameObject* grenade : made) {
            ++d.Count().grenades;
            const Vector3 at = grenade->GetTransform().Position();
            d.Say() << "grenade thrown from (" << std::setprecision(1) << at.x << ", " << at.z << ")\n";
        }
    }});
    BuildRoomWatches();
    // The end of the rig.
    watches.push_back({[alive = true](PackDriver& d) mutable {
        if (!alive || Named(RIG) != nullptr) return;
        alive = false;
        d.Say() << "the player died\n";
    }});
}

void PackDriver::BuildRoomWatches() {
    using namespace pack_level;
    // The enemies: noticing the player, chasing, attacking and losing it, their hurts and their deaths,
    // each death counted to the drawn weapon, or to the explosions when one went off just then.
    struct Seen {
        Ref<GameObject> body;
        std::string state = "wandering";
        float hitpoints = 0.0f;
    };
    watches.push_back({[enemies = std::map<std::string, Seen>(), begun = false](PackDriver& d) mutable {
        if (!begun) {
            begun = true;
            for (GameObject* enemy : Enemies(d.device.GetWorld())) enemies[enemy->GetName()].body = enemy;
        }
        const GameObject* rig = Named(RIG);
        for (auto& [name, seen] : enemies) {
            if (seen.state == "dead") continue;
            if (!seen.body || seen.body->IsDestroying()) {
                seen.state = "dead";
                ++d.Count().enemiesKilled;
                const GameObject* weapon = DrawnWeapon();
                const bool blast = d.Now() - d.lastExplosion < 0.5;
                if (blast) {
                    ++d.explosionKills;
                } else if (weapon != nullptr) {
                    WeaponTally& tally = d.TallyOf(weapon->GetName());
                    ++tally.kills;
                    ++tally.enemyHits;  // the killing hit, which the enemy did not live to show
                }
                d.Say() << name << " dies, killed "
                        << (blast ? std::string("by an explosion")
                                  : "with " + (weapon != nullptr ? weapon->GetName() : std::string("?")))
                        << '\n';
                continue;
            }
            std::string state = "wandering";
            float hitpoints = 0.0f;
            if (const auto* c = seen.body->GetComponent<creeper>()) {
                hitpoints = c->hitpoints;
                if (c->animator && c->animator->GetBool("attack")) {
                    state = "attacking";
                } else if (c->agent && !c->agent->isStopped && c->agent->speed == c->runspeed) {
                    state = "chasing";
                }
            } else if (const auto* t = seen.body->GetComponent<TrooperNPC>()) {
                hitpoints = t->hitpoints;
                if (t->lookweight > 0.0f) state = "watching";
            }
            if (hitpoints < seen.hitpoints && d.Now() - d.lastExplosion >= 0.5) {
                if (const GameObject* weapon = DrawnWeapon()) ++d.TallyOf(weapon->GetName()).enemyHits;
            }
            if (hitpoints < seen.hitpoints && hitpoints > 0.0f) {
                d.Say() << name << " hit, " << std::lround(hitpoints) << " hit points left\n";
            }
            seen.hitpoints = hitpoints;
            if (state == seen.state) continue;
            const std::string was = seen.state;
            seen.state = state;
            d.Say() << name;
            if (was == "wandering" && rig != nullptr) {
                const float away =
                    glm::length(rig->GetTransform().Position() - seen.body->GetTransform().Position());
                d.out << " notices the player " << std::setprecision(1) << away << " m away and";
            }
            if (state == "chasing") d.out << " chases the player\n";
            if (state == "attacking") d.out << " attacks\n";
            if (state == "watching") d.out << " stops and watches the player\n";
            if (state == "wandering") d.out << " loses the player and wanders\n";
        }
    }});
    // The room crates and the light breaking, the barrels going off.
    watches.push_back({[present = std::map<std::string, bool>()](PackDriver& d) mutable {
        std::vector<std::string> names = {LIGHT_NAME};
        for (size_t i = 1; i <= std::size(BARREL_SPOTS); ++i)
            names.push_back(BARREL_PREFIX + std::to_string(i));
        for (size_t i = 1; i <= std::size(ROOM_CRATE_SPOTS); ++i)
            names.push_back(ROOM_CRATE_PREFIX + std::to_string(i));
        for (const std::string& name : names) {
            const bool there = Named(name.c_str()) != nullptr;
            auto [it, added] = present.emplace(name, there);
            if (!added && it->second && !there) {
                const bool barrel = StartsWith(name, BARREL_PREFIX);
                if (name != LIGHT_NAME && !barrel) ++d.Count().cratesBroken;
                d.Say() << name << (barrel ? " goes off" : " broken") << '\n';
            }
            it->second = there;
        }
    }});
    // The door: each use, and the leaf stopping.
    watches.push_back({[open = false, moving = false](PackDriver& d) mutable {
        const std::vector<door1*> doors = d.device.GetWorld().FindObjectsOfType<door1>();
        if (doors.empty()) return;
        const door1& door = *doors.front();
        if (door.opendoor != open) {
            open = door.opendoor;
            d.Say() << (open ? "the door opens" : "the door closes") << '\n';
        }
        const bool now = door.doorvelocity > 0.0f;
        if (moving && !now) d.Say() << (open ? "the door is open" : "the door is shut") << '\n';
        moving = now;
    }});
}

void PackDriver::StartTask(size_t index) {
    next = index;
    taskStarted = Now();
    Say() << script[next].label << '\n';
}

void PackDriver::AfterFrame() {
    DeviceScope scope(device);
    if (!begun) {
        if (Player() == nullptr) return;  // the level is not loaded yet
        begun = true;
        Say() << "the pack level is loaded; health " << std::lround(Player()->hitpoints / 10.0f) << '\n';
        StartTask(0);
    }
    for (Watch& watch : watches) watch.check(*this);
    if (Input() == nullptr || Player() == nullptr) return;
    Task& task = script[next];
    const bool done = task.step(*this);
    if (done || TaskTime() > task.timeout) {
        if (!done) Say() << "gave up: " << task.label << '\n';
        Release();
        StartTask((next + 1) % script.size());  // the script goes round again
    }
}

int PackDriver::AtEnd() {
    DeviceScope scope(device);
    playercontroller* p = Player();
    Say() << "end: health " << (p != nullptr ? std::to_string(std::lround(p->hitpoints / 10.0f)) : "none")
          << ", pickups " << totals.pickups << ", climbs " << totals.climbs << ", explosions "
          << totals.explosions << ", target hits " << totals.targetHits << ", hurts " << totals.hurts
          << ", weapons drawn " << totals.weaponChanges << ", shots " << totals.shots << ", hits "
          << totals.hits << ", reloads " << totals.reloads << ", grenades thrown " << totals.grenades
          << ", enemies killed " << totals.enemiesKilled << ", crates broken " << totals.cratesBroken << '\n';
    std::vector<std::string> failures;
    for (const pack_level::WeaponSlot& slot : pack_level::WeaponSlots()) {
        const WeaponTally& tally = tallies[slot.row->name];
        Say() << "weapon " << slot.row->name << ": shots " << tally.shots << ", hits "
              << std::max(tally.hits, tally.enemyHits) << ", kills " << tally.kills << '\n';
        if (tally.shots == 0) failures.push_back(slot.row->name + " was never fired");
    }
    Say() << "explosions: kills " << explosionKills << '\n';
    if (totals.enemiesKilled == 0) failures.push_back("no enemy died");
    for (const std::string& failure : failures) out << "pack run: " << failure << '\n';
    return failures.empty() ? 0 : 1;
}
