// The player's part in the main job: the terms accepted in the dialog, the consent answer, and the
// scripted services of a run.

#include "app/player_view.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/main_job.h"
#include "platform/device/device.h"
#include "platform/engine/world.h"
#include "platform/ui/widgets.h"
#include "tests/platform/net/loopback_sntp_server.h"
#include "tests/shell/shell_fixture.h"

namespace {
// A wrong code is reported without ending the test, so the output is still returned for the checks
// that follow.
std::string RunJob(const MainJobOptions& options) {
    std::ostringstream out;
    EXPECT_EQ(RunMainJob(options, out), 0);
    return out.str();
}
bool Has(const std::string& out, const std::string& line) {
    return out.find(line) != std::string::npos;
}
}  // namespace

// One button goes through every source of a label in turn: a child's text, the same text reworded,
// no text, a new child, and a text of its own. A label kept from an earlier frame would fail at
// the next step.
TEST(PlayerView, ReadsEachControlsLabelAfreshAsItsWordsAndItsTextObjectsChange) {
    DeviceSettings settings;
    settings.name = "view";
    Device device(settings);
    std::ostringstream out;
    PlayerView view(device, out, {});
    // The objects below are created without naming a device, so the scope has to be open before
    // the first of them.
    DeviceScope scope(device);
    Button* button = GameObject::Create("Play")->AddComponent<Button>();
    Ref<GameObject> label = GameObject::Create("Label");
    label->GetTransform().SetParent(&button->GetTransform());
    label->AddComponent<Text>()->text = "Play";
    // Clears the stream first, so each call returns what this one frame printed. The view looks
    // after the step, once the frame's changes are in place.
    const auto frame = [&] {
        out.str("");
        device.Step();
        view.AfterFrame();
        return out.str();
    };
    EXPECT_TRUE(Has(frame(), "buttons: [Play]"));
    label->GetComponent<Text>()->text = "Start";
    EXPECT_TRUE(Has(frame(), "buttons: [Start]"));
    // Destroyed at once, so the label is already gone when the next frame is stepped.
    World::Current().DestroyImmediate(label.Get());
    EXPECT_TRUE(Has(frame(), "buttons: []")) << "a button without a label has an empty one";
    Ref<GameObject> other = GameObject::Create("Other");
    other->GetTransform().SetParent(&button->GetTransform());
    other->AddComponent<Text>()->text = "Go";
    EXPECT_TRUE(Has(frame(), "buttons: [Go]"));
    // The child with "Go" is still there, so this shows which of two texts wins.
    button->GetGameObject().AddComponent<Text>()->text = "Own";  // the button's own text comes first
    EXPECT_TRUE(Has(frame(), "buttons: [Own]"));
}

// The music line is worded again whenever the music starts, stops or changes its volume, and printed only
// when its words changed.
class PlayerViewMusic : public BareGameManagerTest {};

TEST_F(PlayerViewMusic, FollowsTheMenuMusicAsItStartsChangesItsVolumeAndStops) {
    Make();
    std::ostringstream out;
    PlayerView view(device, out, {});
    // Returns the music line of this frame without its line break, or an empty string when none
    // was printed. That is how the checks below tell "unchanged" from "worded again".
    const auto frame = [&] {
        out.str("");
        device.Step();
        view.AfterFrame();
        const std::string shown = out.str();
        const size_t at = shown.find("music: ");
        return at == std::string::npos ? std::string() : shown.substr(at, shown.find('\n', at) - at);
    };
    music->Stop();
    EXPECT_EQ(frame(), "music: off");
    music->volume = 0.5f;
    music->Play();
    EXPECT_EQ(frame(), "music: playing at volume 0.50");
    EXPECT_EQ(frame(), "") << "nothing changed";
    music->volume = 0.25f;
    EXPECT_EQ(frame(), "music: playing at volume 0.25");
    // With two decimals 0.251 is written as 0.25 again, so the volume has changed but the line has
    // not.
    music->volume = 0.251f;
    EXPECT_EQ(frame(), "") << "the same words";
    music->Stop();
    EXPECT_EQ(frame(), "music: off");
    // The new volume stays hidden while the music is off and must show up in the line printed
    // after the next Play.
    music->volume = 0.75f;
    EXPECT_EQ(frame(), "") << "a volume of stopped music is not shown";
    music->Play();
    EXPECT_EQ(frame(), "music: playing at volume 0.75");
}

