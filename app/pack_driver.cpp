#include "app/pack_driver.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>

#include "combat/weaponpack/camerarotate.h"
#include "combat/weaponpack/explosion_force.h"
#include "combat/weaponpack/playercontroller.h"
#include "combat/weaponpack/playerrotate.h"
#include "combat/weaponpack/practice_props.h"
#include "combat/weaponpack/weaponselector.h"
#include "platform/core/mathf.h"
#include "platform/core/rotation_math.h"
#include "platform/device/device.h"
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
const char* const DRIVEN_BUTTONS[] = {"Jump", "Fire1", "Fire2", "Aim", "Reload", "ThrowGrenade", "Crouch"};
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
    script.push_back({"throw a grenade",
                      [](PackDriver& d) {
                          // Held until the arm comes up: no throw starts while a clip of the weapon plays.
                          const bool up = PartShown("grenadethrower");
                          if (up) {
                              d.Input()->ReleaseButton("ThrowGrenade");
                          } else {
                              d.Input()->PressButton("ThrowGrenade");
                          }
                          return up;
                      },
                      3.0});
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
}

void PackDriver::BuildWatches() {
    using namespace pack_level;
    // Health: each hurt, and the return to full.
    watches.push_back({[last = -1.0f, hurt = false](PackDriver& d) mutable {
        playercontroller* p = d.Player();
        if (p == nullptr) return;
        const std::string shown = LabelText(HEALTH_TEXT);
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
    // Shots, by the drawn weapon's muzzle flash, with what their rays hit, by the marks they left.
    watches.push_back({[flash = false, marks = std::vector<Ref<GameObject>>()](PackDriver& d) mutable {
        const std::vector<GameObject*> made = NewCopies(d.device.GetWorld(), IMPACT_PREFIX, marks);
        const bool lit = PartShown("muzzle");
        const bool shot = lit && !flash;
        flash = lit;
        if (!shot) return;
        ++d.Count().shots;
        d.Say() << "shot: ";
        if (made.empty()) d.out << "no hit";
        for (size_t i = 0; i < made.size(); ++i) d.out << (i > 0 ? ", " : "hit ") << MarkedObject(*made[i]);
        d.Count().hits += static_cast<int>(made.size());
        d.out << '\n';
    }});
    // Explosions and what they and the weapons do to the targets and crates.
    watches.push_back({[known = std::vector<Ref<explosionForce>>()](PackDriver& d) mutable {
        std::erase_if(known, [](const Ref<explosionForce>& e) { return !e; });
        for (explosionForce* blast : d.device.GetWorld().FindObjectsOfType<explosionForce>()) {
            if (std::find(known.begin(), known.end(), Ref<explosionForce>(blast)) != known.end()) continue;
            known.emplace_back(blast);
            ++d.Count().explosions;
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
    // The end of the rig.
    watches.push_back({[alive = true](PackDriver& d) mutable {
        if (!alive || Named(RIG) != nullptr) return;
        alive = false;
        d.Say() << "the player died\n";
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

void PackDriver::AtEnd() {
    DeviceScope scope(device);
    playercontroller* p = Player();
    Say() << "end: health " << (p != nullptr ? std::to_string(std::lround(p->hitpoints / 10.0f)) : "none")
          << ", pickups " << totals.pickups << ", climbs " << totals.climbs << ", explosions "
          << totals.explosions << ", target hits " << totals.targetHits << ", hurts " << totals.hurts
          << ", weapons drawn " << totals.weaponChanges << ", shots " << totals.shots << ", hits "
          << totals.hits << ", reloads " << totals.reloads << ", grenades thrown " << totals.grenades << '\n';
}
