// The pieces of an offline level: where the player starts, the soldiers' looks and squads, the coin pickup,
// the reward crate, the sliding target, the shooting-range buttons and play again.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "combat/breakable_crate_with_reward.h"
#include "combat/enemy_set_inventory.h"
#include "combat/lock_image.h"
#include "combat/money_pickup_orma.h"
#include "combat/moving_obj.h"
#include "combat/play_again_button.h"
#include "combat/player_spawner_instancer.h"
#include "combat/shoot_range_level_buttons.h"
#include "combat/spawn_point.h"
#include "combat/squad_member_setter.h"
#include "combat/vehicle_messages.h"
#include "platform/agents/formation_follower.h"
#include "platform/agents/squad_captain.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/renderer.h"
#include "platform/engine/rigidbody.h"
#include "platform/store/secure_prefs.h"
#include "platform/ui/widgets.h"
#include "shell/score_manager.h"
#include "tests/combat/hud_fixture.h"
#include "tests/shell/outfit_model_fixture.h"

namespace {

// Builds small offline levels out of single components, steps the world and checks what the player
// would meet: positions, worn materials, coins, loads and scores. OfflineLevelTest supplies a
// device with one registered template, a score manager and placed objects, and the later fixtures
// add a soldier, a coin or a level button on top of it. Fields that a component reads as it wakes
// are set between BeginConstruction and EndConstruction, and stored keys are written before the
// object that reads them. Raw pointers and references handed out by the fixtures belong to the
// current world.
constexpr const char* REWARD_TEMPLATE = "Reward";

class OfflineLevelTest : public HudTest {
protected:
    // The device is replaced by one that knows the reward template. Its instances carry the
    // template's name as their tag, which is how the crate test finds and counts them.
    OfflineLevelTest() {
        auto templates = std::make_shared<TemplateRegistry>();
        templates->Add(REWARD_TEMPLATE, [](GameObject& root) { root.SetTag(REWARD_TEMPLATE); });
        NewDevice(templates);
    }

    // Creates the rig first if the test has none. Single-player mode is set before the manager
    // wakes, and the step lets it start before the caller uses it.
    ScoreManager& MakeScoreManager() {
        if (rig == nullptr) MakeRig();
        World::Current().BeginConstruction();
        auto* manager = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        manager->isSinglePlayer = true;
        World::Current().EndConstruction();
        Step();
        return *manager;
    }

    // Height and depth are zero, so a test that needs a height sets the position again.
    static Ref<GameObject> At(const std::string& name, float x) {
        Ref<GameObject> object = GameObject::Create(name);
        object->GetTransform().SetPosition(Vector3(x, 0, 0));
        return object;
    }
};

// --- Player start ---

TEST_F(OfflineLevelTest, ThePlayerStartsOnOneOfTheSpawnPointsWithItsRotation) {
    const std::vector<float> xs = {10.0f, 20.0f, 30.0f};
    for (float x : xs) At("SpawnPoint", x)->AddComponent<SpawnPoint>();
    Ref<GameObject> player = At("Player", -5.0f);
    // The spawn points are left unturned, so a yaw of 90 after the start shows that the player
    // keeps its own rotation and takes only the position.
    player->GetTransform().SetRotation(Euler(Vector3(0, 90, 0)));
    player->AddComponent<PlayerSpawnerInstancer>();
    Step();
    const Vector3 placed = player->GetTransform().Position();
    // Exact comparison works because the position is taken over from a point without arithmetic.
    // The starting -5 matches none of them.
    EXPECT_TRUE(placed.x == 10.0f || placed.x == 20.0f || placed.x == 30.0f) << placed.x;
    EXPECT_NEAR(EulerAngles(player->GetTransform().Rotation()).y, 90.0f, 1e-3f);
}

TEST_F(OfflineLevelTest, EverySpawnPointIsUsedOverManyStarts) {
    for (float x : {10.0f, 20.0f, 30.0f}) At("SpawnPoint", x)->AddComponent<SpawnPoint>();
    std::set<float> seen;
    // With even, independent draws among three points, the chance that 60 runs miss one is about 3
    // x (2/3)^60, less than one in a billion, so the random choice does not make the test flaky.
    for (int run = 0; run < 60; ++run) {
        Ref<GameObject> player = At("Player", -5.0f);
        player->AddComponent<PlayerSpawnerInstancer>();
        Step();
        seen.insert(player->GetTransform().Position().x);
        World::Current().Destroy(player.Get());
    }
    EXPECT_EQ(seen, (std::set<float>{10.0f, 20.0f, 30.0f}));
}

TEST_F(OfflineLevelTest, WithoutSpawnPointsThePlayerStaysAndTheLevelSaysSo) {
    Ref<GameObject> player = At("Player", -5.0f);
    player->AddComponent<PlayerSpawnerInstancer>();
    Step();
    EXPECT_FLOAT_EQ(player->GetTransform().Position().x, -5.0f);
    EXPECT_TRUE(Log().Contains(PlayerSpawnerInstancer::NO_SPAWN_POINTS));
}

// --- Enemy looks ---

// Draws the listed numbers in turn, recording the range of each draw.
class ScriptedLooks : public EnemySetInventory {
public:
    std::deque<int> draws;
    std::vector<int> ranges;

protected:
    int Draw(int count) override {
        ranges.push_back(count);
        // The script must hold at least as many numbers as the look draws, six for a soldier;
        // front() on an empty deque is undefined behaviour.
        const int r = draws.front();
        draws.pop_front();
        return r;
    }
};

class LooksTest : public OfflineLevelTest {
protected:
    // A soldier with every part and 16 materials a list, whose look draws `draws`, in order.
    ScriptedLooks& Soldier(std::deque<int> draws) {
        World::Current().BeginConstruction();
        Ref<GameObject> model = GameObject::Create("Soldier");
        auto* looks = model->AddComponent<ScriptedLooks>();
        // The look is drawn as the component wakes at EndConstruction, so the script, the parts
        // and the material lists must all be in place before that. No step is needed afterwards.
        looks->draws = std::move(draws);
        OutfitModelFixture::Fill(*looks, &model->GetTransform(), EnemySetInventory::MATERIAL_COUNT);
        World::Current().EndConstruction();
        return *looks;
    }

