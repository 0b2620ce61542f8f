// The weapon pack's practice level as built: the rig and its parts, the slots and pickups from their tables,
// and the props doing their part when the rig walks in and weapons hit them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "combat/weaponpack/camerarotate.h"
#include "combat/weaponpack/creeper.h"
#include "combat/weaponpack/explosion_force.h"
#include "combat/weaponpack/grenade.h"
#include "combat/weaponpack/grenadepickup.h"
#include "combat/weaponpack/pack_weapon_tuning.h"
#include "combat/weaponpack/playercontroller.h"
#include "combat/weaponpack/practice_props.h"
#include "combat/weaponpack/raycastfire.h"
#include "combat/weaponpack/shell.h"
#include "combat/weaponpack/throwgrenade.h"
#include "combat/weaponpack/trigger_clip.h"
#include "combat/weaponpack/trigger_weapon.h"
#include "combat/weaponpack/trooper_npc.h"
#include "combat/weaponpack/weaponselector.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"
#include "platform/ui/widgets.h"
#include "scene_fixture.h"
#include "scenes/pack_level.h"

namespace {

// The fixture loads the practice level on its own device and drives the rig as a player would,
// through buttons and axes on the touch rig, then reads the results from components, labels and
// object names. Device frames are stepped by hand, so an input takes effect only once a step
// follows it, and a button stays held until it is released. The play tests add a wait for the
// first weapon to be ready, and the room tests add aiming, using and counting helpers for the
// enemies, door, crates and light. Objects are found by name, with numbered names counting from
// one while the tables count from zero.
class PackLevelTest : public ::testing::Test {
protected:
    // The device and its scope are member initialisers, so both are in place before this body
    // loads the scene. The five frames let the level settle before a test looks at it.
    PackLevelTest() {
        world().Scenes().LoadScene(pack_level::SCENE);
        device.RunFrames(5);
    }
    World& world() { return device.GetWorld(); }
    // Gives null when no object has the name, which tests use as proof that something was
    // destroyed. Player, Selector, Input and Label dereference the result and need the object to
    // be there.
    GameObject* Named(const std::string& name) { return GameObject::Find(name).Get(); }
    playercontroller& Player() { return *Named(pack_level::RIG)->GetComponent<playercontroller>(); }
    weaponselector& Selector() { return *Named(pack_level::RIG)->GetComponent<weaponselector>(); }
    InputRig& Input() { return *Named(pack_level::TOUCH_RIG)->GetComponent<InputRig>(); }
    std::string Label(const char* name) { return Named(name)->GetComponent<Text>()->text; }
    void RunFor(double seconds) { device.RunFor(seconds); }

    // The weapon shown in the holder; "" when none or several are.
    std::string Drawn() {
        std::string shown;
        int count = 0;
        for (const Transform* slot : Named(pack_level::WEAPON_HOLDER)->GetTransform().Children()) {
            if (!slot->GetGameObject().ActiveSelf()) continue;
            shown = slot->GetGameObject().GetName();
            ++count;
        }
        // Two visible weapons count as a failure just like none, so a comparison with a slot name
        // also proves that the others are hidden.
        return count == 1 ? shown : "";
    }
    const std::string& SlotName(size_t number) { return pack_level::WeaponSlots()[number].row->name; }

    // The rig stands at `feet` facing `yaw` degrees, its view level.
    void Place(const Vector3& feet, float yaw) {
        Transform& rig = Named(pack_level::RIG)->GetTransform();
        rig.SetPosition(feet);
        rig.SetRotation(Euler(Vector3(0.0f, yaw, 0.0f)));
        // The camera keeps its own pitch in rotationY, apart from the rig's yaw, so turning the
        // rig alone would leave the old pitch in place. Negative values look down.
        Named("MainCamera")->GetComponent<camerarotate>()->rotationY = 0.0f;
    }
    // One step of the cycling axis, and the frames until the next weapon is drawn and ready.
    void CycleWeapon() {
        // The axis is held for a single step so that it asks for one change. The wait then covers
        // the change itself plus a second for the new weapon to get ready.
        Input().SetAxis("CycleWeapons", 1.0f);
        device.Step();
        Input().SetAxis("CycleWeapons", 0.0f);
        RunFor(weaponselector::CHANGE_SECONDS + 1.0);
    }
    // Shots held for `seconds`, the view kept level against the recoil.
    void Fire(double seconds) {
        Input().PressButton("Fire1");
        // Steps are counted as sixtieths of a second, so 0.5 gives about 30 of them. The pitch is
        // reset before each step, because recoil from one shot would otherwise lift the next.
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            Named("MainCamera")->GetComponent<camerarotate>()->rotationY = 0.0f;
            device.Step();
        }
        Input().ReleaseButton("Fire1");
    }

