/*
 * Checks global events whose listeners are kept separately for each device. The event objects are
 * shared, and the DeviceScope in force decides whose listeners a registration or a send touches,
 * so the tests open a scope before using them. A listener needs both its subscription handle and,
 * if it was given one, its owner object; losing either ends it.
 */
#include "platform/core/device_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"

namespace {

DeviceSettings Named(const char* name) {
    DeviceSettings s;
    s.name = name;
    return s;
}

// Hears the drop-item event while it lives, as a relay on the match object would.
class DropRelay : public Behaviour {
public:
    std::vector<std::string> heard;
    void Awake() override { dropped = hx_Events::TRANSMIT_DROP_ITEM.Register(this, &DropRelay::OnDrop); }
    void OnDrop(std::string type, Vector3 position, float yaw, Ref<Transform> player, int item, int units) {
        // Flattens the arguments into one string, so a single comparison checks their values and
        // order. std::to_string prints floats with six decimals, hence "1.000000" for an x of 1.
        heard.push_back(type + " at " + std::to_string(position.x) + " yaw " + std::to_string(yaw) + " by " +
                        (player ? player->GetGameObject().GetName() : "none") + " item " +
                        std::to_string(item) + " x" + std::to_string(units));
    }

private:
    Subscription dropped;
};

class GlobalEventTest : public ::testing::Test {
protected:
    Device a{Named("a")};
    Device b{Named("b")};
};

}  // namespace

TEST_F(GlobalEventTest, AListenerHearsTheTypedArgumentsOfItsOwnDeviceOnly) {
    DropRelay* relay = nullptr;
    {
        DeviceScope scope(a);
        relay = GameObject::Create("relay")->AddComponent<DropRelay>();
    }
    {
        DeviceScope scope(b);
        // The relay was registered under the first device, so the same event counts no listeners
        // here.
        EXPECT_EQ(hx_Events::TRANSMIT_DROP_ITEM.ListenerCount(), 0u);
        hx_Events::TRANSMIT_DROP_ITEM.Send("Rifle", Vector3(1, 0, 0), 90.0f, Ref<Transform>(), 7, 30);
    }
    EXPECT_TRUE(relay->heard.empty()) << "another device's raise";
    {
        DeviceScope scope(a);
        Ref<GameObject> dropper = GameObject::Create("dropper");
        hx_Events::TRANSMIT_DROP_ITEM.Send("Rifle", Vector3(1, 0, 0), 90.0f, &dropper->GetTransform(), 7, 30);
    }
    EXPECT_EQ(relay->heard,
              std::vector<std::string>{"Rifle at 1.000000 yaw 90.000000 by dropper item 7 x30"});
}

TEST_F(GlobalEventTest, AListenerGoesWithItsSubscriptionOrItsObject) {
    DeviceScope scope(a);
    int heard = 0;
    Subscription plain = hx_Events::DISCONNECTED.Register([&] { ++heard; });
    Ref<GameObject> holder = GameObject::Create("holder");
    // The two listeners add 1 and 10, so the total tells which of them ran: 11 means both, once
    // each.
    Subscription owned = hx_Events::DISCONNECTED.Register(holder.Get(), [&] { heard += 10; });
    hx_Events::DISCONNECTED.Send();
    EXPECT_EQ(heard, 11);
    // The two ways of ending are tested apart: the owned listener goes with its object although
    // its handle is still held, and the plain one goes when its handle is reset.
    a.GetWorld().Destroy(holder.Get());
    a.Step();
    plain.Reset();
    hx_Events::DISCONNECTED.Send();
    EXPECT_EQ(heard, 11) << "neither a dropped handle nor a destroyed owner hears it";
}

TEST_F(GlobalEventTest, AnEventSomePartMustHearLogsWhenNothingListens) {
    DeviceScope scope(a);
    // A plain Send with no listener is silent; the requiring form logs the event's name.
    hx_Events::HUD_TEXT.Send(Ref<Transform>(), "quiet");
    EXPECT_FALSE(a.Log().Contains("nothing listens"));
    hx_Events::HUD_TEXT.SendRequiringListener(Ref<Transform>(), "heard by nobody");
    EXPECT_TRUE(a.Log().Contains("Global event \"HUDText\" was sent, but nothing listens to it."));
    std::string shown;
    Subscription hud =
        hx_Events::HUD_TEXT.Register([&](const Ref<Transform>&, const std::string& text) { shown = text; });
    // The earlier complaint is still in the log and would make the last check fail.
    a.Log().Clear();
    hx_Events::HUD_TEXT.SendRequiringListener(Ref<Transform>(), "ammo low");
    EXPECT_EQ(shown, "ammo low");
    EXPECT_FALSE(a.Log().Contains("nothing listens"));
}
