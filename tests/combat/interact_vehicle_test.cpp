// The interactable vehicle: where the device simulates the level it turns the vehicle on, with a switch
// sound and a time-out between uses; in a match a client's use goes to the object's networked switch as a
// request to the master, which turns on its own copy, and changes nothing on the client.

#include "combat/interact_vehicle.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/vehicle_messages.h"
#include "match/hx_mp_platform_switch.h"
#include "platform/device/device.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_player_event_handler.h"
#include "tests/match/match_bodies.h"

namespace {

// The vehicle: every "Status" it heard.
class StatusLog : public WithMessages<StatusLog, Behaviour> {
public:
    std::vector<bool> heard;
    void Status(bool s) { heard.push_back(s); }
    static MessageHandlers Handlers() { return {Handler(VehicleMessages::STATUS, &StatusLog::Status)}; }
};

struct Parts {
    Ref<InteractVehicle> use;
    Ref<StatusLog> vehicle;
    Ref<hx_PlayerEventHandler> player;
};

// In the current world: a vehicle, its interactable (started unless `started` is false) and a player.
Parts MakeParts(bool started = true, int viewId = 0) {
    World& world = World::Current();
    world.BeginConstruction();
    Parts made;
    Ref<GameObject> vehicle = world.CreateObject("Vehicle");
    made.vehicle = vehicle->AddComponent<StatusLog>();
    Ref<GameObject> switchObject = world.CreateObject("VehicleSwitch");
    switchObject->GetTransform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    switchObject->AddComponent<BoxCollider>(Vector3(0.5f))->SetTrigger(true);
    if (viewId != 0) {
        switchObject->AddComponent<RoomView>()->viewId = viewId;
        switchObject->AddComponent<hx_MPPlatformSwitch>();
    }
    made.use = switchObject->AddComponent<InteractVehicle>();
    made.use->vehicle = vehicle;
    made.use->SwitchTimeout = 1.0f;
    made.player = world.CreateObject("Player")->AddComponent<hx_PlayerEventHandler>();
    world.EndConstruction();
    if (started) made.use->Start();
    return made;
}

class InteractVehicleTest : public ::testing::Test {
protected:
    InteractVehicleTest() : device(DeviceSettings{}), scope(device) {}
    Device device;
    DeviceScope scope;
};

TEST_F(InteractVehicleTest, OfflineItTurnsTheVehicleOnAndRefusesUsesWithinItsTimeout) {
    Parts parts = MakeParts();
    EXPECT_TRUE(parts.use->TryInteract(*parts.player));
    EXPECT_EQ(parts.vehicle->heard, std::vector<bool>{true});
    EXPECT_TRUE(parts.use->m_IsSwitched);
    EXPECT_EQ(parts.use->User(), parts.player);
    device.RunFrames(30);
    EXPECT_FALSE(parts.use->TryInteract(*parts.player));
    device.RunFrames(31);
    // Using it again toggles its state but never turns the vehicle off.
    EXPECT_TRUE(parts.use->TryInteract(*parts.player));
    EXPECT_EQ(parts.vehicle->heard, (std::vector<bool>{true, true}));
    EXPECT_FALSE(parts.use->m_IsSwitched);
}

TEST_F(InteractVehicleTest, WithoutAVehicleItNeverInteracts) {
    Parts parts = MakeParts();
    parts.use->vehicle = nullptr;
    EXPECT_FALSE(parts.use->TryInteract(*parts.player));
    EXPECT_FALSE(parts.use->m_IsSwitched);
    EXPECT_TRUE(parts.vehicle->heard.empty());
}

TEST_F(InteractVehicleTest, ItPlaysOneOfItsSoundsAtAPitchInItsRangeAndWarnsWithoutAnAudioSource) {
    Parts silent = MakeParts(false);
    EXPECT_TRUE(silent.use->TryInteract(*silent.player));
    EXPECT_TRUE(device.Log().Contains(InteractVehicle::NO_AUDIO_SOURCE));
    EXPECT_EQ(silent.vehicle->heard, std::vector<bool>{true});

    Parts parts = MakeParts();
    ASSERT_TRUE(parts.use->audioSource);
    const size_t before = parts.use->audioSource->Played().size();
    parts.use->PlaySound();  // no clips: nothing
    EXPECT_EQ(parts.use->audioSource->Played().size(), before);
    for (const char* name : {"SwitchA", "SwitchB"}) {
        parts.use->SwitchSounds.push_back(World::Current().Assets().Create<AudioClip>(name));
    }
    for (int i = 0; i < 20; ++i) {
        parts.use->PlaySound();
        EXPECT_GE(parts.use->audioSource->pitch, 1.0f);
        EXPECT_LE(parts.use->audioSource->pitch, 1.5f);
    }
    const std::vector<std::string>& played = parts.use->audioSource->Played();
    EXPECT_EQ(played.size(), before + 20);
    EXPECT_NE(std::find(played.begin(), played.end(), "SwitchA"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "SwitchB"), played.end());
}

// Three devices of a match, each with the same networked vehicle switch.
class MatchVehicleTest : public BodiesTest {
protected:
    static constexpr int SWITCH_VIEW = 70;
    void SetUp() override {
        EnterRoom();
        for (int i = 0; i < DeviceCount(); ++i)
            parts.push_back(On(i, [] { return MakeParts(true, SWITCH_VIEW); }));
        Run(5);
    }
    bool Use(int i) {
        return On(i, [&] {
            const Parts& p = parts[static_cast<size_t>(i)];
            return p.use->TryInteract(*p.player);
        });
    }
    std::vector<Parts> parts;
};

TEST_P(MatchVehicleTest, AClientsUseAsksTheMasterWhoseVehicleTurnsOnAndNothingChangesOnTheClient) {
    MakeStandIn(0, Actor(1), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Use(1));
    Run(2 * GetParam() + 3);
    EXPECT_TRUE(parts[1].vehicle->heard.empty());
    EXPECT_TRUE(parts[2].vehicle->heard.empty());
    EXPECT_EQ(parts[0].vehicle->heard, std::vector<bool>{true});
}

TEST_P(MatchVehicleTest, TheMastersUseTurnsItsVehicleOnAndAsksNobody) {
    EXPECT_TRUE(Use(0));
    Run(2 * GetParam() + 3);
    EXPECT_EQ(parts[0].vehicle->heard, std::vector<bool>{true});
    EXPECT_TRUE(parts[1].vehicle->heard.empty());
    EXPECT_TRUE(parts[2].vehicle->heard.empty());
}

INSTANTIATE_TEST_SUITE_P(Latency, MatchVehicleTest, ::testing::Values(0, 4));

}  // namespace