    // Declared before the scope, which is constructed from it. Members are destroyed in reverse
    // order, so the scope also ends before the device does.
    Device device{GameDeviceSettings("pack-level")};
    DeviceScope scope{device};
};

TEST_F(PackLevelTest, TheRigAndItsSlotsFollowTheTables) {
    GameObject* rig = Named(pack_level::RIG);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->Tag(), "Player");
    // The weapons, in the table's order, under the holder and in the selector's list.
    const Transform& holder = Named(pack_level::WEAPON_HOLDER)->GetTransform();
    const std::vector<pack_level::WeaponSlot>& slots = pack_level::WeaponSlots();
    ASSERT_GE(slots.size(), 2u);
    ASSERT_EQ(holder.ChildCount(), static_cast<int>(slots.size()));
    ASSERT_EQ(Selector().Weapons.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        const Transform* weapon = holder.GetChild(static_cast<int>(i));
        EXPECT_EQ(weapon->GetGameObject().GetName(), SlotName(i));
        EXPECT_EQ(Selector().Weapons[i].Get(), weapon);
        // What the weapon makes by name is what the level registers.
        const Transform* arm = weapon->Find("grenadethrower");
        ASSERT_NE(arm, nullptr) << SlotName(i);
        const ObjectTemplate& thrown = arm->GetGameObject().GetComponent<throwgrenade>()->projectile;
        EXPECT_TRUE(thrown.Contains<grenade>()) << SlotName(i) << " throws " << thrown.Name();
        const std::string& casing = slots[i].row->shell;
        // An empty shell name means the weapon throws out no casing, so there is no template to
        // look up.
        if (!casing.empty()) {
            EXPECT_TRUE(ObjectTemplate(casing).Contains<shell>()) << casing;
        }
    }
    // The weapons' one hit-scan meets neither the rig nor the triggers, and leaves marks the run can name.
    const auto* rays = Named(pack_level::RAY_FIRER)->GetComponent<raycastfire>();
    ASSERT_NE(rays, nullptr);
    // The mask holds one bit per layer, and a zero result means that the rays pass through that
    // layer.
    EXPECT_EQ(rays->mask & (1 << pack_level::RIG_LAYER), 0);
    EXPECT_EQ(rays->mask & (1 << IGNORE_RAYCAST_LAYER), 0);
    for (const ObjectTemplate* mark :
         {&rays->impactconcrete, &rays->impactwood, &rays->impactmetal, &rays->impactblood}) {
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(mark->Name().rfind(pack_level::IMPACT_PREFIX, 0), 0u) << mark->Name();
        EXPECT_TRUE(mark->Inspect([](const GameObject&) {})) << mark->Name();
    }
    // The first weapon is drawn through the same timed change as later ones, so the holder is read
    // only after it has finished.
    RunFor(weaponselector::CHANGE_SECONDS + 0.2);
    EXPECT_EQ(Drawn(), SlotName(0));
    const PackWeaponValues& first = slots[0].row->values;
    EXPECT_EQ(Label(pack_level::AMMO_TEXT),
              std::to_string(first.currentammo) + " / " + std::to_string(first.ammo));
    EXPECT_EQ(Label(pack_level::GRENADE_TEXT), std::to_string(weaponselector::START_GRENADES));
    EXPECT_TRUE(Named(pack_level::CROSSHAIR)->ActiveSelf());
    // Each pickup trigger carries the behaviour of its kind.
    int n = 0;
    for (const pack_level::PickupSpot& spot : pack_level::PickupSpots()) {
        // The number runs across the whole table, not per kind, so the second spot is number 2
        // whatever the first one was. Reordering the table therefore renames the pickups.
        const std::string name = std::string(pack_level::PICKUP_PREFIX) + std::to_string(++n) + "_" +
                                 pack_level::PICKUP_KIND_NAMES[static_cast<int>(spot.kind)];
        const GameObject* pickup = Named(name);
        ASSERT_NE(pickup, nullptr) << name;
        switch (spot.kind) {
            case pack_level::PickupKind::AMMO: {
                const auto* clip = pickup->GetComponent<TriggerClip>();
                ASSERT_NE(clip, nullptr) << name;
                EXPECT_EQ(clip->weaponNumber, spot.weaponNumber);
                EXPECT_EQ(clip->ammo, spot.rounds);
                break;
            }
            case pack_level::PickupKind::WEAPON:
                ASSERT_NE(pickup->GetComponent<TriggerWeapon>(), nullptr) << name;
                EXPECT_EQ(pickup->GetComponent<TriggerWeapon>()->weaponNumber, spot.weaponNumber);
                break;
            case pack_level::PickupKind::GRENADE:
                EXPECT_NE(pickup->GetComponent<grenadepickup>(), nullptr) << name;
                break;
            case pack_level::PickupKind::COUNT:
                break;
        }
    }
    EXPECT_EQ(Label(pack_level::HEALTH_TEXT), "100");
    EXPECT_EQ(device.Log().ErrorCount(), 0u);
}

