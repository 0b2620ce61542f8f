// The player's HUD fills the level's health bar, which the HUD finds even when the bar comes later.

#include "combat/game_hud.h"

#include <gtest/gtest.h>

#include "platform/fps/hx_fp_player_event_handler.h"
#include "tests/combat/hud_fixture.h"

namespace {
class GameHUDTest : public HudTest {};
}  // namespace

TEST_F(GameHUDTest, TheHealthBarShowsTheHealthAsAFractionOfAHundred) {
    World::Current().BeginConstruction();
    Ref<GameObject> player = GameObject::Create("Player");
    auto* events = player->AddComponent<hx_FPPlayerEventHandler>();
    auto* hud = player->AddComponent<GameHUD>();
    hud->HealthMultiplier = 10.0f;
    World::Current().EndConstruction();
    events->Health.Set(5.0f);
    Step(2);
    EXPECT_FALSE(hud->slider) << "no bar in the level yet";

    World::Current().BeginConstruction();
    auto* bar = GameObject::Create(GameHUD::HEALTH_BAR_NAME)->AddComponent<Slider>();
    World::Current().EndConstruction();
    struct Case {
        float health;  // before the multiplier
        float shown;
    };
    for (const Case& c :
         {Case{5.0f, 0.5f}, Case{10.0f, 1.0f}, Case{25.0f, 1.0f}, Case{0.0f, 0.0f}, Case{-3.0f, 0.0f}}) {
        SCOPED_TRACE(c.health);
        events->Health.Set(c.health);
        Step(2);  // the first frame finds the bar
        EXPECT_EQ(hud->slider.Get(), bar);
        EXPECT_FLOAT_EQ(bar->Value(), c.shown);
    }
}
