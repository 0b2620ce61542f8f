#include "app/main_job.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
std::string RunJob(MainJobOptions options) {
    std::ostringstream out;
    EXPECT_EQ(RunMainJob(options, out), 0);
    return out.str();
}

// The last line that reports `what` ("scene: ", "music: "...), without its time stamp: the run prints a
// state when it changes, so this is what stands at the end of the run.
std::string Last(const std::string& out, const std::string& what) {
    std::istringstream lines(out);
    std::string last;
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("] " + what);
        if (at != std::string::npos) last = line.substr(at + 2);
    }
    return last;
}
}  // namespace

TEST(MainJob, FirstLaunchReachesTheMenuThroughSignInAndAnswersTheConsentQuestion) {
    MainJobOptions options;
    options.seconds = 8.0;
    const std::string out = RunJob(options);
    for (const char* line :
         {"scene: SplashScene", "scene: SignInScene", "dialog: \"Sign in\"",
          "press: [Continue without signing in]", "scene: FirstLoadingScene", "scene: MenuScene",
          "dialog: \"Your privacy matters\"", "press: [No, show less relevant ads]"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    EXPECT_LT(out.find("scene: SignInScene"), out.find("scene: MenuScene"));
    // What the menu shows at the end of the run, whatever the splash printed first.
    EXPECT_EQ(Last(out, "scene: "), "scene: MenuScene") << out;
    EXPECT_EQ(Last(out, "music: "), "music: playing at volume 0.30") << out;
    EXPECT_EQ(Last(out, "banner: "), "banner: shown") << out;
    EXPECT_EQ(out.find("errors logged"), std::string::npos) << out;
}

TEST(MainJob, BackKeyAndOkLeaveTheGame) {
    MainJobOptions options;
    options.acceptTerms = true;
    options.seconds = 10.0;
    options.player.backAt = 5.0;
    options.player.presses = {"Yes, show relevant ads", "OK"};
    const std::string out = RunJob(options);
    EXPECT_EQ(out.find("dialog: \"Sign in\""), std::string::npos) << "terms accepted: no sign-in dialog";
    EXPECT_NE(out.find("dialog: \"Exit ZELMO?\""), std::string::npos) << out;
    EXPECT_NE(out.find("press: [OK]"), std::string::npos);
    EXPECT_NE(out.find("game ended: process killed"), std::string::npos) << out;
}