TEST_F(PackLevelTest, ShotsFromTheRigPassTheTriggersAndHitTheTarget) {
    // From here the view to the third target crosses the trip wire's volume at eye height.
    const Vector3 feet(7.0f, 0.0f, 2.0f);
    const Vector3 aim = pack_level::TARGET_SPOTS[2];
    // Yaw 0 faces along +z, so x comes first in atan2. A target equally far along x and z gives 45
    // degrees.
    Place(feet, glm::degrees(std::atan2(aim.x - feet.x, aim.z - feet.z)));
    RunFor(weaponselector::CHANGE_SECONDS + 1.0);
    auto* target = Named(std::string(pack_level::TARGET_PREFIX) + "3")->GetComponent<PracticeTarget>();
    // Aim stays held through the burst, since Fire releases only its own button.
    Input().PressButton("Aim");
    Fire(0.5);
    EXPECT_GE(target->hits, 1);
    EXPECT_NE(target->lastHitPoint, Vector3(0.0f)) << "the flesh target hears where it was hit";
    // Full health and an unsprung wire show that the rays crossed the trigger volume without
    // setting it off.
    EXPECT_FLOAT_EQ(Player().hitpoints, Player().maxhitpoints);
    EXPECT_FALSE(Named("TripWire")->GetComponent<tripwire>()->sprung);
    EXPECT_EQ(device.Log().ErrorCount(), 0u);
}

TEST_F(PackLevelTest, ATargetGoesDownAtZeroAndStandsUpWhole) {
    GameObject* object = Named(std::string(pack_level::TARGET_PREFIX) + "2");
    ASSERT_NE(object, nullptr);
    auto* target = object->GetComponent<PracticeTarget>();
    // The hit point is sent before the damage, so it is already stored when the blows are counted.
    // The message travels up from the object itself to its parents.
    object->SendMessageUpwards(PackMessages::HIT_VECTOR, Vector3(0.0f, 1.0f, 20.0f));
    // Two blows of 50 take it to zero. The third, sent while it is down, has to leave hits at 2.
    for (int shot = 0; shot < 2; ++shot) object->SendMessageUpwards(PackMessages::DAMAGE, 50.0f);
    EXPECT_TRUE(target->IsDown());
    EXPECT_EQ(target->lastHitPoint, Vector3(0.0f, 1.0f, 20.0f));
    object->SendMessageUpwards(PackMessages::DAMAGE, 50.0f);
    EXPECT_EQ(target->hits, 2) << "a target that is down takes no more";
    // The extra tenth of a second keeps the check clear of the exact frame on which it stands up.
    device.RunFor(target->standUpTime + 0.1);
    EXPECT_FALSE(target->IsDown());
    EXPECT_FLOAT_EQ(target->hitpoints, target->maxhitpoints);
}

