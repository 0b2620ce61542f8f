/*
 * Drives the menu's rank ladder, rank bar, cash and XP labels and map chooser on a bare device,
 * and checks what they show for given stored values. Each widget test follows one path: write
 * SecurePrefs, build the objects between BeginConstruction and EndConstruction, step the device so
 * the components start, then read sliders, lock images and texts. The prefs must be in place
 * before that step, because the widgets are expected to show what was stored when they started.
 * Rows come from templates that the fixture registers by name. One test needs no device and only
 * compares the default ladder tables with each other.
 */
#include "shell/rank_ladder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/template_registry.h"
#include "shell/constante_moje.h"
#include "shell/map_chooser.h"
#include "shell/rank_widgets.h"
#include "shell/scene_names.h"
#include "shell/score_manager.h"
#include "tests/shell/shell_fixture.h"

namespace {
// Rows made by a template as the menu's, on a device whose registry holds them.
class LadderTest : public ::testing::Test {
protected:
    LadderTest()
        : templates(std::make_shared<TemplateRegistry>()), device(Settings(templates)), scope(device) {
        GameStore::Init();
    }
    // Static because it runs in the initialiser list, before the device exists. The names given to
    // Add must match those passed to ObjectTemplate in the tests, and each callback has to fill
    // the row fields that the tests read later.
    static DeviceSettings Settings(const std::shared_ptr<TemplateRegistry>& registry) {
        registry->Add("Row", [](GameObject& root) {
            auto* row = root.AddComponent<AchievementButton>();
            row->lockImage = ui_builder::MakeImage("Lock", &root.GetTransform());
            row->achievementSlider = ui_builder::MakeSlider("Progress", &root.GetTransform(), 0, 1, 0);
            row->nameLabel = ui_builder::MakeText("Name", &root.GetTransform(), "");
        });
        registry->Add("MapRow", [](GameObject& root) {
            auto* row = root.AddComponent<MapButton>();
            row->buttonComponent = root.AddComponent<Button>();
            row->lockImage = ui_builder::MakeImage("Lock", &root.GetTransform());
        });
        DeviceSettings s;
        s.name = "ladder";
        s.templates = registry;
        return s;
    }
    // Builds a new ladder from the current prefs, so callers store their values first. The list's
    // fields are set before EndConstruction and the rows are read only after the step. Earlier
    // ladders are not removed, so a loop over cases leaves several in the world, and callers must
    // use the returned one.
    AchievementsScrollList& MakeLadder() {
        World::Current().BeginConstruction();
        auto object = GameObject::Create("Ladder");
        auto* list = object->AddComponent<AchievementsScrollList>();
        list->achieveItemList = AchievementsScrollList::RowsOfLadder();
        list->contentPanel = &object->GetTransform();
        list->achievementButtonPref = ObjectTemplate("Row");
        World::Current().EndConstruction();
        device.Step();
        return *list;
    }
    // Each row as "percent" or "percent locked".
    static std::string State(const AchievementButton& row) {
        // Adding 0.5 before the cast rounds to the nearest percent. A slider at 0.4995 gives 49.95
        // + 0.5 = 50.45 and reads 50, where a plain cast would read 49.
        const int percent = static_cast<int>(row.achievementSlider->Value() * 100.0f + 0.5f);
        return std::to_string(percent) + (row.lockImage->GetGameObject().ActiveSelf() ? " locked" : "");
    }

    // Declaration order matters here: members are initialised in this order, so the registry
    // exists when Settings fills it, and the device exists when the scope takes it.
    std::shared_ptr<TemplateRegistry> templates;
    Device device;
    DeviceScope scope;
};
}  // namespace

