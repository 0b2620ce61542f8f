// The game's changes to the first-person framework: the silencer rule, the starting weapons, the bullets'
// damage message by agent and multiplayer, the weapon pickup that leaves ammunition (on the authority only)
// and the pickup toast, the HUD's texts, the death flag, the agents' kill hook, the climbing fixes, the
// sound setting and the player-type marker.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/agent_kill_hook.h"
#include "combat/find_player_class.h"
#include "combat/framework_additions.h"
#include "combat/game_agent_hooks.h"
#include "combat/game_hud.h"
#include "combat/game_item_pickup.h"
#include "combat/game_player_damage_handler.h"
#include "combat/game_player_inventory.h"
#include "combat/game_weapon_shooter.h"
#include "combat/hx_player_climb_fixes.h"
#include "combat/info_text.h"
#include "platform/agents/agent_base.h"
#include "platform/agents/agent_health.h"
#include "platform/agents/agent_spawner.h"
#include "platform/engine/animator.h"
#include "platform/engine/collider.h"
#include "platform/engine/renderer.h"
#include "platform/engine/template_registry.h"
#include "platform/fps/hx_body_animator.h"
#include "platform/fps/hx_damage_handler.h"
#include "platform/fps/hx_events.h"
#include "platform/fps/hx_fp_body_animator.h"
#include "platform/fps/hx_fp_input_mobile.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_fp_weapon.h"
#include "platform/fps/hx_fp_weapon_handler.h"
#include "platform/fps/hx_gameplay.h"
#include "platform/fps/hx_hit_messages.h"
#include "platform/fps/hx_hitscan_bullet.h"
#include "platform/fps/hx_player_damage_handler.h"
#include "platform/fps/hx_player_inventory.h"
#include "platform/fps/hx_sound_gate.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/store/secure_prefs.h"
#include "shell/score_manager.h"
#include "tests/combat/hud_fixture.h"

namespace {

// Names in the template registry. ObjectTemplate refers to a pickup by such a name, and a copy
// made from it is found under the same name in the world.
constexpr const char* AMMO_TEMPLATE = "SniperAmmo";
constexpr const char* COIN_TEMPLATE = "Coins";

// Anything with a float "Damage" handler, as the enemy agents have.
class DamageListener : public WithMessages<DamageListener, Behaviour> {
public:
    // Each message's amount in order of arrival; an empty list means that no message came.
    std::vector<float> got;
    void Damage(float amount) { got.push_back(amount); }
    static MessageHandlers Handlers() { return {Handler(hx_HitMessages::DAMAGE, &DamageListener::Damage)}; }
};

class AdditionsTest : public HudTest {
protected:
    // The device is open before a test's first line, so a body can use World::Current() and store
    // keys at once. Tests that loop over cases call Reopen() for each one, so that no objects from
    // one case are left in the next.
    AdditionsTest() { Reopen(); }

    // A fresh device whose build holds the ammunition and coin pickups, with the game's rules installed.
    void Reopen() {
        auto templates = std::make_shared<TemplateRegistry>();
        // Only the ammunition needs a real pickup component, because a test compares its ID with
        // that of the pickup it replaces. Coins and weapon pickups can be bare objects: their
        // presence, name and position are all that is checked.
        templates->Add(AMMO_TEMPLATE, [](GameObject& root) { root.AddComponent<hx_ItemPickup>(); });
        templates->Add(COIN_TEMPLATE, [](GameObject& /*root*/) {});
        for (int k = 1; k <= 16; ++k)
            templates->Add("WeaponPickup" + std::to_string(k), [](GameObject& /*root*/) {});
        NewDevice(templates);
        // Among other things this gives an agent created without hooks of its own a
        // GameAgentHooks, which the test with the package's agent relies on.
        FrameworkAdditions::Install();
    }

    // The score manager of an offline level (or of a match), started with a rig so it keeps progress.
    ScoreManager& MakeScoreManager(bool multiPlayer = false) {
        if (rig == nullptr) MakeRig();
        // The mode flags are set inside the construction bracket and before Step(), so the manager
        // starts with its mode already chosen.
        World::Current().BeginConstruction();
        auto* manager = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        manager->isSinglePlayer = !multiPlayer;
        manager->isMultiPlayer = multiPlayer;
        World::Current().EndConstruction();
        Step();
        return *manager;
    }

