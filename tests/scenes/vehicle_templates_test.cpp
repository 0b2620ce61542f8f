// The game's build holds the vehicles as templates a level can place: the helicopter with its controls,
// health and seat, the wheeled vehicle with its seat and the parts it breaks into.

#include "combat/vehicle_templates.h"

#include <gtest/gtest.h>

#include "combat/detach_new.h"
#include "combat/helicopter_controller_new.h"
#include "combat/helicopter_health_new.h"
#include "combat/vehicle_script_new.h"
#include "platform/engine/object_template.h"
#include "tests/scenes/scene_fixture.h"

namespace {

TEST(VehicleTemplates, TheGamesBuildHoldsAHelicopterAndAWheeledVehicleALevelCanPlace) {
    Device device(GameDeviceSettings("vehicles"));
    DeviceScope scope(device);
    const ObjectTemplate helicopter(VehicleTemplates::HELICOPTER);
    EXPECT_TRUE(helicopter.Contains<HelicopterControllerNEW>());
    EXPECT_TRUE(helicopter.Contains<HelicopterHealthNEW>());
    EXPECT_TRUE(helicopter.Contains<VehicleScriptNEW>());
    const ObjectTemplate jeep(VehicleTemplates::JEEP);
    EXPECT_TRUE(jeep.Contains<DetachNEW>());
    EXPECT_TRUE(jeep.Contains<VehicleScriptNEW>());
    Ref<GameObject> placed = jeep.Instantiate(Vector3(5.0f, 0.6f, 5.0f), IdentityRotation());
    device.Step();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetComponent<DetachNEW>()->unparentWheels.size(),
              static_cast<size_t>(VehicleTemplates::WHEEL_COUNT));
    EXPECT_EQ(device.Log().ErrorCount(), 0);
}

}  // namespace