TEST(PlayerView, AcceptsTheTermsInTheDialogAndAnswersTheConsentQuestion) {
    MainJobOptions options;
    // The terms are left unaccepted in the job's own options, so the sign-in dialog appears and
    // the player has to tick its box.
    options.player.acceptTermsInDialog = true;
    options.player.personalisedAds = true;
    const std::string out = RunJob(options);
    for (const char* line :
         {"toggles: [ ] I accept the Terms of Use and the Privacy Policy",
          "warning: Please accept the Terms of Use and the Privacy Policy to sign in.",
          "press: [I accept the Terms of Use and the Privacy Policy]",
          "toggles: [x] I accept the Terms of Use and the Privacy Policy", "press: [Sign in]",
          "game services: signed in", "scene: MenuScene", "press: [Yes, show relevant ads]"}) {
        EXPECT_TRUE(Has(out, line)) << line << "\n" << out;
    }
    // The loop above checks only that the lines are there; the box has to be ticked before the
    // sign-in is pressed.
    EXPECT_LT(out.find("press: [I accept"), out.find("press: [Sign in]"));
    EXPECT_FALSE(Has(out, "errors logged")) << out;
}

TEST(PlayerView, ShowsWhatTheScriptedServicesAnswer) {
    MainJobOptions options;
    options.acceptTerms = true;
    options.signInSucceeds = false;
    options.adsLoad = false;
    options.player.personalisedAds = false;
    // The back key comes at four seconds. "Cancel" waits in the queue until then, because it is
    // the exit dialog that brings a button with that label.
    options.player.backAt = 4.0;
    options.player.presses = {"Cancel"};
    const std::string out = RunJob(options);
    EXPECT_TRUE(Has(out, "game services: sign-in failed")) << out;
    EXPECT_TRUE(Has(out, "scene: MenuScene")) << "a failed sign-in still opens the menu";
    EXPECT_TRUE(Has(out, "press: [No, show less relevant ads]"));
    EXPECT_FALSE(Has(out, "banner: shown")) << "no ad filled the banner";
    EXPECT_FALSE(Has(out, "ad: showing")) << "nothing to show at the back key";
    EXPECT_TRUE(Has(out, "MonetizationManagerInterstitial failed to load. Message:No fill")) << out;
    // The back key opens the exit dialog, and its Cancel lets the game go on.
    const size_t back = out.find("press: back key");
    const size_t dialog = out.find("dialog: \"Exit ZELMO?\"");
    const size_t cancel = out.find("press: [Cancel]");
    // These three must stop the test: npos is the largest size_t, so a missing "Cancel" would
    // still pass as coming after the dialog.
    ASSERT_NE(back, std::string::npos) << out;
    ASSERT_NE(dialog, std::string::npos) << out;
    ASSERT_NE(cancel, std::string::npos) << out;
    EXPECT_LT(back, dialog);
    EXPECT_LT(dialog, cancel);
    EXPECT_TRUE(Has(out, "buttons: [OK] [Cancel]")) << out;
    EXPECT_FALSE(Has(out, "game ended")) << out;
}

TEST(PlayerView, AsksTheTimeServerTheRunNames) {
    LoopbackSntpServer server;
    ASSERT_TRUE(server.IsOpen());
    // SNTP counts seconds from 1900, and the Unix epoch lies 2,208,988,800 seconds later. That
    // leaves 1,714,564,800, the noon named beside the call.
    server.Serve({{LoopbackSntpServer::Reply(3'923'553'600u, 0)}});  // 2024-05-01T12:00:00Z
    MainJobOptions options;
    options.seconds = 1.0;
    options.timeHost = "127.0.0.1";
    // The port is known only once the server is open, so it is read from there and not fixed in
    // the test.
    options.timePort = server.Port();
    const std::string out = RunJob(options);
    // An SNTP request without extras is 48 bytes long, so this shows that the job really asked
    // this server.
    EXPECT_EQ(server.Finish().size(), 48u);
    EXPECT_TRUE(Has(out, "network time: 05/01/2024")) << out;
}
