// The player event handler: bindings attached from a component's table, values that the newest provider
// answers, attempts, the messages, the named states and the first-person type test.

#include "platform/fps/hx_player_event_handler.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_player_bindings.h"

namespace {

// Records what the handler tells it, as a network relay on the player would.
class Relay : public Behaviour {
public:
    // One list for all callbacks, so the tests can check the order in which they ran as well as
    // how often.
    std::vector<std::string> heard;
    bool allowWeapon = true;
    Vector2 look{10.0f, 20.0f};

    void OnStart_Crouch() { heard.push_back("start Crouch"); }
    void OnStop_Crouch() { heard.push_back("stop Crouch"); }
    void OnStart_SetWeapon() { heard.push_back("start SetWeapon"); }
    // Leaves no entry in the list, so being asked for permission does not show up in the expected
    // sequences.
    bool CanStart_SetWeapon() { return allowWeapon; }
    bool OnAttempt_Fire() {
        heard.push_back("fire");
        return true;
    }
    void OnMessage_HUDText(std::string text) { heard.push_back("hud " + text); }

    // Builds a new table on every call, mixing entries bound by activity id, by framework name and
    // by member of the event handler. The rotation entry captures this component, so its getter
    // and setter must not be called once the component is gone. The std::move lets the finished
    // table be moved into the result.
    hx_PlayerBindings<Relay> Bindings() {
        return std::move(hx_PlayerBindings<Relay>(this)
                             .OnStart(hx_ActivityId::CROUCH, &Relay::OnStart_Crouch)
                             .Named("OnStop_Crouch", &Relay::OnStop_Crouch)
                             .Named("OnStart_SetWeapon", &Relay::OnStart_SetWeapon)
                             .Named("CanStart_SetWeapon", &Relay::CanStart_SetWeapon)
                             .Value<Vector2>(
                                 &hx_PlayerEventHandler::Rotation, [this] { return look; },
                                 [this](const Vector2& v) { look = v; })
                             .Attempt(&hx_PlayerEventHandler::Fire, &Relay::OnAttempt_Fire)
                             .Message(&hx_PlayerEventHandler::HUDText, &Relay::OnMessage_HUDText));
    }
};

class PlayerEventHandlerTest : public ::testing::Test {
protected:
    PlayerEventHandlerTest() : device(DeviceSettings{}), scope(device) {
        Ref<GameObject> object = GameObject::Create("player");
        player = object->AddComponent<hx_PlayerEventHandler>();
        relay = object->AddComponent<Relay>();
    }

