// The wheeled vehicle of the test level blowing apart: damage down to nothing detonates it once; its
// behaviours stop, its trigger goes, its wheels roll off as loose bodies, the explosion is made at its body
// and its parts are let go; later damage changes nothing. A rotor blade's spark comes with a hit.

#include "combat/detach_new.h"

#include <gtest/gtest.h>

#include "combat/rotor_hit_new.h"
#include "platform/engine/collider.h"
#include "platform/engine/rigidbody.h"
#include "tests/combat/vehicle_fixture.h"

namespace {

int Count(World& world, std::string_view name) {
    int found = 0;
    for (const auto& object : world.Objects()) {
        if (object->GetName() == name && !object->IsDestroying()) ++found;
    }
    return found;
}

TEST_F(VehicleTest, AWheeledVehicleHitTwiceBreaksApartOnceAndLaterHitsDoNothing) {
    Ref<DetachNEW> wreck = jeep->GetComponent<DetachNEW>();
    std::vector<Ref<GameObject>> wheels = wreck->unparentWheels;
    ASSERT_EQ(wheels.size(), static_cast<size_t>(VehicleTemplates::WHEEL_COUNT));
    wreck->ApplyDamage(60.0f);
    Step();
    EXPECT_EQ(jeep->GetTransform().ChildCount(), 8);
    EXPECT_TRUE(wreck->IsEnabled());
    wreck->ApplyDamage(60.0f);
    Step(2);
    EXPECT_EQ(Count(device->GetWorld(), VehicleTemplates::EXPLOSION), 1);
    EXPECT_EQ(jeep->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(wreck->IsEnabled());
    EXPECT_FALSE(jeepSeat->IsEnabled());
    EXPECT_FALSE(wreck->trigger->ActiveSelf());
    for (const Ref<GameObject>& wheel : wheels) {
        EXPECT_EQ(wheel->GetTransform().Parent(), nullptr);
        ASSERT_NE(wheel->GetComponent<Rigidbody>(), nullptr);
        EXPECT_FLOAT_EQ(wheel->GetComponent<Rigidbody>()->Mass(), DetachNEW::WHEEL_MASS);
        auto* hull = wheel->GetComponent<MeshCollider>();
        ASSERT_NE(hull, nullptr);
        EXPECT_TRUE(hull->IsConvex());
        EXPECT_NE(hull->GetMesh(), nullptr);
    }
    const float left = wreck->hitPoints;
    wreck->ApplyDamage(60.0f);
    Step();
    EXPECT_FLOAT_EQ(wreck->hitPoints, left);
    EXPECT_EQ(Count(device->GetWorld(), VehicleTemplates::EXPLOSION), 1);
}

TEST_F(VehicleTest, SomethingEnteringTheRotorMakesASparkThere) {
    World& world = device->GetWorld();
    world.BeginConstruction();
    Ref<GameObject> crate = world.CreateObject("Crate");
    crate->AddComponent<BoxCollider>(Vector3(0.5f));
    crate->AddComponent<Rigidbody>()->SetUseGravity(false);
    crate->GetTransform().SetPosition(heli->main_Rotor_GO->GetTransform().Position() +
                                      Vector3(0.0f, 3.0f, 0.0f));
    world.EndConstruction();
    Step(2);
    EXPECT_EQ(Count(world, VehicleTemplates::ROTOR_SPARK), 0);
    crate->GetTransform().SetPosition(heli->main_Rotor_GO->GetTransform().Position());
    Step(3);
    EXPECT_EQ(Count(world, VehicleTemplates::ROTOR_SPARK), 1);
}

}  // namespace
