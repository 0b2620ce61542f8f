/*
 * Checks object templates: named builder functions that are run anew for each copy to fill an
 * empty root object. The fixture registers a "Soldier" with a "Gun" child, both carrying a
 * component that logs its life-cycle calls into `calls`. Tests make copies by name and compare
 * that log, the world poses and the number of objects in the world. The rule behind many of them
 * is that a copy wakes only after its builder has finished.
 */
#include <gtest/gtest.h>

#include "platform/engine/audio_source.h"
#include "platform/engine/object_template.h"
#include "tests/platform/core/near_vector.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// Remembers the editor value it saw when it woke, so a test can tell whether the builder ran first.
class Tuned : public Recorder {
public:
    using Recorder::Recorder;
    int damage = 0;
    // Stays at -1 if Awake never ran, and would read 0 if Awake ran before the builder assigned
    // `damage`.
    int damageAtAwake = -1;
    void Awake() override {
        // Takes the value before Recorder adds its own entry to the log.
        damageAtAwake = damage;
        Recorder::Awake();
    }
};

}  // namespace

class TemplateTest : public EngineTest {
protected:
    TemplateTest() {
        // The lambda runs once per copy, not at registration, and writes to this fixture's `calls`
        // each time. The root's position, scale and the gun's offset are chosen unequal to the
        // defaults so that later tests can tell whether they were kept or replaced.
        templates->Add("Soldier", [this](GameObject& root) {
            root.GetTransform().localPosition = Vector3(1, 2, 3);
            root.GetTransform().localScale = Vector3(2.0f);
            root.AddComponent<Tuned>(&calls, "root")->damage = 30;
            Ref<GameObject> gun = world().CreateObject("Gun", &root.GetTransform());
            gun->GetTransform().localPosition = Vector3(0, 0, 1);
            gun->AddComponent<Tuned>(&calls, "gun")->damage = 5;
        });
    }
    std::vector<std::string> calls;
};

TEST_F(TemplateTest, ACopyWakesOnceItsBuilderHasSetItsValuesAndStartsOnTheNextFrame) {
    Ref<GameObject> soldier =
        ObjectTemplate("Soldier").Instantiate(Vector3(10, 0, 0), Euler(Vector3(0, 90, 0)));
    ASSERT_TRUE(soldier);
    EXPECT_EQ(soldier->GetName(), "Soldier");
    EXPECT_EQ(soldier->GetComponent<Tuned>()->damageAtAwake, 30);
    EXPECT_EQ(soldier->GetTransform().Find("Gun")->GetGameObject().GetComponent<Tuned>()->damageAtAwake, 5);
    // Waking happens inside Instantiate, with no step needed. The root gets both Awake and
    // OnEnable before its child gets either.
    EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "gun.Awake", "gun.OnEnable"}));
    calls.clear();
    device.Step();
    EXPECT_EQ(calls[0], "root.Start");
    EXPECT_EQ(calls[1], "gun.Start");
}

TEST_F(TemplateTest, APoseIsTheCopysWorldPoseAndKeepsItsScale) {
    Ref<GameObject> parent = GameObject::Create("parent");
    parent->GetTransform().localPosition = Vector3(0, 5, 0);
    // The cast gives both list elements the type Transform*; a bare nullptr would stop the loop
    // from deducing one element type.
    for (Transform* under : {static_cast<Transform*>(nullptr), &parent->GetTransform()}) {
        SCOPED_TRACE(under != nullptr ? "under a parent" : "at the root");
        Ref<GameObject> soldier =
            ObjectTemplate("Soldier").Instantiate(Vector3(10, 0, 0), Euler(Vector3(0, 90, 0)), under);
        const Transform& t = soldier->GetTransform();
        EXPECT_EQ(t.Parent(), under);
        EXPECT_TRUE(Near(t.Position(), Vector3(10, 0, 0)));
        // A yaw of 90 degrees turns forward from +z to +x. The gun, 1 unit ahead under a root
        // scale of 2, therefore lands 2 units along x from the root, at (12, 0, 0).
        EXPECT_TRUE(Near(t.Forward(), Vector3(1, 0, 0)));
        EXPECT_TRUE(Near(t.localScale, Vector3(2.0f)));
        // The child keeps its place in the copy: one unit ahead of the root, scaled by it.
        EXPECT_TRUE(Near(t.Find("Gun")->Position(), Vector3(12, 0, 0)));
    }
}

// The template's root has position (1, 2, 3) and scale 2, the parent position (0, 5, 0) and scale
// 4. Taken as local values they give 4 * (1, 2, 3) + (0, 5, 0) = (4, 13, 12) and a scale of 8.
// Taken as world values they come out unchanged, whatever the parent's transform is.
TEST_F(TemplateTest, UnderAParentTheTemplatesValuesAreLocalUnlessAskedToStayInTheWorld) {
    Ref<GameObject> parent = GameObject::Create("parent");
    parent->GetTransform().localPosition = Vector3(0, 5, 0);
    parent->GetTransform().localScale = Vector3(4.0f);
    struct Case {
        bool worldSpace;
        Vector3 position, scale;  // world values of the copy's root
    };
    for (const Case& c : {Case{.worldSpace = false, .position = Vector3(4, 13, 12), .scale = Vector3(8.0f)},
                          Case{.worldSpace = true, .position = Vector3(1, 2, 3), .scale = Vector3(2.0f)}}) {
        SCOPED_TRACE(c.worldSpace);
        Ref<GameObject> soldier =
            ObjectTemplate("Soldier").Instantiate(&parent->GetTransform(), c.worldSpace);
        ASSERT_TRUE(soldier);
        EXPECT_EQ(soldier->GetTransform().Parent(), &parent->GetTransform());
        EXPECT_TRUE(Near(soldier->GetTransform().Position(), c.position));
        EXPECT_TRUE(Near(soldier->GetTransform().LossyScale(), c.scale));
    }
}

