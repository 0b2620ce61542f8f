/*
 * Checks how leaving the game from the menu works, from the back request through the exit dialog
 * to the quit. The advertising stub's hook notes which dialog is up at the moment an interstitial
 * is requested, and that is how the tests see the order of the two. The dialog's own buttons then
 * either return to the menu or end the application.
 */
#include "shell/menu_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "shell/constante_moje.h"
#include "tests/shell/shell_fixture.h"

namespace {

class MenuManagerTest : public MenuShellTest {
protected:
    MenuManagerTest() {
        SecurePrefs::SetInt(ConstanteMoje::GDPR_CONSENT_OFFERED, 1);  // the consent question was answered
        GameObject::Create("MenuManager")->AddComponent<MenuManager>();
        device.Step();
        ads->onInterstitial = [this] { calls.push_back("interstitial; dialog " + DialogShown()); };
    }
    bool Active(const Ref<Button>& b) const { return b->GetGameObject().ActiveSelf(); }

    std::vector<std::string> calls;
};

}  // namespace

TEST_F(MenuManagerTest, TheBackKeyOrTheUisBackOpensTheExitDialogThenAsksForAnInterstitial) {
    struct Case {
        const char* name;
        bool key;
    };
    for (const Case& c : {Case{"back key", true}, Case{"back action of the UI", false}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        if (c.key) {
            device.GetWorld().Keys().Tap(KeyCode::ESCAPE);
        } else {
            MenuManager::Instance->BackPressedFromUI();
        }
        // The back request is picked up by a frame update, and backPressed has to be cleared by
        // then, or later frames would act on it again.
        device.RunFrames(2);
        EXPECT_EQ(calls, std::vector<std::string>{"interstitial; dialog Exit ZELMO?"});
        EXPECT_FALSE(MenuManager::Instance->backPressed);
        EXPECT_EQ(dialog->message->text, "Are you sure you want to exit ZELMO?");
        EXPECT_EQ(dialog->accept->text, "OK");
        EXPECT_EQ(dialog->decline->text, "Cancel");
        EXPECT_FALSE(Active(dialog->neutralButton));
        device.RunFor(0.5);
        ASSERT_TRUE(dialog->declineButton->Click());
        EXPECT_FALSE(dialog->IsVisible());
        EXPECT_FALSE(device.GetWorld().App().quitRequested) << "Cancel: the game goes on";
        // Lets the fade-out end before the next case opens the same dialog.
        device.RunFor(0.5);
    }
}

TEST_F(MenuManagerTest, OkOnTheExitDialogQuitsAndEndsTheProcess) {
    MenuManager::Instance->BackPressedFromUI();
    device.RunFor(0.5);
    ASSERT_TRUE(dialog->acceptButton->Click());
    EXPECT_FALSE(dialog->IsVisible());
    // Both flags are expected straight after the click, with no frame in between.
    EXPECT_TRUE(device.GetWorld().App().quitRequested);
    EXPECT_TRUE(device.GetWorld().App().processKilled);
}