    Device device;
    // Declared after the device, so it is built after it and destroyed before it. The constructor
    // body creates objects and needs this scope already in force.
    DeviceScope scope;
    hx_PlayerEventHandler* player = nullptr;
    Relay* relay = nullptr;
};

TEST_F(PlayerEventHandlerTest, ARegisteredTableBindsEachEntryUnderItsFrameworkName) {
    player->Register(relay->Bindings());

    // Names come back in the order the table was built. The crouch start was bound by id and still
    // appears as "OnStart_Crouch", the same form the name-based entries use.
    EXPECT_EQ(player->BindingNames(*relay),
              (std::vector<std::string>{"OnStart_Crouch", "OnStop_Crouch", "OnStart_SetWeapon",
                                        "CanStart_SetWeapon", "OnValue_Rotation", "OnAttempt_Fire",
                                        "OnMessage_HUDText"}));
    EXPECT_TRUE(player->Crouch.TryStart());
    player->Crouch.Stop();
    relay->allowWeapon = false;
    EXPECT_FALSE(player->SetWeapon.TryStart(2)) << "the start condition refuses";
    relay->allowWeapon = true;
    EXPECT_TRUE(player->SetWeapon.TryStart(2));
    EXPECT_TRUE(player->Fire.Try());
    player->HUDText.Send("Ammo +30");
    EXPECT_EQ(player->Rotation.Get(), Vector2(10.0f, 20.0f));

    // "start SetWeapon" appears once although two starts were tried: the refused one must not
    // reach the start callback.
    EXPECT_EQ(relay->heard, (std::vector<std::string>{"start Crouch", "stop Crouch", "start SetWeapon",
                                                      "fire", "hud Ammo +30"}));
}

TEST_F(PlayerEventHandlerTest, RegisteringAgainReplacesAndUnregisteringDetachesEverything) {
    player->Register(relay->Bindings());
    // A second registration of the same component must drop the first set of bindings, or the
    // single start below would be recorded twice.
    player->Register(relay->Bindings());
    player->Crouch.Start();
    EXPECT_EQ(relay->heard, std::vector<std::string>{"start Crouch"}) << "bound once, not twice";

    player->Unregister(*relay);
    EXPECT_FALSE(player->IsRegistered(*relay));
    player->Crouch.Stop();
    // If the condition were still bound, this would make the start below fail, so its success
    // shows that the condition was detached.
    relay->allowWeapon = false;
    EXPECT_TRUE(player->SetWeapon.TryStart(1)) << "its condition went with it";
    EXPECT_FALSE(player->Fire.Try()) << "an attempt nobody decides fails";
    EXPECT_EQ(relay->heard, std::vector<std::string>{"start Crouch"});
}

TEST_F(PlayerEventHandlerTest, ABindingNameThatNamesNoActivityIsLoggedAndSkipped) {
    // The names fail in different ways: an unknown activity, an unknown prefix, no activity after
    // the prefix, and wrong letter case. A binding name therefore needs both parts, spelled
    // exactly; a bad one adds no entry to the table.
    for (const char* name : {"OnStart_Fly", "OnBegin_Crouch", "OnStart_", "onstart_crouch"}) {
        SCOPED_TRACE(name);
        hx_PlayerBindings<Relay> bindings(relay);
        bindings.Named(name, &Relay::OnStart_Crouch);
        EXPECT_TRUE(bindings.Entries().empty());
        EXPECT_TRUE(device.Log().Contains(std::string("\"") + name + "\" names no activity binding"));
    }
}

TEST_F(PlayerEventHandlerTest, AComponentDestroyedWhileRegisteredNoLongerAnswers) {
    Ref<GameObject> other = GameObject::Create("puppet");
    Relay* puppet = other->AddComponent<Relay>();
    puppet->look = Vector2(1.0f, 2.0f);
    player->Register(puppet->Bindings());
    EXPECT_EQ(player->Rotation.Get(), Vector2(1.0f, 2.0f));

    // The puppet is destroyed without being unregistered first. Its bindings must lapse by
    // themselves, or the calls below would run on a destroyed component.
    device.GetWorld().DestroyImmediate(other.Get());

    player->Crouch.Start();
    EXPECT_FALSE(player->Fire.Try());
    EXPECT_EQ(player->Rotation.Get(), Vector2(0.0f, 0.0f)) << "back to the stored value";
}

TEST_F(PlayerEventHandlerTest, TheNewestLivingProviderAnswersAValue) {
    Ref<GameObject> cameraObject = GameObject::Create("camera");
    Ref<GameObject> puppetObject = GameObject::Create("puppet");
    Vector2 camera{5.0f, 0.0f};
    Vector2 puppet{7.0f, 0.0f};

    EXPECT_EQ(player->Rotation.Get(), Vector2(0.0f)) << "unbound: the default";
    player->Rotation.Set(Vector2(3.0f, 4.0f));
    EXPECT_EQ(player->Rotation.Get(), Vector2(3.0f, 4.0f)) << "unbound: plain storage";

    // Providers stack up in the order they bind. While at least one is alive, gets and sets go to
    // the newest, and the value's own storage is left alone.
    Subscription byCamera = player->Rotation.Bind(
        cameraObject.Get(), [&camera] { return camera; }, [&camera](const Vector2& v) { camera = v; });
    Subscription byPuppet = player->Rotation.Bind(
        puppetObject.Get(), [&puppet] { return puppet; }, [&puppet](const Vector2& v) { puppet = v; });
    player->Rotation.Set(Vector2(9.0f, 9.0f));
    EXPECT_EQ(puppet, Vector2(9.0f, 9.0f));
    EXPECT_EQ(camera, Vector2(5.0f, 0.0f)) << "the older provider is not asked";

    // Dropping the newest handle brings the older provider back, with the 5 it held all along.
    byPuppet.Reset();
    EXPECT_EQ(player->Rotation.Get(), Vector2(5.0f, 0.0f));
    // The camera's handle is still held here, so it is the owner's destruction that ends the
    // binding. The stored (3, 4) returns because the set of (9, 9) went to the puppet and never
    // reached the storage.
    device.GetWorld().DestroyImmediate(cameraObject.Get());
    EXPECT_EQ(player->Rotation.Get(), Vector2(3.0f, 4.0f)) << "with every provider gone, the stored value";
}

TEST_F(PlayerEventHandlerTest, DefaultsOfUnboundValuesLetAPlayerWithoutComponentsAnswer) {
    EXPECT_TRUE(player->InputAllowGameplay.Get());
    EXPECT_FALSE(player->Grounded.Get());
    EXPECT_EQ(player->CurrentWeaponIndex.Get(), 0);
    EXPECT_FALSE(player->Platform.Get());
    EXPECT_FALSE(player->Interactable.Get());
    EXPECT_FLOAT_EQ(player->Radius.Get(), 0.5f);
    EXPECT_FLOAT_EQ(player->Height.Get(), 2.0f);
    EXPECT_FALSE(player->AutoReload.Try());
}

TEST_F(PlayerEventHandlerTest, ReadOnlyAndNonFiniteSetsAreRefusedWithALogLine) {
    // Bound with a getter and no setter, which makes the value read-only: the set of 10 is dropped
    // and reads still give 80.
    Subscription health = player->Health.Bind(relay, [] { return 80.0f; });
    player->Health.Set(10.0f);
    EXPECT_FLOAT_EQ(player->Health.Get(), 80.0f);
    EXPECT_TRUE(device.Log().Contains("the value \"Health\" is read-only here; the set was dropped."));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    player->Velocity.Set(Vector3(1.0f, 2.0f, 3.0f));
    // Each vector spoils a different component, so a check of x alone would let two of them
    // through.
    for (const Vector3& bad : {Vector3(nan, 0, 0), Vector3(0, inf, 0), Vector3(0, 0, -inf)}) {
        player->Velocity.Set(bad);
        EXPECT_EQ(player->Velocity.Get(), Vector3(1.0f, 2.0f, 3.0f));
    }
    player->Rotation.Set(Vector2(nan, 1.0f));
    // One bad component refuses the whole vector. Rotation was never set in this test, so it keeps
    // its default of zero, and the valid y of 1 is not taken over either.
    EXPECT_EQ(player->Rotation.Get(), Vector2(0.0f));
    EXPECT_TRUE(
        device.Log().Contains("the value \"Velocity\" was given a non-finite value; it keeps its value."));
}

TEST_F(PlayerEventHandlerTest, NamedStatesAnnounceOnlyChanges) {
    std::vector<std::string> changes;
    Subscription listen = player->StateChanged.Register(
        relay, [&changes](std::string state, bool on) { changes.push_back(state + (on ? " on" : " off")); });

    // The constant and the literal name the same state. Of the four calls, two change it, so
    // listeners hear two announcements; setting a state to what it already is stays silent.
    player->SetState(hx_PlayerEventHandler::FREEZE, true);
    player->SetState("Freeze", true);
    EXPECT_TRUE(player->IsState("Freeze"));
    EXPECT_FALSE(player->IsState("Zoom"));
    player->SetState("Freeze", false);
    player->SetState("Freeze", false);

    EXPECT_EQ(changes, (std::vector<std::string>{"Freeze on", "Freeze off"}));
    EXPECT_FALSE(player->IsState("Freeze"));
}

TEST_F(PlayerEventHandlerTest, TheStopMessageReachesEveryListener) {
    int stops = 0;
    Subscription a = player->Stop.Register(relay, [&stops] { ++stops; });
    Subscription b = player->Stop.Register(relay, [&stops] { stops += 10; });
    player->Stop.Send();
    EXPECT_EQ(stops, 11);
}

TEST_F(PlayerEventHandlerTest, EachActivityIdReachesTheActivityOfItsName) {
    // COUNT ends the range of ids and is also the answer for an unknown name, so it has to stay
    // behind the real ones. An id added before it needs a name and an activity on the handler for
    // this loop to pass.
    for (int i = 0; i < static_cast<int>(hx_ActivityId::COUNT); ++i) {
        const auto id = static_cast<hx_ActivityId>(i);
        SCOPED_TRACE(hx_ActivityName(id));
        EXPECT_STREQ(player->Activity(id).Name(), hx_ActivityName(id));
        EXPECT_EQ(hx_ActivityByName(hx_ActivityName(id)), id);
    }
    EXPECT_EQ(hx_ActivityByName("Fly"), hx_ActivityId::COUNT);
}

// A bad id is logged and answered with a spare activity of the device: starting it, or listening to it,
// on one device is not seen on another.
TEST_F(PlayerEventHandlerTest, TheSpareActivityOfABadIdBelongsToItsDevice) {
    const auto bad = static_cast<hx_ActivityId>(99);
    hx_Activity& here = player->Activity(bad);
    EXPECT_TRUE(device.Log().Contains("there is no activity with that id"));
    EXPECT_EQ(&player->Activity(bad), &here) << "one spare per device";
    // Started before the listener is attached, so the counter stays at 0 unless a later start,
    // such as the one on the other device, leaks through.
    here.Start();
    int heardHere = 0;
    const Subscription listening = here.OnStart([&] { ++heardHere; });

    Device other(DeviceSettings{});
    // Takes over from the fixture's scope for the rest of the test, so the object below is created
    // on the second device.
    DeviceScope otherScope(other);
    hx_PlayerEventHandler* otherPlayer = GameObject::Create("other")->AddComponent<hx_PlayerEventHandler>();
    hx_Activity& there = otherPlayer->Activity(bad);
    EXPECT_FALSE(there.Active()) << "started on the first device only";
    there.Start();
    EXPECT_EQ(heardHere, 0) << "the first device's listener hears nothing of the other's";
}

TEST_F(PlayerEventHandlerTest, ATypeTestTellsTheFirstPersonHandlerApart) {
    Ref<GameObject> local = GameObject::Create("local");
    local->AddComponent<hx_FPPlayerEventHandler>();

    EXPECT_NE(local->GetComponent<hx_FPPlayerEventHandler>(), nullptr);
    // Lookup by type also matches derived components, so asking for the base finds the
    // first-person handler. The reverse does not hold: a plain handler gives null for the
    // first-person type.
    EXPECT_NE(local->GetComponent<hx_PlayerEventHandler>(), nullptr) << "it is a player event handler too";
    EXPECT_EQ(player->GetGameObject().GetComponent<hx_FPPlayerEventHandler>(), nullptr);
}

}  // namespace
