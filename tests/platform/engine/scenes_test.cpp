/*
 * Drives scene loading through a device that is stepped frame by frame, checking when a requested
 * load takes effect, how an asynchronous load reports its progress, and what a replacement scene
 * keeps or resets. The fixture registers two scenes that build one named object apiece, so finding
 * that object shows its scene was built, and it collects the names passed to sceneLoaded. The
 * tests request a load, step the device and only then look for the result.
 */
#include <gtest/gtest.h>

#include "tests/platform/engine/engine_fixture.h"

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        // A test below expects build index 0 for "First", the scene registered first, so keep it
        // ahead of "Second".
        registry->Add("First", [] { GameObject::Create("first-object"); });
        registry->Add("Second", [] { GameObject::Create("second-object"); });
        watch = world().Scenes().sceneLoaded.Add(
            [this](const Scene& s, LoadSceneMode) { loaded.push_back(s.name); });
    }
    std::vector<std::string> loaded;
    // Members are destroyed in reverse order, so the subscription goes before `loaded`, the vector
    // its callback writes to.
    Subscription watch;
};

TEST_F(SceneTest, SynchronousLoadHappensAtTheEndOfTheFrame) {
    SceneManager::LoadScene("First");
    EXPECT_EQ(GameObject::Find("first-object"), nullptr);
    device.Step();
    EXPECT_TRUE(GameObject::Find("first-object"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First"}));
}

TEST_F(SceneTest, AsynchronousLoadRisesToPointNineThenCompletesOnALaterFrame) {
    // Two loading frames share the climb to 0.9, so each adds 0.45; activation then takes a third
    // step.
    world().Scenes().asyncLoadFrames = 2;
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(op->progress, 0.0f);
    device.Step();
    EXPECT_FLOAT_EQ(op->progress, 0.45f);
    device.Step();
    EXPECT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    device.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(GameObject::Find("second-object"));
}

TEST_F(SceneTest, ActivationCanBeHeldAtPointNine) {
    auto op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    device.RunFrames(10);
    EXPECT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    device.Step();
    EXPECT_TRUE(op->isDone);
}

TEST_F(SceneTest, LoadReplacesTheSceneButKeepsObjectsMarkedToSurvive) {
    SceneManager::LoadScene("First");
    device.Step();
    auto first = GameObject::Find("first-object");
    auto keeper = GameObject::Create("keeper");
    auto keeperChild = GameObject::Create("keeper-child");
    keeperChild->GetTransform().SetParent(&keeper->GetTransform());
    // Only the parent is marked; keeper-child must survive through it.
    world().DontDestroyOnLoad(keeper.Get());
    SceneManager::LoadScene("Second");
    device.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(keeperChild);
    EXPECT_TRUE(GameObject::Find("second-object"));
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsWhenALoadReplacesTheScenes) {
    device.RunFrames(30);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, 1e-4f);  // no load yet: since startup
    SceneManager::LoadScene("First");
    device.Step();
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-5f);
    device.RunFrames(6);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-4f);
    // Total time ignores the load: 30 + 1 + 6 frames is 37/60 s, which is 31/60 + 0.1.
    EXPECT_NEAR(Time::time(), 31.0f / 60.0f + 0.1f, 1e-4f);

    SceneManager::LoadScene("Missing");  // loads nothing, so the level's time runs on
    device.Step();
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 7.0f / 60.0f, 1e-4f);

    auto op = SceneManager::LoadSceneAsync("Second");
    while (!op->isDone) device.Step();
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-5f);
    device.Step();
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f / 60.0f, 1e-5f);
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndLoadsNothing) {
    SceneManager::LoadScene("First");
    device.Step();
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    SceneManager::LoadScene(42);
    // Leaves a queued load several frames in which it could wrongly take effect before the active
    // scene is checked.
    device.RunFrames(3);
    EXPECT_TRUE(device.Log().Contains("Scene 'Nowhere' couldn't be loaded"));
    EXPECT_TRUE(device.Log().Contains("build index 42"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
}