    // Turns what a part shows into one comparable string: "hidden" when the part is switched off,
    // otherwise its material names in slot order joined by "+", such as "body-3+arms-3". An empty
    // slot reads "none", and a part without materials gives an empty string.
    static std::string Worn(const Ref<GameObject>& part) {
        if (!part->ActiveSelf()) return "hidden";
        std::string names;
        for (const Ref<Material>& m : part->GetComponent<Renderer>()->materials)
            names += (names.empty() ? "" : "+") + (m ? m->GetName() : std::string("none"));
        return names;
    }
};

TEST_F(LooksTest, TheDrawsComeInOrderAndDressEachPart) {
    // uniform, head, goggles, helmet top, mask, hood
    ScriptedLooks& looks = Soldier({3, 7, 0, 12, 24, 5});
    // The uniform and the head are always worn, so they draw among the 16 rows. The other four
    // draw among 25, where the nine numbers from 16 to 24 mean that the part is left off.
    EXPECT_EQ(looks.ranges, (std::vector<int>{16, 16, 25, 25, 25, 25}));
    // One uniform draw picks the same row for body, arms, magazines and props, so the pieces
    // match.
    EXPECT_EQ(Worn(looks.body), "body-3+arms-3");
    EXPECT_EQ(Worn(looks.props), "magazines-3+props-3");
    EXPECT_EQ(Worn(looks.head), "head-7");
    EXPECT_EQ(Worn(looks.googles), "googles-0");
    EXPECT_EQ(Worn(looks.helmetTop), "helmet-12");
    EXPECT_EQ(Worn(looks.helmetLight), "helmet-12");
    EXPECT_EQ(Worn(looks.helmetBottom), "hidden");
    EXPECT_EQ(Worn(looks.hood), "hood-5");
}

TEST_F(LooksTest, AnOptionalPartIsWornUpTo15AndHiddenFrom16) {
    struct Case {
        int r;
        std::string hood;
    };
    // 15 is the last row of a 16-entry list, 16 the first number past it, and 24 the highest a
    // draw among 25 can give. The hood is the sixth draw.
    for (const Case& c : {Case{15, "hood-15"}, Case{16, "hidden"}, Case{24, "hidden"}}) {
        ScriptedLooks& looks = Soldier({0, 0, 0, 0, 0, c.r});
        EXPECT_EQ(Worn(looks.hood), c.hood) << "r = " << c.r;
    }
}

TEST_F(LooksTest, TheHelmetLightGoesWithTheHelmetTop) {
    // Only the helmet top draws a number past the rows. The light has no draw of its own and is
    // hidden with it, while the bottom still shows row 0.
    ScriptedLooks& looks = Soldier({0, 0, 0, 16, 0, 0});
    EXPECT_EQ(Worn(looks.helmetTop), "hidden");
    EXPECT_EQ(Worn(looks.helmetLight), "hidden");
    EXPECT_EQ(Worn(looks.helmetBottom), "helmet-0");
}

TEST_F(LooksTest, ARowMissingFromAShortListLeavesThatPartAsItIsWithALine) {
    World::Current().BeginConstruction();
    Ref<GameObject> model = GameObject::Create("Soldier");
    auto* looks = model->AddComponent<ScriptedLooks>();
    looks->draws = {9, 0, 20, 20, 20, 3};
    OutfitModelFixture::Fill(*looks, &model->GetTransform(), EnemySetInventory::MATERIAL_COUNT);
    // Must come after Fill, which makes the full lists, and before EndConstruction, which draws
    // the look. Rows 0 to 3 remain, so the uniform's row 9 is missing here.
    looks->propsMaterials.resize(4);
    World::Current().EndConstruction();
    // The body's own list still has row 9, yet the body is not dressed either: the uniform is put
    // on as a whole or not at all.
    EXPECT_TRUE(looks->body->GetComponent<Renderer>()->materials.empty());
    EXPECT_TRUE(Log().Contains("row 9 is not in its material lists"));
    EXPECT_EQ(Worn(looks->hood), "hood-3") << "the other parts are still dressed";
}

// --- Squads ---

TEST_F(OfflineLevelTest, TheCaptainTakesTheListedFollowersWhenTheSetterWakes) {
    World::Current().BeginConstruction();
    auto* captain = GameObject::Create("Captain")->AddComponent<SquadCaptain>();
    auto* a = GameObject::Create("A")->AddComponent<FormationFollower>();
    auto* b = GameObject::Create("B")->AddComponent<FormationFollower>();
    auto* setter = GameObject::Create("Squad")->AddComponent<SquadMemberSetter>();
    setter->captain = captain;
    setter->squadMembers = {a, b};
    World::Current().EndConstruction();
    // Checked without a step, so the squad must be handed over during waking. The followers keep
    // the order of the list.
    ASSERT_EQ(captain->Squad().size(), 2u);
    EXPECT_EQ(captain->Squad()[0].Get(), a);
    EXPECT_EQ(captain->Squad()[1].Get(), b);
}

// --- Coin pickup ---

class CoinTest : public OfflineLevelTest {
protected:
    CoinTest() {
        manager = &MakeGameManager();
        scores = &MakeScoreManager();
        Ref<GameObject> player = GameObject::Create("Player");
        player->SetTag("Player");
        // The collider sits on an untagged child and the tag on its parent, so the coin has to
        // look beyond the object it touched to recognise the player.
        Ref<GameObject> body = World::Current().CreateObject("Body", &player->GetTransform());
        playerCollider = body->AddComponent<CapsuleCollider>();
        stranger = GameObject::Create("Crate")->AddComponent<BoxCollider>();
    }

