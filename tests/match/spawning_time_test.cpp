// The spawn wait of a match level: the minimap's circle goes on at once; the score manager and the touch rig
// go on only once a spawner and then the local player exist; the waiting camera goes off a second after
// that. Missing scene objects are logged and skipped.

#include "match/spawning_time.h"

#include <gtest/gtest.h>

#include "match/hx_mp_local_player.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"
#include "shell/score_manager.h"
#include "tests/match/match_room.h"

namespace {

class SpawningTimeTest : public MatchRoomTest {
protected:
    SpawningTimeTest() : MatchRoomTest(1) {}

    struct Level {
        Ref<GameObject> camera;
        Ref<GameObject> scoreManager;
        Ref<GameObject> rig;
        Ref<GameObject> circle;
    };

    // The waiting camera with its wait on a child, as an editor may place it, and the three objects off.
    Level MakeLevel() {
        return On(0, [&] {
            World& world = World::Current();
            world.BeginConstruction();
            Level made;
            made.camera = GameObject::Create("WaitingCamera");
            made.camera->AddComponent<Camera>();
            made.scoreManager = GameObject::Create("ScoreManager");
            made.scoreManager->AddComponent<ScoreManager>();
            made.rig = GameObject::Create("TouchRig");
            made.rig->AddComponent<InputRig>();
            made.circle = GameObject::Create("MiniMapCircle");
            for (const Ref<GameObject>& off : {made.scoreManager, made.rig, made.circle})
                off->SetActive(false);
            auto* wait =
                world.CreateObject("Wait", &made.camera->GetTransform())->AddComponent<SpawningTime>();
            wait->scoreManager = made.scoreManager;
            wait->rig = made.rig;
            wait->miniMapCircle = made.circle;
            world.EndConstruction();
            return made;
        });
    }

    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(SpawningTimeTest, WaitsForTheSpawnerAndTheLocalPlayerThenSwitchesTheMatchOnAndTheCameraOff) {
    const Level level = MakeLevel();
    Run(1);
    EXPECT_TRUE(level.circle->ActiveSelf());
    RunSeconds(2.0f);
    EXPECT_FALSE(level.scoreManager->ActiveSelf()) << "no spawner yet";
    EXPECT_FALSE(level.rig->ActiveSelf());

    On(0, [] { GameObject::Create("Spawner")->AddComponent<FakeSpawner>(); });
    RunSeconds(2.0f);
    EXPECT_FALSE(level.scoreManager->ActiveSelf()) << "no local player yet";
    EXPECT_FALSE(level.rig->ActiveSelf());

    On(0, [] { GameObject::Create("Me")->AddComponent<hx_MPLocalPlayer>(); });
    Run(2);
    EXPECT_TRUE(level.scoreManager->ActiveSelf());
    EXPECT_TRUE(level.rig->ActiveSelf());
    // The score manager found the rig beside it as it started, so it keeps the player's progress.
    On(0, [&] { EXPECT_TRUE(level.scoreManager->GetComponent<ScoreManager>()->IsKeepingProgress()); });
    EXPECT_TRUE(level.camera->ActiveSelf());
    RunSeconds(0.8f);
    EXPECT_TRUE(level.camera->ActiveSelf()) << "within the second";
    RunSeconds(0.3f);
    EXPECT_FALSE(level.camera->ActiveSelf());
}

TEST_F(SpawningTimeTest, MissingSceneObjectsAndAMissingCameraAreLoggedAndSkipped) {
    On(0, [] {
        GameObject::Create("Spawner")->AddComponent<FakeSpawner>();
        GameObject::Create("Me")->AddComponent<hx_MPLocalPlayer>();
        GameObject::Create("Wait")->AddComponent<SpawningTime>();
    });
    RunSeconds(1.5f);
    for (const char* line : {"SpawningTime: no miniMapCircle", "SpawningTime: no scoreManager",
                             "SpawningTime: no rig", "SpawningTime: no camera on Wait"}) {
        EXPECT_TRUE(At(0).Log().Contains(line)) << line;
    }
}

}  // namespace