    // A player root with the first-person handler, its body animator (first-person or not) and `marker`.
    hx_PlayerEventHandler& MakePlayer(bool firstPersonBody,
                                      std::optional<FindPlayerClass::PlayerTypes> marker,
                                      const std::function<void(GameObject&)>& more = {}) {
        World::Current().BeginConstruction();
        Ref<GameObject> root = GameObject::Create("Player");
        root->SetTag("Player");
        auto* player = root->AddComponent<hx_FPPlayerEventHandler>();
        // Without a marker no FindPlayerClass is added at all, which is a case of its own: the
        // first-person handler then decides whether the player is local.
        if (marker) root->AddComponent<FindPlayerClass>()->playerType = *marker;
        Ref<GameObject> body = World::Current().CreateObject("Body", &root->GetTransform());
        if (firstPersonBody) {
            body->AddComponent<hx_FPBodyAnimator>();
        } else {
            body->AddComponent<hx_BodyAnimator>();
        }
        // Runs before construction ends, so the components a test adds here, and the fields it
        // sets on them, are in place when the player starts. The child "Body" exists already and
        // can be looked up from here.
        if (more) more(*root);
        World::Current().EndConstruction();
        Step();
        return *player;
    }

    // The type belongs to the current world's assets, so it has to be created after the Reopen()
    // of the case that uses it.
    hx_ItemType* Type(const std::string& name) { return World::Current().Assets().Create<hx_ItemType>(name); }
};

}  // namespace

TEST(SilencerRule, ExtrasSilenceWeaponsOneAndTwoAndOnlyTheSilencerKeyTheOthers) {
    using State = GameWeaponShooter::SilencerState;
    struct Case {
        int k;
        std::optional<int> stored;
        State before, after;
    };
    // With a stored value, weapon 1 is silenced by 1 and by 3, while weapon 4 is silenced by 1 but
    // not by 2. With nothing stored the two kinds differ: weapon 2 goes from {4, true} to {0,
    // true}, so the number is reset and the switch stays, whereas weapon 4 goes from {1, true} to
    // {1, false}, so the number stays and the switch is cleared.
    const Case cases[] = {
        {1, 1, {0, false}, {1, true}},
        {1, 3, {0, false}, {3, true}},
        {1, 0, {1, true}, {0, false}},
        {2, std::nullopt, {4, true}, {0, true}},
        {2, std::nullopt, {0, false}, {0, false}},
        {4, 1, {0, false}, {1, true}},
        {4, 2, {0, false}, {2, false}},
        {4, std::nullopt, {1, true}, {1, false}},
        {16, 0, {1, true}, {0, false}},
    };
    for (const Case& c : cases) {
        const State got = GameWeaponShooter::Silencer(c.k, c.stored, c.before);
        EXPECT_EQ(got.silencer, c.after.silencer) << c.k;
        EXPECT_EQ(got.silencerOn, c.after.silencerOn) << c.k;
    }
}