TEST_F(LadderTest, RowsShowReachedLevelsFullTheCurrentOnesProgressAndTheRestLocked) {
    struct Case {
        const char* name;
        int level;  // -1: no key
        int xp;
        std::vector<int> keysStored;  // level keys stored as 1
        std::string first, second, third, last;
    };
    // Integer division drops the half of an odd threshold, and the rounding in State absorbs it:
    // for 1001, 500 / 1001 is 49.95 percent and still reads 50.
    const int half = LevelLadder::STEPS[1].threshold / 2;
    // Five points past the last threshold, so the last row is expected to stay at 100 with nothing
    // further to climb to.
    const int lastXp = LevelLadder::STEPS[LevelLadder::LAST_LEVEL].threshold + 5;
    // The strings are in the format of State. A level outside the ladder, such as 99, must read
    // like level 0: with no points the first row is open at 0 and the others are locked.
    const Case cases[] = {
        {"level 0 halfway", 0, half, {}, "50", "0 locked", "0 locked", "0 locked"},
        // The score manager stores no level while the player is still on the first: that is level 0.
        {"fresh player halfway", -1, half, {}, "50", "0 locked", "0 locked", "0 locked"},
        // A jump over level 1 stored only level 2's key; every level below the current counts as reached.
        {"jumped to 2", 2, LevelLadder::STEPS[2].threshold, {2}, "100", "100", "100", "0 locked"},
        {"last level",
         LevelLadder::LAST_LEVEL,
         lastXp,
         {LevelLadder::LAST_LEVEL},
         "100",
         "100",
         "100",
         "100"},
        {"corrupt level", 99, 0, {}, "0", "0 locked", "0 locked", "0 locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecurePrefs::DeleteKey(ConstanteMoje::CURRENT_LEVEL);
        // The cases share one store, so the keys of an earlier case must go first. Otherwise the
        // key for level 2 from the jump case would still be set in the last-level case.
        for (const LevelStep& step : LevelLadder::STEPS) SecurePrefs::DeleteKey(step.name);
        if (c.level >= 0) SecurePrefs::SetInt(ConstanteMoje::CURRENT_LEVEL, c.level);
        SecurePrefs::SetInt(ScoreManager::HIGH_SCORE_KEY, c.xp);
        for (int key : c.keysStored) SecurePrefs::SetInt(LevelLadder::STEPS[key].name, 1);
        AchievementsScrollList& list = MakeLadder();
        // An assert rather than an expect, because the lines below index into the rows.
        ASSERT_EQ(list.Rows().size(), static_cast<size_t>(LevelLadder::LEVEL_COUNT));
        EXPECT_EQ(State(*list.Rows()[0]), c.first);
        EXPECT_EQ(State(*list.Rows()[1]), c.second);
        EXPECT_EQ(State(*list.Rows()[2]), c.third);
        EXPECT_EQ(State(*list.Rows().back()), c.last);
        // The step's name is both the label and the prefs key written above, so renaming a step
        // also changes where its reached flag is stored.
        EXPECT_EQ(list.Rows()[1]->nameLabel->text, LevelLadder::STEPS[1].name);
    }
}

// The ladder's names and thresholds are reachable through several types, and these must agree
// entry by entry. Row l has to carry name l, so the order counts as well as the content.
TEST(RankLevelsData, HoldsTheScoreManagersThresholdsAndKeys) {
    const RankLevelsData data;
    const ScoreManager manager;
    EXPECT_EQ(data.levelSetPoints, manager.levelSetPoints);
    EXPECT_EQ(data.level, manager.level);
    const std::vector<AchieveItem> rows = AchievementsScrollList::RowsOfLadder();
    for (int l = 0; l < LevelLadder::LEVEL_COUNT; ++l) EXPECT_EQ(rows[l].achieveName, manager.level[l]);
}

TEST_F(LadderTest, TheRankBarWithoutAScoreManagerShowsTheStoredRankAndLogsItOnce) {
    SecurePrefs::SetInt(ConstanteMoje::CURRENT_LEVEL, LevelLadder::LAST_LEVEL);
    SecurePrefs::SetInt(ScoreManager::HIGH_SCORE_KEY, LevelLadder::STEPS[LevelLadder::LAST_LEVEL].threshold);
    World::Current().BeginConstruction();
    // One that keeps nothing (no touch rig, as online before the own player exists) counts as none.
    GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    auto object = GameObject::Create("RankBar");
    auto* slider = object->AddComponent<Slider>();
    auto* bar = object->AddComponent<RankingBarScript>();
    // Each sprite name carries its level index, so the sprite shown later tells which level the
    // bar picked.
    for (int l = 0; l < LevelLadder::LEVEL_COUNT; ++l) bar->rankPics.push_back("Rank" + std::to_string(l));
    bar->currentRankImage = &ui_builder::MakeImage("Current", nullptr)->GetGameObject();
    Image* next = ui_builder::MakeImage("Next", nullptr);
    next->sprite = "as the editor left it";
    bar->nextRankImage = &next->GetGameObject();
    World::Current().EndConstruction();
    // Thirty frames give a message repeated per frame the chance to show up as a count above one.
    device.RunFrames(30);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    // This literal holds only while the ladder's last level is 27, so it has to change along with
    // the ladder's length.
    EXPECT_EQ(bar->currentRankImage->GetComponent<Image>()->sprite, "Rank27");
    EXPECT_EQ(next->sprite, "as the editor left it") << "the last level has no next rank";
    EXPECT_EQ(device.Log().Count("RankingBarScript"), 1);
    EXPECT_EQ(device.Log().ErrorCount(), 0);
}

TEST_F(LadderTest, AFreshInstallShowsZeroLabelsAndTheFirstRank) {
    World::Current().BeginConstruction();
    auto* coins = GameObject::Create("Coins")->AddComponent<MenuCashPoint>();
    // The label is only made a child of the component's object and never assigned to it, so the
    // component has to find it by itself.
    Text* coinText = ui_builder::MakeText("Text", &coins->GetTransform(), "");
    auto* xp = GameObject::Create("XP")->AddComponent<MenuXPPoint>();
    Text* xpText = ui_builder::MakeText("Text", &xp->GetTransform(), "");
    World::Current().EndConstruction();
    device.Step();
    EXPECT_EQ(coinText->text, "0");
    EXPECT_EQ(xpText->text, "0");
    // The coins are stored after the first label has started, so a second label is built to read
    // them.
    SecurePrefs::SetInt(ConstanteMoje::COIN_SCORE, 1250);
    World::Current().BeginConstruction();
    auto* later = GameObject::Create("Coins")->AddComponent<MenuCashPoint>();
    Text* laterText = ui_builder::MakeText("Text", &later->GetTransform(), "");
    World::Current().EndConstruction();
    device.Step();
    EXPECT_EQ(laterText->text, "1250");
}

TEST_F(LadderTest, EveryMapIsPlayableAndAClickGoesToItThroughTheLoadingScene) {
    SecurePrefs::SetInt(SceneNames::OFFLINE_MAPS[1], 0);  // a stored map key does not matter
    World::Current().BeginConstruction();
    auto manager = GameObject::Create("GameManager");
    auto* gm = manager->AddComponent<GameManager>();
    auto camera = GameObject::Create("Camera");
    // The click sound is expected from the audio source on the object with this tag, not from the
    // row itself.
    camera->SetTag(Camera::MAIN_CAMERA_TAG);
    camera->AddComponent<Camera>();
    auto* click = camera->AddComponent<AudioSource>();
    // Keeps the source from playing at start, so that the list of played clips holds the click
    // alone.
    click->playOnAwake = false;
    auto object = GameObject::Create("Maps");
    auto* maps = object->AddComponent<MapScrollList>();
    maps->contentPanel = &object->GetTransform();
    maps->mapButtonPref = ObjectTemplate("MapRow");
    for (const char* scene : SceneNames::OFFLINE_MAPS) {
        Map map;
        // Both names get the scene name, so the later check on nivo holds whichever of the two the
        // click passes on.
        map.mapName = map.mapOrderName = scene;
        maps->mapList.push_back(map);
    }
    World::Current().EndConstruction();
    device.Step();
    device.Step();
    ASSERT_EQ(maps->Rows().size(), 5u);
    for (const Ref<MapButton>& row : maps->Rows()) EXPECT_FALSE(row->lockImage->GetGameObject().ActiveSelf());
    EXPECT_EQ(maps->Rows()[3]->buttonPosition, 3);
    // The template leaves the click sound unset, so the test gives it to the one row it clicks.
    maps->Rows()[1]->buttonClickFx = World::Current().Assets().Create<AudioClip>("Click");
    ASSERT_TRUE(maps->Rows()[1]->buttonComponent->Click());
    EXPECT_EQ(gm->nivo, SceneNames::OFFLINE_MAPS[1]);
    EXPECT_EQ(click->Played(), (std::vector<std::string>{"Click"}));
}