    MoneyPickupORMA& Coin(bool withSound) {
        World::Current().BeginConstruction();
        Ref<GameObject> object = At("Coin", 4.0f);
        source = object->AddComponent<AudioSource>();
        // Keeps the list of played sounds empty until the pickup itself plays one.
        source->playOnAwake = false;
        auto* coin = object->AddComponent<MoneyPickupORMA>();
        if (withSound) {
            AudioClip* clip = World::Current().Assets().Create<AudioClip>("coin");
            // The coin outlives its pickup by the length of this clip, so the length decides how
            // long a second touch is possible.
            clip->length = 0.5f;
            coin->pickupSound = clip;
        }
        World::Current().EndConstruction();
        Step();
        return *coin;
    }

    GameManager* manager = nullptr;
    ScoreManager* scores = nullptr;
    Collider* playerCollider = nullptr;
    Collider* stranger = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(CoinTest, ThePlayerIsPaidOnceWhileTheSoundPlays) {
    MoneyPickupORMA& coin = Coin(true);
    // Taken while the coin exists, because the plain reference must not be used once the coin is
    // destroyed. The Ref turns false at that point, which the checks below rely on.
    Ref<GameObject> object = &coin.GetGameObject();
    const int before = scores->GetCoinScore();
    coin.OnTriggerEnter(*stranger);
    EXPECT_EQ(scores->GetCoinScore(), before);
    coin.OnTriggerEnter(*playerCollider);
    Step(10);  // a sixth of its half-second sound
    ASSERT_TRUE(object) << "still there while its sound plays";
    // The second touch falls in the time when the coin is already paid but still present. It must
    // add nothing: the total stays at 20 more than before, and the sound is listed once.
    coin.OnTriggerEnter(*playerCollider);
    EXPECT_EQ(scores->GetCoinScore(), before + 20);
    EXPECT_EQ(source->Played(), (std::vector<std::string>{"coin"}));
    Step(60);
    EXPECT_FALSE(object) << "gone once the sound ended";
    EXPECT_EQ(scores->GetCoinScore(), before + 20);
}

TEST_F(CoinTest, WithSoundOffTheCoinGoesAtOnceAndPlaysNothing) {
    manager->soundOn = false;
    // The coin does have a clip here, so the silence comes from the setting and not from a missing
    // sound.
    MoneyPickupORMA& coin = Coin(true);
    Ref<GameObject> object = &coin.GetGameObject();
    coin.OnTriggerEnter(*playerCollider);
    EXPECT_TRUE(source->Played().empty());
    Step();
    EXPECT_FALSE(object);
}

TEST_F(CoinTest, ItBobsAboutHalfAMetreAboveItsPlaceAndSpins) {
    MoneyPickupORMA& coin = Coin(false);
    coin.BobAmp = 0.25f;
    coin.BobRate = 1.0f;
    coin.Spin = Vector3(0, 90, 0);
    // Read before the step, so that only the turn of that one frame is measured: 90 degrees a
    // second times the frame's length.
    const float yaw = EulerAngles(coin.GetTransform().localRotation).y;
    Step();
    // Repeats the coin's own formula with its own offset. The coin was placed at height 0, so with
    // an amplitude of 0.25 it moves between 0.25 and 0.75.
    const float phase = (Time::time() + coin.BobOffset) * coin.BobRate * 10.0f;
    EXPECT_NEAR(coin.GetTransform().Position().y, 0.5f + std::cos(phase) * 0.25f, 1e-4f);
    EXPECT_NEAR(EulerAngles(coin.GetTransform().localRotation).y, yaw + 90.0f * Time::deltaTime(), 1e-3f);
}

// --- Reward crate ---

TEST_F(OfflineLevelTest, ACrateHitFor60TwiceBreaksIntoItsRewardsWhereItStood) {
    World::Current().BeginConstruction();
    // On a shelf, above the barrel: the push comes from 3 m below the crate.
    Ref<GameObject> object = At("Crate", 7.0f);
    object->GetTransform().SetPosition(Vector3(7.0f, 3.0f, 0.0f));
    object->AddComponent<BoxCollider>();
    auto* crate = object->AddComponent<BreakableCrateWithReward>();
    crate->spawnobject = {ObjectTemplate(REWARD_TEMPLATE), ObjectTemplate(REWARD_TEMPLATE)};
    World::Current().EndConstruction();
    Ref<GameObject> loose = At("Barrel", 7.5f);
    // Seen from the point 3 m below the crate, (7, 0, 0), the barrel lies 0.5 to the right and 1
    // up, so the push has a positive x part. That is the part checked at the end.
    loose->GetTransform().SetPosition(Vector3(7.5f, 1.0f, 0.0f));
    loose->AddComponent<BoxCollider>();
    auto* body = loose->AddComponent<Rigidbody>();
    Step();

    object->SendMessage(VehicleMessages::APPLY_DAMAGE, 60.0f);
    Step();
    // The first 60 must leave the crate whole and drop nothing; the damage adds up, and the second
    // hit, 120 in all, breaks it.
    ASSERT_TRUE(object);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag(REWARD_TEMPLATE).empty());
    object->SendMessage(VehicleMessages::APPLY_DAMAGE, 60.0f);
    Step();
    EXPECT_FALSE(object);
    Step(3);
    const auto rewards = GameObject::FindGameObjectsWithTag(REWARD_TEMPLATE);
    // Stops the test on a wrong count, since the loop below would pass without checking anything
    // if the list were empty.
    ASSERT_EQ(rewards.size(), 2u);
    for (const Ref<GameObject>& reward : rewards) {
        EXPECT_FLOAT_EQ(reward->GetTransform().Position().x, 7.0f);
        EXPECT_FLOAT_EQ(reward->GetTransform().Position().y, 3.0f);
    }
    EXPECT_GT(body->Velocity().x, 0.0f) << "the loose barrel is blown away from the crate";
}

// --- Sliding target ---

TEST_F(OfflineLevelTest, ATargetBeyondBMovesBackTowardsAFirst) {
    struct Case {
        float start;
        float movesBy;  // sign of the first step
    };
    // A is at 0 and B at 10. From 12 the target is past B and heads back towards A, while from -3
    // and from 5 it goes towards B.
    for (const Case& c : {Case{12.0f, -1.0f}, Case{-3.0f, 1.0f}, Case{5.0f, 1.0f}}) {
        Ref<GameObject> a = At("A", 0.0f);
        Ref<GameObject> b = At("B", 10.0f);
        Ref<GameObject> object = At("Target", c.start);
        auto* target = object->AddComponent<MovingObj>();
        target->pointA = &a->GetTransform();
        target->pointB = &b->GetTransform();
        Step(3);
        const float moved = object->GetTransform().Position().x - c.start;
        // The product is positive when the move has the expected sign: starting at 12 and reaching
        // 11.9 gives -0.1 x -1 = 0.1. A target that stands still gives 0 and fails.
        EXPECT_GT(moved * c.movesBy, 0.0f) << "from " << c.start;
        World::Current().Destroy(object.Get());
    }
}

// --- Shooting-range buttons ---

class RangeButtonTest : public OfflineLevelTest {
protected:
    // Builds a level button with its lock as a child and lets it start. The stored value for the
    // key must be written before this call, because the lock's state is settled by the time it
    // returns. lockImage then points to the newest button's lock.
    ShootRangeLevelButtons& RangeButton(const std::string& key) {
        World::Current().BeginConstruction();
        Ref<GameObject> object = GameObject::Create("LevelButton");
        auto* button = object->AddComponent<Button>();
        Ref<GameObject> lock = World::Current().CreateObject("Lock", &object->GetTransform());
        lockImage = lock->AddComponent<Image>();
        lock->AddComponent<LockImage>();
        auto* level = object->AddComponent<ShootRangeLevelButtons>();
        level->buttonComponent = button;
        level->levelKey = key;
        World::Current().EndConstruction();
        Step();
        return *level;
    }