TEST_F(AdditionsTest, ADrawnWeaponTakesItsStoredSilencerAndTheRocketLauncherItsTaggedFirePoint) {
    SecurePrefs::SetInt("Weapon1Extra", 1);
    SecurePrefs::SetInt("Weapon2Silencer", 1);  // not weapon 2's key: it reads its extra
    World::Current().BeginConstruction();
    Ref<GameObject> rocketPoint = GameObject::Create("RocketPoint");
    rocketPoint->SetTag(GameWeaponShooter::ROCKET_TAG);
    Ref<GameObject> root = GameObject::Create("Player");
    root->AddComponent<hx_FPPlayerEventHandler>();
    Camera& camera = MakeMainCamera(&root->GetTransform());
    Ref<GameObject> list = World::Current().CreateObject("Weapons", &camera.GetTransform());
    auto* handler = list->AddComponent<hx_FPWeaponHandler>();
    handler->StartWeapon = 1;
    std::vector<GameWeaponShooter*> shooters;
    // The two children are the handler's weapons 1 and 2. StartWeapon draws "1 Rifle" and
    // TryStart(2) below draws "12RPG", so the 12 in the name is not the number the weapon is drawn
    // by.
    for (const char* name : {"1 Rifle", "12RPG"}) {
        Ref<GameObject> weapon = World::Current().CreateObject(name, &list->GetTransform());
        weapon->AddComponent<hx_FPWeapon>();
        shooters.push_back(weapon->AddComponent<GameWeaponShooter>());
    }
    World::Current().EndConstruction();
    Step(2);
    EXPECT_TRUE(shooters[0]->silencerOn);
    // The rifle's shots start at the camera. The launcher's start at the object tagged ROCKET_TAG,
    // which stands apart from the player here, so it can only have been found through its tag.
    EXPECT_EQ(shooters[0]->ProjectileSpawnPoint.Get(), &camera.GetTransform());
    ASSERT_TRUE(root->GetComponent<hx_PlayerEventHandler>()->SetWeapon.TryStart(2));
    Step(2);
    EXPECT_EQ(shooters[1]->ProjectileSpawnPoint.Get(), &rocketPoint->GetTransform());
    EXPECT_FALSE(shooters[1]->silencerOn) << "weapon 2 without an extra keeps its own state";
}

TEST_F(AdditionsTest, StartingWeaponsByLocalPlayerAndStoredKeys) {
    struct Case {
        const char* name;
        bool local;
        std::vector<int> owned;     // stored "Weapon"+k as 1
        std::vector<int> starting;  // what the inventory holds after it starts
    };
    // A local player starts with weapons 1 and 8 and adds those whose key holds 1: owning 3 and 16
    // gives 1, 3, 8 and 16. A remote player's copy gets all sixteen and the stored keys are not
    // considered, so it holds weapon 5 as well, whose key is 2.
    const Case cases[] = {
        {"a new local player", true, {}, {1, 8}},
        {"a local player who bought 3 and 16", true, {3, 16}, {1, 3, 8, 16}},
        {"a remote player's copy", false, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        for (int k : c.owned) SecurePrefs::SetInt("Weapon" + std::to_string(k), 1);
        SecurePrefs::SetInt("Weapon5", 2);  // not bought: only 1 counts
        std::vector<hx_ItemType*> types;
        for (int k = 1; k <= 16; ++k) types.push_back(Type("Weapon" + std::to_string(k)));
        GamePlayerInventory* inventory = nullptr;
        // `c.local` chooses both the body animator and the marker, so the two agree in every case
        // here; the next test sets them against each other.
        MakePlayer(c.local,
                   c.local ? FindPlayerClass::PlayerTypes::LOCAL : FindPlayerClass::PlayerTypes::REMOTE,
                   [&](GameObject& root) {
                       inventory = root.AddComponent<GamePlayerInventory>();
                       for (hx_ItemType* type : types) inventory->itemType.push_back(Ref<hx_ItemType>(type));
                   });
        Step();
        std::vector<int> held;
        // Weapons are numbered from 1 and the vector from 0, so weapon k is at k - 1.
        for (int k = 1; k <= 16; ++k)
            if (inventory->GetItemCount(*types[static_cast<size_t>(k - 1)]) == 1) held.push_back(k);
        EXPECT_EQ(held, c.starting);
    }
}

TEST_F(AdditionsTest, TheBodyAnimatorTakesTheLocalPlayerFromTheMarker) {
    using Type = FindPlayerClass::PlayerTypes;
    struct Case {
        const char* name;
        bool firstPersonBody;
        std::optional<Type> marker;
        bool local;
    };
    // Every player made here has the first-person event handler, so without a marker the answer
    // would always be local. The second and third cases show a marker overruling that, and the
    // first shows that a marked local player counts as local even with the plain body animator.
    for (const Case& c : {Case{"marked local", false, Type::LOCAL, true},
                          Case{"marked remote on a first-person handler", true, Type::REMOTE, false},
                          Case{"marked as an agent", true, Type::AI, false},
                          Case{"no marker: the first-person handler decides", true, std::nullopt, true}}) {
        SCOPED_TRACE(c.name);
        Reopen();
        const hx_PlayerEventHandler& player = MakePlayer(c.firstPersonBody, c.marker);
        EXPECT_EQ(player.IsLocalP, c.local);
        EXPECT_EQ(player.IsFirstP, c.local);
    }
}

TEST_F(AdditionsTest, BulletsSendTheirDamageMessageOnlyOutsideAMatchAndNotFromAgents) {
    struct Case {
        bool agents, multiPlayer, message;
    };
    // All four combinations of the two flags. The message goes out only when both are false, so
    // either one alone is enough to hold it back.
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                          Case{true, true, false}}) {
        SCOPED_TRACE(std::string(c.agents ? "agent's" : "player's") +
                     (c.multiPlayer ? " in a match" : " offline"));
        Reopen();
        MakeScoreManager(c.multiPlayer);
        World::Current().BeginConstruction();
        Ref<GameObject> soldier = GameObject::Create("Soldier");
        // The box's centre is 5 units ahead of the muzzle at the same height, so a shot along +z
        // has to hit it.
        soldier->GetTransform().SetPosition(Vector3(0.0f, 1.0f, 5.0f));
        soldier->AddComponent<BoxCollider>(Vector3(1.0f));
        auto* agent = soldier->AddComponent<DamageListener>();
        auto* handler = soldier->AddComponent<hx_DamageHandler>();
        handler->MaxHealth = 100.0f;
        World::Current().EndConstruction();
        Step();
        // Made and fired at once: a bullet goes with its frame.
        auto* gun = GameObject::Create("Gun")->AddComponent<hx_HitscanBullet>();
        gun->Damage = 25.0f;
        gun->isAgentsBullet = c.agents;
        ASSERT_TRUE(gun->Fire(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)));
        EXPECT_EQ(agent->got, c.message ? std::vector<float>{25.0f} : std::vector<float>{});
        // 100 - 25 = 75 whether or not the message was sent. If the message hurt the handler in
        // addition to the direct damage, the offline shot of a player would leave 50.
        EXPECT_FLOAT_EQ(handler->CurrentHealth, 75.0f) << "the handler is hurt once either way";
    }
}

