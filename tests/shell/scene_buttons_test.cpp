/*
 * Checks the small scripts behind the menu buttons, mainly the order in which one click does its
 * work. The stubs for advertising and game services call hooks in the middle of a click, and each
 * hook writes down what has and has not happened yet. The tests then compare that record with the
 * expected sequence and look at the scene manager, the dialog or the application for the final
 * effect.
 */
#include "shell/scene_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "shell/score_manager.h"
#include "tests/shell/shell_fixture.h"

namespace {

class SceneButtonsTest : public MenuShellTest {
protected:
    Button* MakeButtonWith(const char* name) {
        World::Current().BeginConstruction();
        // The button goes next to the dialog, under the same parent.
        Button* button = ui_builder::MakeButton(name, &dialog->GetTransform().Parent()->GetTransform(), name);
        World::Current().EndConstruction();
        return button;
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(SceneButtonsTest, MenuButtonFinishesTheLevelShowsAnInterstitialThenChangesScene) {
    ScoreManager* score = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    device.Step();
    // The hook below reads this object's flag, so it has to be the registered instance.
    ASSERT_EQ(ScoreManager::InstanceSM.Get(), score);
    auto* button = GameObject::Create("MenuButton")->AddComponent<MenuButton>();
    button->sceneName = "WeaponShopMenu";
    // Runs inside ButtonClick. The flag is read here because the score manager clears it again in
    // a later frame, and an empty target shows that the scene change has not begun.
    ads->onInterstitial = [&] {
        calls.push_back(std::string("interstitial; level finished ") +
                        (score->levelIsFinished ? "yes" : "no") + "; target " +
                        (manager->nivo.empty() ? "none" : manager->nivo));
    };
    button->ButtonClick();
    EXPECT_EQ(calls, std::vector<std::string>{"interstitial; level finished yes; target none"});
    EXPECT_EQ(manager->nivo, "WeaponShopMenu");
    EXPECT_TRUE(device.Log().Contains("LoadingScene")) << "the scene change goes through the loading scene";
}

TEST_F(SceneButtonsTest, MenuButtonScriptWiresItsButtonToItsScene) {
    Button* button = MakeButtonWith("Shop");
    World::Current().BeginConstruction();
    auto* script = button->GetGameObject().AddComponent<MenuButtonScript>();
    // Set before construction ends and the first step runs, so the scene name is in place when the
    // script wires up its button.
    script->sceneToOpen = "WeaponShopMenu";  // its button is found on its own object
    World::Current().EndConstruction();
    device.Step();
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(manager->nivo, "WeaponShopMenu");
    EXPECT_EQ(ads->interstitials, 0) << "only MenuButton asks for an interstitial";
    // Exactly one listener, so a click asks for the scene once.
    EXPECT_EQ(button->onClick.Count(), 1u);
}

TEST_F(SceneButtonsTest, XButtonShowsAnInterstitialThenTheExitDialog) {
    Button* button = MakeButtonWith("X");
    World::Current().BeginConstruction();
    button->GetGameObject().AddComponent<XButtonScript>();
    World::Current().EndConstruction();
    device.Step();
    ads->onInterstitial = [&] { calls.push_back("interstitial; dialog " + DialogShown()); };
    ASSERT_TRUE(button->Click());
    // Compared with the hook's entry, this shows that the dialog opens after the interstitial and
    // still within the click.
    calls.push_back("after the click; dialog " + DialogShown());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"interstitial; dialog none", "after the click; dialog Exit ZELMO?"}));
}

TEST_F(SceneButtonsTest, QuitGameButtonSignsOutThenQuits) {
    auto* button = GameObject::Create("Quit")->AddComponent<QuitGameButton>();
    services->onSignOut = [&] {
        // Reads the quit flag during the sign-out, which must come first.
        calls.push_back(std::string("sign out; quit ") +
                        (device.GetWorld().App().quitRequested ? "requested" : "not yet"));
    };
    button->Click();
    EXPECT_EQ(calls, std::vector<std::string>{"sign out; quit not yet"});
    EXPECT_TRUE(device.GetWorld().App().quitRequested);
    EXPECT_EQ(services->signIns, 0);
}