    Image* lockImage = nullptr;
};

TEST_F(RangeButtonTest, ALockedLevelKeepsItsLockAndItsButtonLoadsNothing) {
    MakeGameManager();
    SecurePrefs::SetInt("Range2", 0);
    ShootRangeLevelButtons& level = RangeButton("Range2");
    level.buttonComponent->Click();
    // Gives a load the same three frames it gets in the open-level test, so a count of zero means
    // that none was started.
    Step(3);
    EXPECT_EQ(Loads(), 0);
    EXPECT_TRUE(lockImage->IsEnabled());
}

TEST_F(RangeButtonTest, AnOpenLevelHidesItsLockAndLoadsItsScene) {
    MakeGameManager();
    SecurePrefs::SetInt("Range1", 1);
    ShootRangeLevelButtons& level = RangeButton("Range1");
    EXPECT_FALSE(lockImage->IsEnabled());
    level.buttonComponent->Click();
    Step(3);
    EXPECT_EQ(Loads(), 1);
    // The level key serves twice: as the stored key that opens the level and as the name of the
    // scene that is loaded.
    EXPECT_EQ(GameManager::Instance->getNivo(), "Range1");
}

// --- Play again ---

TEST_F(OfflineLevelTest, PlayAgainRestartsTheLevelFromZeroWithTimeRunning) {
    MakeGameManager();
    ScoreManager& scores = MakeScoreManager();
    // Both the scores and the stopped clock are set away from their restart values, so the checks
    // below cannot pass on defaults.
    scores.SetSinglePlayerScore(12, 50);
    Time::SetTimeScale(0.0f);
    auto* button = GameObject::Create("PlayAgain")->AddComponent<PlayAgainButton>();
    button->sceneName = "Level1";
    button->ClickButton();
    // Checked before any step, so the click itself has to set time running again. The scores are
    // checked one step later.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Step();
    EXPECT_EQ(scores.teamBlueScore, 0);
    EXPECT_EQ(scores.teamRedScore, 0);
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_EQ(GameManager::Instance->getNivo(), "Level1");
    // The load is counted only after further frames, while the level's name is already set after
    // the first.
    Step(3);
    EXPECT_EQ(Loads(), 1);
}

}  // namespace