TEST_F(TemplateTest, ACopyUnderAnInactiveParentWakesWhenTheParentIsActivated) {
    Ref<GameObject> parent = GameObject::Create("parent");
    parent->SetActive(false);
    Ref<GameObject> soldier = ObjectTemplate("Soldier").Instantiate(&parent->GetTransform());
    ASSERT_TRUE(soldier);
    // The copy exists in full but none of its components has woken, since an inactive parent makes
    // the whole branch inactive. Activation then yields the same order of calls as an ordinary
    // copy.
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "gun.Awake", "gun.OnEnable"}));
}

TEST_F(TemplateTest, ACopyMadeWhileASceneIsBuiltWakesWithTheScene) {
    registry->Add("Arena", [this] {
        ObjectTemplate("Soldier").Instantiate();
        // Runs inside the step below, while the scene is still under construction, and shows that
        // the copy's wake-up is put off until the scene's builder returns.
        EXPECT_TRUE(calls.empty());
    });
    SceneManager::LoadScene("Arena");
    device.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "gun.Awake", "gun.OnEnable"}));
    // The copy belongs to the scene being built, not to the one that was active when the load was
    // requested.
    EXPECT_EQ(GameObject::Find("Soldier")->SceneId(), SceneManager::GetActiveScene().id);
}

TEST_F(TemplateTest, AMissingTemplateIsLoggedAndCreatesNothing) {
    struct Case {
        ObjectTemplate missing;
        const char* logged;
    };
    for (const Case& c :
         {Case{ObjectTemplate("Ghost"),
               "Object template 'Ghost' couldn't be instantiated because "
               "it has not been registered; nothing was created."},
          Case{ObjectTemplate(),
               "ObjectTemplate.Instantiate: the object template is null; nothing was created."}}) {
        SCOPED_TRACE(c.logged);
        const size_t before = world().Objects().size();
        EXPECT_FALSE(c.missing.Instantiate(Vector3(0), IdentityRotation()));
        EXPECT_FALSE(c.missing.Instantiate());
        EXPECT_EQ(world().Objects().size(), before);
        // Both overloads of Instantiate are tried, and each logs the message once.
        EXPECT_EQ(device.Log().Count(c.logged), 2);
        // A failed copy must not leave the world in its construction state, in which wake-ups are
        // held back.
        EXPECT_FALSE(world().Constructing());
    }
}

TEST_F(TemplateTest, ANameIsRegisteredOnceAndTheFirstBuilderStays) {
    // The refused builder would rename the root, so the name checked below reveals which of the
    // two ran.
    EXPECT_FALSE(templates->Add("Soldier", [](GameObject& root) { root.SetName("impostor"); }));
    EXPECT_TRUE(device.Log().Contains("an object template named 'Soldier' is already registered"));
    EXPECT_EQ(ObjectTemplate("Soldier").Instantiate()->GetName(), "Soldier");
    // An empty name and an empty builder are both refused, and the refused entry can't be found
    // afterwards.
    EXPECT_FALSE(templates->Add("", [](GameObject&) {}));
    EXPECT_FALSE(templates->Add("Empty", TemplateBuilder()));
    EXPECT_EQ(templates->Find("Empty"), nullptr);
}

TEST_F(TemplateTest, TemplatesAreSharedByTheDevicesMadeWithTheSameSettings) {
    Device second(MakeSettings());
    // Makes the second device the current one, so Instantiate creates its copy in that world.
    // Being declared after the device, the scope also ends before it.
    DeviceScope inSecond(second);
    Ref<GameObject> copy = ObjectTemplate("Soldier").Instantiate();
    ASSERT_TRUE(copy);
    EXPECT_EQ(&copy->OwnerWorld(), &second.GetWorld());
    for (const auto& object : device.GetWorld().Objects()) EXPECT_NE(object->GetName(), "Soldier");
}

TEST_F(TemplateTest, InspectingATemplateShowsWhatItHoldsWithoutWakingOrKeepingIt) {
    const size_t before = world().Objects().size();
    EXPECT_TRUE(ObjectTemplate("Soldier").Contains<Tuned>());
    EXPECT_FALSE(ObjectTemplate("Soldier").Contains<AudioSource>());
    std::vector<std::string> children;
    // The builder runs to produce a root for the callback, yet searches of the world don't find
    // it, and the object count is the same afterwards. The names are copied into strings because
    // the root doesn't outlast the call.
    EXPECT_TRUE(ObjectTemplate("Soldier").Inspect([&](const GameObject& root) {
        EXPECT_EQ(world().FindObjectOfType<Tuned>(), nullptr);
        EXPECT_FALSE(GameObject::Find("Soldier"));
        for (const Transform* child : root.GetTransform().Children())
            children.push_back(child->GetGameObject().GetName());
    }));
    EXPECT_EQ(children, std::vector<std::string>{"Gun"});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world().Objects().size(), before);
    // A frame is stepped to show that no wake-up or Start was left pending.
    device.Step();
    EXPECT_TRUE(calls.empty());

    EXPECT_FALSE(ObjectTemplate("Ghost").Contains<Tuned>());
    // The callback fails the test if it is called at all, so a null template has to return false
    // without reaching it.
    EXPECT_FALSE(ObjectTemplate().Inspect([](const GameObject&) { ADD_FAILURE() << "nothing to look at"; }));
    EXPECT_TRUE(
        device.Log().Contains("ObjectTemplate.Inspect: the object template is null; nothing was created."));
}