TEST_F(PackLevelTest, TheTripWireArmsTheGrenadeAndItsBlastHurtsTheRig) {
    GameObject* rig = Named(pack_level::RIG);
    rig->GetTransform().SetPosition(pack_level::TRIP_WIRE);
    int explosions = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        device.Step();
        // Keeps the largest number seen in one frame, because a blast object may be gone again
        // before the 180 frames are over. A final 1 means there was a blast and that two never
        // existed together.
        explosions =
            std::max(explosions, static_cast<int>(world().FindObjectsOfType<explosionForce>().size()));
    }
    EXPECT_EQ(explosions, 1);
    EXPECT_LT(Player().hitpoints, Player().maxhitpoints);
}

}  // namespace

namespace {

class PackLevelPlayTest : public PackLevelTest {
protected:
    // Past the first weapon's readying and the selector's first cycling interval.
    PackLevelPlayTest() { RunFor(Selector().selectInterval + 0.1); }
    // Reload held until one starts (it waits for the shot clip to end).
    void StartReload() {
        Input().PressButton("Reload");
        // The selector's canswitch turns false once the reload is under way, which ends the wait.
        // After 60 frames the loop gives up, so callers that depend on the reload check the flag
        // themselves.
        for (int frame = 0; frame < 60 && Selector().canswitch; ++frame) device.Step();
        Input().ReleaseButton("Reload");
    }
    // The rig jumps at the ladder from its foot, pushing up it.
    void ClimbFromTheFoot() {
        Place(pack_level::LADDER_FOOT - Vector3(0.0f, 0.0f, 0.6f), 0.0f);
        Input().PressButton("Jump");
        // Both inputs are still held on return. The climbing tests release only Jump, so the
        // forward push goes on and carries the rig from the ladder onto the platform.
        Input().SetAxis("Vertical", 1.0f);
    }
};

TEST_F(PackLevelPlayTest, ALadderWaitsForAReloadThenHidesTheWeaponAndBringsItBackReady) {
    // Jumping on the spot inside the ladder's volume while the weapon reloads.
    Place(pack_level::LADDER_FOOT - Vector3(0.0f, 0.0f, 0.6f), 0.0f);
    // Rounds are spent first so that the reload has something to refill.
    Fire(0.5);
    StartReload();
    ASSERT_FALSE(Selector().canswitch) << "the reload is under way";
    Input().PressButton("Jump");
    bool inTheLadder = false;
    bool climbing = false;
    bool hidden = false;
    // The loop lasts exactly as long as the reload. Each flag latches with an or, so a single
    // frame of climbing or of a hidden weapon is enough to be noticed afterwards.
    while (!Selector().canswitch) {
        device.Step();
        inTheLadder = inTheLadder || Player().climbladder;
        climbing = climbing || Selector().hideweapons;
        hidden = hidden || Drawn().empty();
    }
    ASSERT_TRUE(inTheLadder);
    EXPECT_FALSE(climbing) << "no climbing before the reload ends";
    EXPECT_FALSE(hidden);
    // Then up the ladder, the weapon put away, and off the top with it back.
    Input().ReleaseButton("Jump");
    // Lets the pause between jumps run out, so that the jump at the ladder's foot is accepted.
    RunFor(Player().jumpinterval);
    ClimbFromTheFoot();
    for (int frame = 0; frame < 8 * 60 && Player().GetTransform().Position().y < pack_level::LADDER_TOP.y;
         ++frame) {
        device.Step();
        // The flags are expected to be still false from the reload phase, so a true here comes
        // from this climb.
        climbing = climbing || Selector().hideweapons;
        hidden = hidden || Drawn().empty();
    }
    EXPECT_TRUE(climbing);
    EXPECT_TRUE(hidden);
    Input().ReleaseButton("Jump");
    RunFor(1.5);
    EXPECT_FALSE(Player().climbladder);
    EXPECT_GT(Player().GetTransform().Position().y, pack_level::LADDER_TOP.y - 0.5f) << "on the platform";
    EXPECT_EQ(Drawn(), SlotName(0));
    CycleWeapon();
    EXPECT_EQ(Drawn(), SlotName(1)) << "switching works after the climb";
}

TEST_F(PackLevelPlayTest, RoundsPickedUpForAPutAwayWeaponAreItsOnceItIsDrawn) {
    const pack_level::PickupSpot& spot = pack_level::PickupSpots()[3];
    // The test relies on this table entry being ammunition for the second weapon, which is put
    // away at the start. The assertions stop it early if the table is reordered.
    ASSERT_EQ(spot.kind, pack_level::PickupKind::AMMO);
    ASSERT_EQ(spot.weaponNumber, 1);
    const std::string before = Label(pack_level::AMMO_TEXT);
    // Sets the feet half a unit below the pickup's centre, which puts the rig's body inside the
    // trigger.
    Place(spot.at - Vector3(0.0f, 0.5f, 0.0f), 0.0f);
    RunFor(0.2);
    EXPECT_EQ(Selector().ReserveOf(1), spot.rounds);
    EXPECT_EQ(Label(pack_level::AMMO_TEXT), before) << "the current weapon's reserve is untouched";
    // Leaves the pickup before the weapon changes, so that the reserve is not read while the rig
    // still stands in the trigger.
    Place(pack_level::START, 0.0f);
    CycleWeapon();
    ASSERT_EQ(Drawn(), SlotName(1));
    const PackWeaponValues& second = pack_level::WeaponSlots()[1].row->values;
    // The selector holds the picked-up rounds until the weapon is drawn, and they then join the
    // weapon's own reserve. With 30 in reserve and 10 picked up, the label would show 40.
    const int reserve = second.ammo + spot.rounds;
    EXPECT_EQ(Label(pack_level::AMMO_TEXT),
              std::to_string(second.currentammo) + " / " + std::to_string(reserve));
    // A reload takes from the reserve with the pickup in it.
    Fire(0.1);
    // The short press spends one round, so the magazine is one short and the reload moves a single
    // round over. The first number returns to its start and the reserve drops by one.
    StartReload();
    RunFor(3.0);
    EXPECT_EQ(Label(pack_level::AMMO_TEXT),
              std::to_string(second.currentammo) + " / " + std::to_string(reserve - 1));
}

TEST_F(PackLevelPlayTest, AGrenadeLeavesTheArmOnceAndAChangeBeforeItsReleaseKeepsIt) {
    auto grenadesFlying = [&] {
        int n = 0;
        for (const auto& object : world().Objects()) {
            // Only active objects with the template's name count, so an inactive one is not taken
            // for a grenade in flight.
            n += object->GetName() == pack_level::GRENADE_TEMPLATE && object->ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    const int held = Selector().grenade;
    Input().PressButton("ThrowGrenade");
    RunFor(0.2);
    Input().ReleaseButton("ThrowGrenade");
    RunFor(1.5);
    EXPECT_EQ(Selector().grenade, held - 1);
    EXPECT_EQ(grenadesFlying(), 1);
    // Gives the first grenade time to go off and disappear. Otherwise it could still be counted in
    // the check for zero at the end.
    RunFor(2.5);
    // A throw put away with its weapon before the release.
    Input().PressButton("ThrowGrenade");
    // A single step starts the throw but is too short to reach the release, which leaves room to
    // change weapons in between.
    device.Step();
    Input().ReleaseButton("ThrowGrenade");
    const Transform* arm =
        Named(pack_level::WEAPON_HOLDER)->GetTransform().GetChild(0)->Find("grenadethrower");
    ASSERT_TRUE(arm->GetGameObject().ActiveSelf()) << "the throw is under way";
    CycleWeapon();
    EXPECT_EQ(Drawn(), SlotName(1));
    // The one missing grenade is from the first throw. Had the interrupted throw been paid for,
    // this would be held - 2.
    EXPECT_EQ(Selector().grenade, held - 1) << "the grenade stays held";
    EXPECT_EQ(grenadesFlying(), 0);
}

TEST_F(PackLevelPlayTest, AClimbBegunDuringAWeaponChangeKeepsTheNewWeaponAwayUntilItEnds) {
    // The axis is worked by hand because CycleWeapon would wait until the change was over, and the
    // climb has to begin during it.
    Input().SetAxis("CycleWeapons", 1.0f);
    device.Step();
    Input().SetAxis("CycleWeapons", 0.0f);
    const double swap = Time::time() + weaponselector::CHANGE_SECONDS;
    ClimbFromTheFoot();
    // The old weapon plays its put-away clip until the swap; after it nothing is shown on the ladder.
    std::vector<std::string> shownOnTheLadder;
    for (int frame = 0; frame < 8 * 60 && Player().GetTransform().Position().y < pack_level::LADDER_TOP.y;
         ++frame) {
        device.Step();
        // A drawn weapon is wrong only when the swap time has passed and the selector is hiding
        // weapons. Before the swap the old weapon may still be visible.
        if (Time::time() > swap && Selector().hideweapons && !Drawn().empty())
            shownOnTheLadder.push_back(Drawn());
    }
    // The message is evaluated only when the expectation fails, which means the list has an entry,
    // so front() is not reached on an empty list.
    EXPECT_TRUE(shownOnTheLadder.empty()) << shownOnTheLadder.front() << " shown on the ladder";
    Input().ReleaseButton("Jump");
    RunFor(1.5);
    EXPECT_EQ(Drawn(), SlotName(1));
    const PackWeaponValues& second = pack_level::WeaponSlots()[1].row->values;
    EXPECT_EQ(Label(pack_level::AMMO_TEXT),
              std::to_string(second.currentammo) + " / " + std::to_string(second.ammo));
    EXPECT_EQ(device.Log().ErrorCount(), 0u);
}

}  // namespace

namespace {

// The rooms north of the yard, played through the rig: their enemies, door, crates and light.
class PackRoomsTest : public PackLevelTest {
protected:
    PackRoomsTest() { RunFor(weaponselector::CHANGE_SECONDS + 0.5); }
    GameObject& Enemy(const std::string& name) {
        GameObject* enemy = Named(name);
        // ASSERT_NE would return without a value, which a function returning a reference does not
        // allow, so the check is an EXPECT.
        EXPECT_NE(enemy, nullptr) << name;
        return *enemy;
    }
    // Height is left out, so only the distance along the floor counts. Offsets of 3 in x and 4 in
    // z give 5.
    float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // The rig at `feet` looking level at `point`.
    void PlaceFacing(const Vector3& feet, const Vector3& point) {
        Place(feet, glm::degrees(std::atan2(point.x - feet.x, point.z - feet.z)));
    }
    // Presses "Action" for one frame.
    void Use() {
        Input().PressButton("Action");
        device.Step();
        Input().ReleaseButton("Action");
    }
    int CountNamed(const std::string& name) {
        int n = 0;
        // Inactive objects are counted too, and empty references in the world's list are skipped
        // before the name is read.
        for (const auto& object : world().Objects()) n += object && object->GetName() == name ? 1 : 0;
        return n;
    }
    Transform& Leaf() { return Named("doorLeaf")->GetTransform(); }
};

TEST_F(PackRoomsTest, ACreeperThatSeesTheRigRunsRoundThePillarOnTheMeshAndStrikes) {
    GameObject& body = Enemy(std::string(pack_level::CREEPER_PREFIX) + "1");
    const auto& enemy = *body.GetComponent<creeper>();
    // The rig stands south of the west pillar, the creeper north of it.
    const Vector3 feet(-4.5f, 0.0f, 40.0f);
    PlaceFacing(feet, body.GetTransform().Position());
    bool chased = false;
    bool throughThePillar = false;
    float nearest = 1e9f;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        device.Step();
        const Vector3 at = body.GetTransform().Position();
        // A chase means that the agent moves at running speed and is not stopped. Either sign
        // alone could also hold for a creeper standing still.
        chased = chased || (enemy.agent->speed == enemy.runspeed && !enemy.agent->isStopped);
        // The pillar fills x from -5 to -4 and z from 44 to 45. The creeper's position is tested
        // against it on every frame, since a shortcut might last only a few.
        throughThePillar = throughThePillar || (at.x > -5.0f && at.x < -4.0f && at.z > 44.0f && at.z < 45.0f);
        nearest = std::min(nearest, FlatDistance(at, Player().GetTransform().Position()));
        // Stops at the first damage, so nearest holds the closest approach up to the blow.
        if (Player().hitpoints < Player().maxhitpoints) break;
    }
    EXPECT_TRUE(chased);
    EXPECT_FALSE(throughThePillar) << "the path goes round the pillar";
    EXPECT_LE(nearest, enemy.attackdistance);
    EXPECT_LT(Player().hitpoints, Player().maxhitpoints) << "the blow landed";
    EXPECT_EQ(device.Log().ErrorCount(), 0u);
}

TEST_F(PackRoomsTest, TheShutDoorwayHoldsASecondRoomCreeperChasingTheRig) {
    GameObject& body = Enemy(std::string(pack_level::CREEPER_PREFIX) + "4");  // the second room's
    const auto& enemy = *body.GetComponent<creeper>();
    // Just south of the doorway, in sight of the second room.
    PlaceFacing(pack_level::DOOR_SWITCH, body.GetTransform().Position());
    bool chased = false;
    float southmost = 1e9f;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        device.Step();
        chased = chased || (enemy.agent->speed == enemy.runspeed && !enemy.agent->isStopped);
        // South is towards smaller z, so the minimum is the furthest it ever came towards the
        // doorway, even if it turned back later.
        southmost = std::min(southmost, body.GetTransform().Position().z);
    }
    EXPECT_TRUE(chased);
    EXPECT_GT(southmost, pack_level::DOOR_LEAF.z) << "it stays in the second room";
}

TEST_F(PackRoomsTest, TheDoorOpensOnlyForTheRigInItsVolumeAndLetsItThrough) {
    const Vector3 shut = Leaf().Position();
    PlaceFacing(pack_level::FIRST_ROOM, pack_level::DOOR_THROUGH);
    Use();
    // Waits as long as after the real use further down, so a door that had started to slide would
    // have moved by now.
    RunFor(1.5);
    EXPECT_EQ(Leaf().Position(), shut) << "used from outside its volume";
    // Walked into the volume (a rig set down inside a trigger volume does not walk off).
    PlaceFacing(pack_level::DOOR_SWITCH - Vector3(0.0f, 0.0f, 2.0f), pack_level::DOOR_THROUGH);
    Input().SetAxis("Vertical", 1.0f);
    // Walks until the rig reaches the switch. The limit on world time ends the loop if something
    // blocks the way.
    while (Player().GetTransform().Position().z < pack_level::DOOR_SWITCH.z && Time::time() < 60.0)
        device.Step();
    Input().SetAxis("Vertical", 0.0f);
    RunFor(0.2);
    Use();
    RunFor(1.5);
    // Measures how far the leaf has moved in any direction, so the check does not depend on which
    // way it slides.
    EXPECT_GT(glm::length(Leaf().Position() - shut), 1.9f) << "slid open";
    // Through the doorway into the second room.
    Input().SetAxis("Vertical", 1.0f);
    RunFor(2.0);
    Input().SetAxis("Vertical", 0.0f);
    EXPECT_GT(Player().GetTransform().Position().z, pack_level::DOOR_LEAF.z + 0.5f);
}

TEST_F(PackRoomsTest, ShotsLeaveTheRoomCratesWholeAndABlastBreaksTheNearOnes) {
    const std::string first = std::string(pack_level::ROOM_CRATE_PREFIX) + "1";
    const Vector3 crateAt = pack_level::ROOM_CRATE_SPOTS[0];
    PlaceFacing(Vector3(crateAt.x, 0.0f, crateAt.z - 4.0f), crateAt);
    // From four units away a pitch of -15 degrees meets the crate about 1.07 below eye height.
    Named("MainCamera")->GetComponent<camerarotate>()->rotationY = -15.0f;  // at the crate's middle
    Input().PressButton("Aim");
    Input().PressButton("Fire1");
    RunFor(1.0);
    Input().ReleaseButton("Fire1");
    // The wood marks prove that the shots arrived. Without them an unbroken crate could just mean
    // that the rig had missed.
    EXPECT_GT(CountNamed("PackImpactWood"), 0) << "the shots hit the crate";
    EXPECT_NE(Named(first), nullptr) << "shots never break a crate";
    ObjectTemplate(pack_level::EXPLOSION_TEMPLATE)
        .Instantiate(crateAt + Vector3(0.5f, 0.0f, 0.6f), IdentityRotation());
    RunFor(0.1);
    EXPECT_EQ(Named(first), nullptr);
    EXPECT_EQ(Named(std::string(pack_level::ROOM_CRATE_PREFIX) + "2"), nullptr);
    EXPECT_NE(Named(std::string(pack_level::ROOM_CRATE_PREFIX) + "3"), nullptr) << "the far room's crate";
    // One set of pieces per broken crate: the first two went and the third stayed.
    EXPECT_EQ(CountNamed(pack_level::CRATE_PIECES_TEMPLATE), 2);
}

TEST_F(PackRoomsTest, AShotBarrelGoesOffAndItsBlastBreaksTheCratesBesideIt) {
    const Vector3 barrelAt = pack_level::BARREL_SPOTS[0];
    const std::string barrel = std::string(pack_level::BARREL_PREFIX) + "1";
    PlaceFacing(Vector3(barrelAt.x, 0.0f, barrelAt.z - 4.0f), barrelAt);
    Named("MainCamera")->GetComponent<camerarotate>()->rotationY = -15.0f;  // at the barrel's middle
    Input().PressButton("Aim");
    Input().PressButton("Fire1");
    // Fires until the barrel is gone or 180 frames have passed, so the trigger is let go as soon
    // as it goes off.
    for (int frame = 0; frame < 3 * 60 && Named(barrel) != nullptr; ++frame) device.Step();
    Input().ReleaseButton("Fire1");
    EXPECT_EQ(Named(barrel), nullptr) << "set off";
    RunFor(0.1);
    EXPECT_EQ(Named(std::string(pack_level::ROOM_CRATE_PREFIX) + "1"), nullptr);
    EXPECT_EQ(Named(std::string(pack_level::ROOM_CRATE_PREFIX) + "2"), nullptr);
    EXPECT_EQ(CountNamed(pack_level::DEBRIS_TEMPLATE), 1);
    EXPECT_EQ(device.Log().ErrorCount(), 0u);
}

TEST_F(PackRoomsTest, ASoldierWatchesTheRigUntilShotDeadAndLeavesItsBody) {
    GameObject& body = Enemy(std::string(pack_level::TROOPER_PREFIX) + "1");
    const auto& soldier = *body.GetComponent<TrooperNPC>();
    // The reference turns false once the soldier is destroyed, while body would then refer to a
    // dead object. The loop tests it before each use of body.
    const Ref<GameObject> alive(&body);
    const Vector3 feet(0.0f, 0.0f, 40.0f);
    bool watched = false;
    Input().PressButton("Aim");
    for (int frame = 0; frame < 10 * 60 && alive; ++frame) {
        // The view kept on its chest, as the driver aims.
        const Vector3 chest = body.GetTransform().Position() + Vector3(0.0f, 1.0f, 0.0f);
        PlaceFacing(feet, chest);
        // Read after PlaceFacing, which moves the rig and the camera with it and sets the pitch to
        // zero. An earlier reading would give the angle from the old place.
        const Vector3 eye = Named("MainCamera")->GetTransform().Position();
        // Pitch is the height difference against the floor distance. A chest 1 unit below the eye
        // at 40 units gives about -1.4 degrees.
        Named("MainCamera")->GetComponent<camerarotate>()->rotationY =
            glm::degrees(std::atan2(chest.y - eye.y, FlatDistance(eye, chest)));
        watched = watched || soldier.lookweight > 0.0f;
        // Firing waits until the soldier has looked at the rig. Shooting at once could kill it
        // before it had watched anything.
        if (watched) Input().PressButton("Fire1");
        device.Step();
    }
    EXPECT_TRUE(watched) << "it saw the rig first";
    EXPECT_FALSE(alive) << "shot dead";
    EXPECT_EQ(CountNamed(pack_level::DEAD_TROOPER_TEMPLATE), 1);
}

TEST_F(PackRoomsTest, ShotsBreakTheLight) {
    // Stands level with the light in z, so the rig looks straight along the x axis and only the
    // pitch has to be worked out.
    const Vector3 feet(-5.0f, 0.0f, pack_level::LIGHT_SPOT.z);
    PlaceFacing(feet, pack_level::LIGHT_SPOT);
    const Vector3 eye = Named("MainCamera")->GetTransform().Position();
    Named("MainCamera")->GetComponent<camerarotate>()->rotationY =
        glm::degrees(std::atan2(pack_level::LIGHT_SPOT.y - eye.y, FlatDistance(eye, pack_level::LIGHT_SPOT)));
    Input().PressButton("Aim");
    Input().PressButton("Fire1");
    RunFor(2.0);
    // The whole light is replaced, not changed: its object is gone and one broken one stands in
    // the world.
    EXPECT_EQ(Named(pack_level::LIGHT_NAME), nullptr);
    EXPECT_EQ(CountNamed(pack_level::BROKEN_LIGHT_TEMPLATE), 1);
}

}  // namespace