TEST_F(AdditionsTest, AWeaponPickupThePlayerCannotTakeLeavesAmmunitionOnTheAuthorityOnly) {
    struct Case {
        const char* name;
        bool multiplayer, master, weapon;
        bool leavesAmmo, failureMessage;
    };
    // Offline the device is its own authority although `master` is false. A client in a match
    // leaves nothing and shows no failure text either, while an item that is no weapon takes the
    // ordinary path: the text and no ammunition.
    const Case cases[] = {
        {"offline", false, false, true, true, false},
        {"the match's master", true, true, true, true, false},
        {"a client replaying the master's give", true, false, true, false, false},
        {"an item that is no weapon", false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        // Set for each case after Reopen(), and before the player and the pickup exist, so both
        // start under the case's role.
        hx_Gameplay::SetMultiplayer(c.multiplayer);
        hx_Gameplay::SetMaster(c.master);
        hx_ItemType* sniper = Type("Sniper");
        hx_Inventory* inventory = nullptr;
        hx_PlayerEventHandler& player =
            MakePlayer(true, FindPlayerClass::PlayerTypes::LOCAL,
                       [&](GameObject& root) { inventory = root.AddComponent<hx_PlayerInventory>(); });
        // With a cap of 1 and one already held, the player has no room for another, which is what
        // makes the pickup's give fail below.
        inventory->SetItemCap(*sniper, 1);
        ASSERT_TRUE(inventory->TryGiveItems(*sniper, 1));
        int fallbacks = 0, failures = 0;
        Subscription heard =
            hx_Events::TRANSMIT_PICKUP_FALLBACK.Register([&](Ref<hx_ItemPickup>) { ++fallbacks; });
        Subscription told = hx_Events::HUD_TEXT.Register([&](Ref<Transform>, std::string) { ++failures; });
        World::Current().BeginConstruction();
        Ref<GameObject> object = GameObject::Create("SniperPickup");
        object->GetTransform().SetPosition(Vector3(2.0f, 0.5f, 3.0f));
        object->AddComponent<Renderer>();
        auto* pickup = object->AddComponent<GameItemPickup>();
        pickup->ItemType = Ref<hx_ItemType>(sniper);
        pickup->isWeaponType = c.weapon;
        pickup->ammoPickup = ObjectTemplate(AMMO_TEMPLATE);
        World::Current().EndConstruction();
        Step();

        // False even when ammunition is left behind, because the player received nothing. The
        // result alone does not tell the cases apart, so the checks that follow look at
        // `leftBehind`.
        EXPECT_FALSE(pickup->TryGiveTo(player.GetTransform()));
        EXPECT_EQ(static_cast<bool>(pickup->leftBehind), c.leavesAmmo);
        if (pickup->leftBehind) {
            // The ammunition takes over the place and the ID of the weapon pickup.
            EXPECT_EQ(pickup->leftBehind->GetTransform().Position(), Vector3(2.0f, 0.5f, 3.0f));
            EXPECT_EQ(pickup->leftBehind->GetComponent<hx_ItemPickup>()->ID, pickup->ID);
        }
        // A pickup that was exchanged for ammunition counts as spent and is hidden. In the other
        // cases it stays visible and can still be taken.
        EXPECT_EQ(pickup->IsDepleted(), c.leavesAmmo);
        EXPECT_EQ(object->GetComponent<Renderer>()->enabled, !c.leavesAmmo);
        EXPECT_EQ(fallbacks, c.leavesAmmo ? 1 : 0) << "the master's relay hears of it";
        EXPECT_EQ(failures, c.failureMessage ? 1 : 0);
        // Another touch of the spent pickup leaves nothing more.
        EXPECT_FALSE(pickup->TryGiveTo(player.GetTransform()));
        EXPECT_EQ(fallbacks, c.leavesAmmo ? 1 : 0);
    }
}

TEST_F(AdditionsTest, ATakenPickupShowsTheToastNotTheHudText) {
    World::Current().BeginConstruction();
    Ref<GameObject> toastObject = GameObject::Create("PickupInfo");
    World::Current().CreateObject("PickupText", &toastObject->GetTransform())->AddComponent<Text>();
    World::Current().CreateObject("PickupImage", &toastObject->GetTransform())->AddComponent<Image>();
    // The test never sets the toast's label, so the toast has to find it by itself among the
    // children made above.
    auto* toast = toastObject->AddComponent<InfoText>();
    World::Current().EndConstruction();
    hx_PlayerEventHandler& player =
        MakePlayer(true, FindPlayerClass::PlayerTypes::LOCAL,
                   [](GameObject& root) { root.AddComponent<hx_PlayerInventory>(); });
    int hudTexts = 0, transmitted = 0;
    Subscription told = hx_Events::HUD_TEXT.Register([&](Ref<Transform>, std::string) { ++hudTexts; });
    Subscription relayed =
        hx_Events::TRANSMIT_PICKUP.Register([&](Ref<hx_ItemPickup>, Ref<Transform>) { ++transmitted; });
    World::Current().BeginConstruction();
    auto* pickup = GameObject::Create("GrenadePickup")->AddComponent<GameItemPickup>();
    pickup->ItemType = Ref<hx_ItemType>(Type("Grenade"));
    // More than one, so that the text needs the plural: the type "Grenade" becomes "2 Grenades".
    pickup->Amount = 2;
    World::Current().EndConstruction();
    Step();
    ASSERT_TRUE(pickup->TryGiveTo(player.GetTransform()));
    EXPECT_TRUE(toast->textLabel->IsEnabled());
    EXPECT_EQ(toast->textLabel->text, "Picked up 2 Grenades.");
    // Only the text on this device's screen is replaced. The pickup is still transmitted, so the
    // relay to other players must not depend on the HUD text.
    EXPECT_EQ(hudTexts, 0);
    EXPECT_EQ(transmitted, 1);
}

TEST_F(AdditionsTest, TheHudShowsTheAmmunitionTextAndTheHealthWithAPercentSign) {
    World::Current().BeginConstruction();
    Ref<GameObject> bar = GameObject::Create("Healthbar");
    bar->AddComponent<Slider>();
    Ref<GameObject> label = World::Current().CreateObject("HealthText", &bar->GetTransform());
    Text* healthText = label->AddComponent<Text>();
    label->AddComponent<HealthTextNew>();
    Text* ammoText = GameObject::Create("AmmoText")->AddComponent<Text>();
    World::Current().EndConstruction();
    GameHUD* hud = nullptr;
    hx_PlayerEventHandler& player =
        MakePlayer(true, FindPlayerClass::PlayerTypes::LOCAL, [&](GameObject& root) {
            hud = root.AddComponent<GameHUD>();
            root.AddComponent<hx_PlayerDamageHandler>()->MaxHealth = 100.0f;
        });
    struct Case {
        int rounds, clips, type;
        const char* text;
        bool white;
    };
    // No rounds left turns the text off white for weapon type 1 but not for type 3, so an empty
    // count alone is not enough to start the pulse. The clips do not matter to it: the second case
    // still has two.
    for (const Case& c :
         {Case{12, 3, 1, "12/3", true}, Case{0, 2, 1, "0/2", false}, Case{0, 0, 3, "0/0", true}}) {
        SCOPED_TRACE(c.text);
        Subscription values[] = {
            player.CurrentWeaponAmmoCount.Bind(hud, [&] { return c.rounds; }),
            player.CurrentWeaponClipCount.Bind(hud, [&] { return c.clips; }),
            player.CurrentWeaponType.Bind(hud, [&] { return c.type; }),
        };
        Time::SetTimeScale(1.0f);
        Step(7);  // a quarter of the pulse: an empty firearm is well off white
        EXPECT_EQ(ammoText->text, c.text);
        // White has a green part of exactly 1 and the pulse lowers it, so this one channel is
        // enough to tell whether the text is pulsing.
        EXPECT_EQ(ammoText->color.g == 1.0f, c.white);
    }
    Step();
    // The player is unhurt, with a full health of 100.
    EXPECT_EQ(healthText->text, "100%");
    EXPECT_EQ(GameHUD::AmmoLabel(12, 3), "12/3");
}

TEST_F(AdditionsTest, ADeathTellsTheScoreManagerOnceAndSwitchesTheInputOff) {
    ScoreManager& score = MakeScoreManager();
    GamePlayerDamageHandler* handler = nullptr;
    hx_PlayerEventHandler& player =
        MakePlayer(true, FindPlayerClass::PlayerTypes::LOCAL, [&](GameObject& root) {
            handler = root.AddComponent<GamePlayerDamageHandler>();
            handler->MaxHealth = 50.0f;
        });
    // 50 - 20 leaves 30, so the player lives and the flag stays down. The next hit of 40 is more
    // than what is left and kills.
    handler->Damage(20.0f);
    EXPECT_FALSE(score.playerDied);
    handler->Damage(40.0f);
    EXPECT_TRUE(score.playerDied);
    EXPECT_FALSE(player.InputAllowGameplay.Get());
    // Cleared by hand, so that a second report of the same death would be seen. Die() is called
    // directly because it is the way in that does not go through damage.
    score.playerDied = false;
    handler->Die();
    EXPECT_FALSE(score.playerDied) << "a dead player's death is not counted again";
}

TEST_F(AdditionsTest, AnAgentsDeathPaysAndDropsCoinsAndASpawnedOneAnOwnedWeapon) {
    ScoreManager& score = MakeScoreManager();
    // The player owns every weapon: more than any editor-sized list of slots would hold.
    for (int k = 1; k <= 16; ++k) SecurePrefs::SetInt("Weapon" + std::to_string(k), 1);
    // Fifteen of the sixteen weapons stay owned, and the gap lies in the middle of the list.
    // OnWake() builds activeWeapons from these keys, so they have to be stored before it is
    // called.
    SecurePrefs::SetInt("Weapon5", 0);
    AgentKillHook hook;
    hook.coinPickup = ObjectTemplate(COIN_TEMPLATE);
    for (int k = 1; k <= 16; ++k) hook.pickupWeapons.emplace_back("WeaponPickup" + std::to_string(k));
    hook.OnWake();
    EXPECT_EQ(hook.n, 15);
    ASSERT_EQ(hook.activeWeapons.size(), 15u);

    // The manager may start with points it kept, so the gain of 100 is measured from here.
    const int xp = score.currentScore;
    Ref<GameObject> agent = GameObject::Create("Agent");
    agent->GetTransform().SetPosition(Vector3(4.0f, 0.0f, 2.0f));
    // A placed agent: the kill hook alone.
    hook.OnKilled(agent->GetTransform());
    // One kill pays 100 points and counts one for the blue team.
    EXPECT_EQ(score.currentScore, xp + 100);
    EXPECT_EQ(score.teamBlueScore, 1);
    ASSERT_TRUE(hook.moneyPickup);
    EXPECT_EQ(hook.moneyPickup->GetTransform().Position(), Vector3(4.0f, 0.0f, 2.0f));
    // A spawned one: its weapon after the spawner's step, an owned one.
    Ref<GameObject> dropped = hook.DropWeapon(agent->GetTransform());
    ASSERT_TRUE(dropped);
    // Any of the fifteen owned weapons may be dropped, so the test only rules out the one that is
    // not owned.
    EXPECT_NE(dropped->GetName(), "WeaponPickup5");

    // The keys stored above still say that fifteen weapons are owned. It is the empty coin and
    // weapon lists of this hook that leave nothing to drop.
    AgentKillHook nothingOwned;  // no pickups set: no coins and no weapon, and no fault
    nothingOwned.OnWake();
    nothingOwned.OnKilled(agent->GetTransform());
    EXPECT_FALSE(nothingOwned.moneyPickup);
    EXPECT_FALSE(nothingOwned.DropWeapon(agent->GetTransform()));
}

TEST_F(AdditionsTest, AnAgentOfThePackageRunsTheKillHookWhenItDies) {
    ScoreManager& score = MakeScoreManager();
    const auto makeAgent = [](const Vector3& at, std::unique_ptr<AgentHooks> hooks) {
        World::Current().BeginConstruction();
        Ref<GameObject> root = GameObject::Create("Agent");
        root->GetTransform().SetPosition(at);
        root->AddComponent<NavMeshAgent>();
        root->AddComponent<AgentHealth>()->MaxHealth = 10.0f;
        AgentBase* agent = root->AddComponent<AgentBase>();
        // Assigned before construction ends. A null pointer here means that the agent has no hooks
        // of its own, and it then gets the installed ones, as the cast below confirms.
        agent->hooks = std::move(hooks);
        World::Current().EndConstruction();
        return agent;
    };
    // One placed in the level with the installed hook: the score and nothing dropped.
    const int xp = score.currentScore;
    AgentBase* placed = makeAgent(Vector3(0.0f), nullptr);
    ASSERT_NE(dynamic_cast<GameAgentHooks*>(placed->hooks.get()), nullptr);
    // The damage equals the full health of 10, so a single hit kills.
    placed->GetComponent<AgentHealth>()->Damage(10.0f);
    EXPECT_EQ(score.currentScore, xp + 100);
    EXPECT_EQ(score.teamBlueScore, 1);

    // A spawned one whose level gives it coins and weapon pickups: both drop where it dies.
    auto hooks = std::make_unique<GameAgentHooks>();
    // The hooks are filled in before the move, because the agent owns them afterwards and `hooks`
    // is empty.
    hooks->kill.coinPickup = ObjectTemplate(COIN_TEMPLATE);
    hooks->kill.pickupWeapons = {ObjectTemplate("WeaponPickup1")};
    AgentBase* spawned = makeAgent(Vector3(3.0f, 0.0f, 1.0f), std::move(hooks));
    // Both fields have to be set before the deadly hit, since the weapon is dropped only for an
    // agent that came from a spawner.
    spawned->spawned = true;
    spawned->spawner = Ref<AgentSpawner>(GameObject::Create("Spawner")->AddComponent<AgentSpawner>());
    spawned->GetComponent<AgentHealth>()->Damage(10.0f);
    // The second kill of this test: the count goes on from the placed agent's.
    EXPECT_EQ(score.teamBlueScore, 2);
    Ref<GameObject> coins = GameObject::Find(COIN_TEMPLATE);
    Ref<GameObject> weapon = GameObject::Find("WeaponPickup1");
    ASSERT_TRUE(coins);
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->GetTransform().Position(), Vector3(3.0f, 0.0f, 1.0f));
}

