// The buttons that open the game-services platform's achievements and leaderboard screens, through the
// UI's device-wide click event and through their own bound operations.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "meta/show_achievements.h"
#include "meta/show_leaderboard.h"
#include "scenes/ui_builder.h"
#include "tests/meta/meta_fixture.h"

namespace {

// Signs a player in, then builds a menu with one listener object for each screen. Tests add
// buttons to the same menu and compare how often each screen was requested.
class ShowScreensTest : public GameManagerObjectTest {
protected:
    ShowScreensTest() {
        Make();
        // Completes inside the Authenticate call, so the player is signed in before the first
        // click and the screens can open.
        Services().Script().Queue(ServiceRequest::SignIn, ServiceOutcome::Succeeds(0));
        Services().Authenticate(nullptr);
        menu = ui_builder::MakeObject("Menu");
        // The listeners sit on objects of their own: they answer a button by its name, wherever it is.
        achievements =
            ui_builder::MakeObject("Achievements", &menu->GetTransform())->AddComponent<ShowAchievements>();
        leaderboard =
            ui_builder::MakeObject("Leaderboard", &menu->GetTransform())->AddComponent<ShowLeaderboard>();
        // Gives the listeners their first frame before any test clicks a button.
        device->Step();
    }
    // How often each screen was asked for: achievements, leaderboard.
    static std::pair<int, int> Opened() {
        // The record grows throughout a test, so these are totals and not the result of the last
        // click.
        return {Services().CountCalls(GameServicesOperation::ShowAchievements),
                Services().CountCalls(GameServicesOperation::ShowLeaderboard)};
    }
    Button* MakeMenuButton(const std::string& name) {
        return ui_builder::MakeButton(name, &menu->GetTransform(), name);
    }

    Ref<GameObject> menu;
    ShowAchievements* achievements = nullptr;
    ShowLeaderboard* leaderboard = nullptr;
};

}  // namespace

TEST_F(ShowScreensTest, AClickOnTheButtonNamedForAScreenOpensIt) {
    struct Case {
        const char* button;
        std::pair<int, int> opened;
    };
    // The name must match exactly: "achievbutton" in lower case opens nothing, just like a button
    // for something else.
    for (const Case& c : {Case{"AchievButton", {1, 0}}, Case{"LeaderButton", {0, 1}},
                          Case{"ShopButton", {0, 0}}, Case{"achievbutton", {0, 0}}}) {
        SCOPED_TRACE(c.button);
        // Taken before each click because the totals carry over: the second case starts from (1,
        // 0), adds (0, 1) and expects (1, 1).
        const std::pair<int, int> before = Opened();
        ASSERT_TRUE(MakeMenuButton(c.button)->Click());
        EXPECT_EQ(Opened(), std::make_pair(before.first + c.opened.first, before.second + c.opened.second));
    }
    EXPECT_TRUE(Services().LastCall(GameServicesOperation::ShowAchievements)->succeeded);
    EXPECT_TRUE(Services().LastCall(GameServicesOperation::ShowLeaderboard)->succeeded);
}

TEST_F(ShowScreensTest, OnlyAnEnabledListenerOpensItsScreen) {
    Button* achievButton = MakeMenuButton(ShowAchievements::BUTTON_NAME);
    Button* leaderButton = MakeMenuButton(ShowLeaderboard::BUTTON_NAME);
    // Two ways to silence a listener: one component is disabled, the other's whole object is made
    // inactive. Both have to stop it from hearing clicks.
    achievements->SetEnabled(false);
    leaderboard->GetGameObject().SetActive(false);
    achievButton->Click();
    leaderButton->Click();
    EXPECT_EQ(Opened(), std::make_pair(0, 0));
    achievements->SetEnabled(true);
    leaderboard->GetGameObject().SetActive(true);
    achievButton->Click();
    leaderButton->Click();
    EXPECT_EQ(Opened(), std::make_pair(1, 1)) << "enabled again: heard again";
    // The listeners and both buttons are children of the menu and go with it, so none of those
    // pointers may be used after the next step.
    World::Current().Destroy(menu.Get());
    device->Step();
    // The new button has no parent, since the menu is gone; its name would still have opened the
    // screen if a listener had remained.
    ui_builder::MakeButton(ShowAchievements::BUTTON_NAME, nullptr, "Achievements")->Click();
    EXPECT_EQ(Opened(), std::make_pair(1, 1)) << "gone with their object";
}

TEST_F(ShowScreensTest, TheBoundOperationsOpenTheirScreens) {
    // Called directly, without a button, so no click event or name check is involved.
    achievements->ShowClick();
    EXPECT_EQ(Opened(), std::make_pair(1, 0));
    leaderboard->ShowClick();
    EXPECT_EQ(Opened(), std::make_pair(1, 1));
}
