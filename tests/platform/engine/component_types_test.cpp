/*
 * Checks that components can be added, and their class tested, by a registered name. The fixture
 * registers three small classes in the registry its device shares. Two of them record their
 * callbacks into the test's list, which they find through a file-level pointer because a class
 * added by name is given no constructor arguments. The tests then compare that list, the returned
 * pointers and the log, on live and inactive objects and in templates.
 */
#include <gtest/gtest.h>

#include "platform/engine/object_template.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

std::vector<std::string>* recorded = nullptr;  // where the registered classes record their callbacks

class Stats : public Recorder {
public:
    // Reads the pointer when the component is built, so it must be set before one is added; the
    // base class writes through its copy at every callback.
    Stats() : Recorder(recorded, "Stats") {}
};
// Inherits the label too, so its callbacks are recorded as "Stats.Awake" and so on.
class TeamStats : public Stats {};
class Marker : public Component {};

}  // namespace

class ComponentTypeTest : public EngineTest {
protected:
    ComponentTypeTest() {
        recorded = &calls;
        componentTypes->Add<Stats>("Stats");
        componentTypes->Add<TeamStats>("TeamStats");
        componentTypes->Add<Marker>("Marker");
    }
    ~ComponentTypeTest() override { recorded = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(ComponentTypeTest, AClassAddedByNameIsThatClassAndWakesLikeAnyOther) {
    Ref<GameObject> player = GameObject::Create("player");
    Component* added = player->AddComponent("TeamStats");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(player->GetComponent<TeamStats>(), added);
    // On an active object both callbacks have run by the time AddComponent returns, while Start
    // waits for the next step and becomes entry 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"Stats.Awake", "Stats.OnEnable"}));
    device.Step();
    EXPECT_EQ(calls[2], "Stats.Start");

    Ref<GameObject> asleep = GameObject::Create("asleep");
    asleep->SetActive(false);
    // Drops the first player's entries, so an empty list shows that the component on the inactive
    // object has not woken.
    calls.clear();
    EXPECT_NE(asleep->AddComponent("Stats"), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ComponentTypeTest, AnUnknownNameIsLoggedAndAddsNothing) {
    Ref<GameObject> player = GameObject::Create("player");
    const size_t before = player->Components().size();
    // An unregistered name, an empty one and one that differs from "Stats" only in case: matching
    // is exact.
    for (const char* name : {"hx_Missing", "", "stats"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(player->AddComponent(name), nullptr);
        EXPECT_TRUE(device.Log().Contains("AddComponent: no component class named '" + std::string(name) +
                                          "' is registered; nothing was added to 'player'."));
    }
    EXPECT_EQ(player->Components().size(), before);
}

TEST_F(ComponentTypeTest, AClassIsTestedByNameIncludingTheClassesItDerivesFrom) {
    Ref<GameObject> player = GameObject::Create("player");
    const Component& team = *player->AddComponent("TeamStats");
    const Component& plain = *player->AddComponent("Stats");
    const Component& marker = *player->AddComponent("Marker");
    struct Case {
        const Component* component;
        const char* className;
        bool is;
    };
    // A class answers to its own name and to its base's, but not to a derived one's: TeamStats is
    // a Stats, a plain Stats is no TeamStats. An unregistered name gives false.
    for (const Case& c :
         {Case{&team, "TeamStats", true}, Case{&team, "Stats", true}, Case{&plain, "TeamStats", false},
          Case{&plain, "Stats", true}, Case{&marker, "Stats", false}, Case{&marker, "Marker", true},
          Case{&marker, "Unknown", false}}) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(componentTypes->IsOfClass(*c.component, c.className), c.is);
    }
}

TEST_F(ComponentTypeTest, ANameIsRegisteredOnceAndTheFirstClassStays) {
    EXPECT_FALSE(componentTypes->Add<Marker>("Stats"));
    EXPECT_TRUE(device.Log().Contains("a component class named 'Stats' is already registered"));
    EXPECT_FALSE(componentTypes->Add<Marker>(""));
    Ref<GameObject> player = GameObject::Create("player");
    // Marker does not derive from Stats, so a successful cast shows that the refused Add left the
    // first class in place.
    EXPECT_NE(dynamic_cast<Stats*>(player->AddComponent("Stats")), nullptr);
}

TEST_F(ComponentTypeTest, AClassAddedByNameInATemplateWakesAfterTheBuilder) {
    templates->Add("Player", [this](GameObject& root) {
        root.AddComponent("Stats");
        // Waking is held back while the builder runs, so a builder can still set fields that Awake
        // or OnEnable will read.
        EXPECT_TRUE(calls.empty());
    });
    Ref<GameObject> player = ObjectTemplate("Player").Instantiate();
    ASSERT_TRUE(player);
    EXPECT_NE(player->GetComponent<Stats>(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"Stats.Awake", "Stats.OnEnable"}));
}

TEST(ComponentTypes, ADeviceMadeWithoutClassesAddsNoneByName) {
    // Built from default settings instead of the fixture's, so no class names have been registered
    // for it.
    Device device(DeviceSettings{});
    DeviceScope scope(device);
    Ref<GameObject> object = GameObject::Create("object");
    EXPECT_EQ(object->AddComponent("Stats"), nullptr);
    EXPECT_TRUE(device.Log().Contains("no component class named 'Stats' is registered"));
}