TEST_F(AdditionsTest, APlayerHurtWhileClimbingLetsGoATenthOfASecondLater) {
    hx_PlayerClimbFixes* fixes = nullptr;
    hx_PlayerDamageHandler* handler = nullptr;
    hx_PlayerEventHandler& player =
        MakePlayer(true, FindPlayerClass::PlayerTypes::LOCAL, [&](GameObject& root) {
            handler = root.AddComponent<hx_PlayerDamageHandler>();
            handler->MaxHealth = 100.0f;
            fixes = root.AddComponent<hx_PlayerClimbFixes>();
        });
    ASSERT_TRUE(player.Climb.TryStart());
    Step(10);
    EXPECT_TRUE(player.Climb.Active()) << "unhurt, it climbs on";
    // The hit sets off the delay; ten frames of climbing without one changed nothing.
    handler->Damage(10.0f);
    Step(3);  // 0.05 s
    EXPECT_TRUE(player.Climb.Active());
    // Eight frames since the hit, about 0.13 s at 60 frames a second, which is past the tenth of a
    // second; the three frames before were not.
    Step(5);
    EXPECT_FALSE(player.Climb.Active());
    // Letting go also has to clear the forced rotation, or the player would stay turned towards
    // the surface.
    EXPECT_EQ(fixes->m_ForcedRotation, Vector3(0.0f));
}

