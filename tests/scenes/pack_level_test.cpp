// The weapon pack's practice level as built: the rig and its parts, the slots and pickups from their tables,
// and the props doing their part when the rig walks in and weapons hit them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "combat/weaponpack/explosion_force.h"
#include "combat/weaponpack/playercontroller.h"
#include "combat/weaponpack/practice_props.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/widgets.h"
#include "scene_fixture.h"
#include "combat/weaponpack/pack_weapon_tuning.h"
#include "scenes/pack_level.h"

namespace {

class PackLevelTest : public ::testing::Test {
protected:
    PackLevelTest() {
        world().Scenes().LoadScene(pack_level::SCENE);
        device.RunFrames(5);
    }
    World& world() { return device.GetWorld(); }
    GameObject* Named(const std::string& name) { return GameObject::Find(name).Get(); }
    playercontroller& Player() { return *Named(pack_level::RIG)->GetComponent<playercontroller>(); }

    Device device{GameDeviceSettings("pack-level")};
    DeviceScope scope{device};
};

TEST_F(PackLevelTest, TheRigAndItsSlotsFollowTheTables) {
    GameObject* rig = Named(pack_level::RIG);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->Tag(), "Player");
    const Transform& holder = Named(pack_level::WEAPON_HOLDER)->GetTransform();
    ASSERT_EQ(holder.ChildCount(), static_cast<int>(pack_level::WeaponSlots().size()));
    for (size_t i = 0; i < pack_level::WeaponSlots().size(); ++i) {
        EXPECT_EQ(holder.GetChild(static_cast<int>(i))->GetGameObject().GetName(),
                  pack_level::WeaponSlots()[i].row->name);
    }
    int pickups = 0;
    for (const auto& object : world().Objects()) {
        if (object->GetName().rfind(pack_level::PICKUP_PREFIX, 0) == 0) ++pickups;
    }
    EXPECT_EQ(pickups, static_cast<int>(pack_level::PickupSpots().size()));
    EXPECT_EQ(Named(pack_level::HEALTH_TEXT)->GetComponent<Text>()->text, "100");
    EXPECT_EQ(device.Log().ErrorCount(), 0u);
}

TEST_F(PackLevelTest, ATargetGoesDownAtZeroAndStandsUpWhole) {
    GameObject* object = Named(std::string(pack_level::TARGET_PREFIX) + "2");
    ASSERT_NE(object, nullptr);
    auto* target = object->GetComponent<PracticeTarget>();
    object->SendMessageUpwards(PackMessages::HIT_VECTOR, Vector3(0.0f, 1.0f, 20.0f));
    for (int shot = 0; shot < 2; ++shot) object->SendMessageUpwards(PackMessages::DAMAGE, 50.0f);
    EXPECT_TRUE(target->IsDown());
    EXPECT_EQ(target->lastHitPoint, Vector3(0.0f, 1.0f, 20.0f));
    object->SendMessageUpwards(PackMessages::DAMAGE, 50.0f);
    EXPECT_EQ(target->hits, 2) << "a target that is down takes no more";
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
        explosions =
            std::max(explosions, static_cast<int>(world().FindObjectsOfType<explosionForce>().size()));
    }
    EXPECT_EQ(explosions, 1);
    EXPECT_LT(Player().hitpoints, Player().maxhitpoints);
}

}  // namespace