TEST_F(AdditionsTest, ClimbingHoldsTheLocalLookStillAndSlowsTheStillBodysAnimation) {
    hx_FPInputMobile* input = nullptr;
    hx_PlayerEventHandler& player =
        MakePlayer(true, FindPlayerClass::PlayerTypes::LOCAL, [&](GameObject& root) {
            input = root.AddComponent<hx_FPInputMobile>();
            // The animator goes on the body and not on the root, so it is looked up among the
            // children below, and it is there before the climbing fixes start.
            root.GetTransform().Find("Body")->GetGameObject().AddComponent<Animator>();
            root.AddComponent<hx_PlayerClimbFixes>();
        });
    const Animator* animator = player.GetGameObject().GetComponentInChildren<Animator>();
    ASSERT_NE(animator, nullptr);
    // The value in force when the climb begins. It is neither 0 nor 1, so the check after the
    // climb shows that this very value was brought back.
    input->SetHorizontalLookSensitivity(5.0f);
    Step();
    ASSERT_TRUE(player.Climb.TryStart());
    // Thirty frames at five sixths each leave (5/6)^30, about 0.004 of the speed, which is under
    // the limit of 0.01; after 25 frames it would still be just above it.
    Step(30);  // a sixth less each frame at 60 frames a second
    EXPECT_FLOAT_EQ(input->HorizontalLookSensitivity(), 0.0f);
    EXPECT_LT(animator->speed, 0.01f) << "the player does not move up or down";
    ASSERT_TRUE(player.Climb.TryStop());
    Step();
    // Both values have to come back once the climb stops, or the player could no longer turn and
    // the body would stay almost frozen.
    EXPECT_FLOAT_EQ(input->HorizontalLookSensitivity(), 5.0f);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
}

TEST_F(AdditionsTest, TheStoredSoundSettingGatesTheFrameworksSounds) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    // A key that was never stored counts as on, so a new player hears sounds; only a stored 0
    // switches them off.
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}}) {
        Reopen();
        if (c.stored) SecurePrefs::SetInt("soundKey", *c.stored);
        EXPECT_EQ(hx_SoundGate::Stored(), c.on);
    }
    // The stored key is still 0 from the last case, and this is true all the same: the manager's
    // gate does not look at the store, and without a manager it lets sounds through.
    EXPECT_TRUE(hx_SoundGate::Manager()) << "no game manager: on";
    MakeGameManager().soundOn = false;
    EXPECT_FALSE(hx_SoundGate::Manager());
}
