/*
 * Drives KAVOManager against scripted game services and checks what ends up in the device's
 * preferences. An id whose achievement report fails joins a stored JSON list; a successful sign-in
 * reports the listed ids again and empties it. A test that needs a stored list writes it before
 * MakeKavo, which builds the component and runs its first frame.
 */
#include "meta/kavo_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/constante_moje.h"
#include "tests/meta/meta_fixture.h"

namespace {

class KAVOManagerTest : public GameManagerObjectTest {
protected:
    // The game manager's object comes first, because the sign-in tests read the next scene from
    // it. The extra Step gives the new component its first frame.
    KAVOManager& MakeKavo() {
        Make();
        kavo = GameObject::Create("KAVOManager")->AddComponent<KAVOManager>();
        device->Step();
        return *kavo;
    }
    static std::string Stored() {
        // The default tells a key that was not written from a stored empty list, which reads
        // {"savedIds":[]}.
        return SecurePrefs::GetString(ConstanteMoje::ONLY_LOCALY_UNLOCKED_ACH, "<none>");
    }
    static void SignIn() {
        // An outcome of 0 frames completes inside the call, so the player is signed in when SignIn
        // returns. It goes straight to the services and bypasses the manager's own sign-in.
        Services().Script().Queue(ServiceRequest::SignIn, ServiceOutcome::Succeeds(0));
        Services().Authenticate(nullptr);
    }

    KAVOManager* kavo = nullptr;
};

}  // namespace

TEST_F(KAVOManagerTest, AFailedUnlockIsKeptOnceBesideTheIdsStoredBefore) {
    SecurePrefs::SetString(ConstanteMoje::ONLY_LOCALY_UNLOCKED_ACH, R"({"savedIds":["old"]})");
    SecurePrefs::Save();
    KAVOManager& k = MakeKavo();
    k.UnlockAchievement("a");  // nobody is signed in: the report fails
    // The second failure of the same id must not add a second entry.
    k.UnlockAchievement("a");
    device->RunFrames(2);
    EXPECT_EQ(Stored(), R"({"savedIds":["old","a"]})");
    // The list has to be saved as well as set, or it would be lost with the process.
    EXPECT_FALSE(device->Store().HasPendingChanges());
}

TEST_F(KAVOManagerTest, ASuccessfulUnlockChangesNothing) {
    KAVOManager& k = MakeKavo();
    SignIn();
    k.UnlockAchievement("a");
    device->RunFrames(2);
    EXPECT_EQ(Stored(), "<none>");
    EXPECT_TRUE(k.GetOnlyLocalyUnlocked().empty());
}

TEST_F(KAVOManagerTest, ASuccessfulSignInReportsTheKeptIdsAgainAndEmptiesTheList) {
    for (int frames : {0, 2}) {  // reports that complete inside the call, and later
        SCOPED_TRACE(frames);
        NewDevice();
        SecurePrefs::SetString(ConstanteMoje::ONLY_LOCALY_UNLOCKED_ACH, R"({"savedIds":["a","b"]})");
        SecurePrefs::Save();
        KAVOManager& k = MakeKavo();
        // The fallback answers the report of each kept id, while the queued outcome serves a
        // single sign-in.
        Services().Script().SetFallback(ServiceRequest::AchievementReport, ServiceOutcome::Succeeds(frames));
        Services().Script().Queue(ServiceRequest::SignIn, ServiceOutcome::Succeeds(1));
        k.AuthenticateUser();
        // The sign-in needs one more frame to complete, yet the flag is 1 already: it is written
        // when the attempt starts, and a failure sets it back to 0.
        EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::KAVO_LOGIN), 1);
        // One frame for the sign-in and up to two for the reports make three; the fourth is slack.
        device->RunFrames(4);
        EXPECT_TRUE(k.userLoggedIn);
        EXPECT_TRUE(device->Log().Contains("KAVOServices Authenticating user...User authenticated"));
        EXPECT_TRUE(device->Log().Contains("KAVOServicesNotifying UI"));
        std::vector<std::string> reported;
        for (const GameServicesCall& call : Services().Calls()) {
            if (call.operation == GameServicesOperation::ReportProgress) reported.push_back(call.id);
        }
        // Comparing the whole vector shows that each kept id was reported once and in stored
        // order.
        EXPECT_EQ(reported, (std::vector<std::string>{"a", "b"}));
        EXPECT_TRUE(k.GetOnlyLocalyUnlocked().empty());
        EXPECT_EQ(manager->nivo, "MenuScene");
    }
}

TEST_F(KAVOManagerTest, AFailedSignInStoresZeroAndFallsBackToTheSignInRoad) {
    KAVOManager& k = MakeKavo();
    Services().Script().Queue(ServiceRequest::SignIn, ServiceOutcome::Fails(1));
    k.AuthenticateUser();
    device->RunFrames(2);
    EXPECT_FALSE(k.userLoggedIn);
    // The default of -1 makes a stored 0 differ from a missing key.
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::KAVO_LOGIN, -1), 0);
    EXPECT_EQ(manager->nivo, "MenuScene") << "with no sign-in dialog here the game goes on to the menu";
}

TEST_F(KAVOManagerTest, AnEmptyListIsStoredAsTheObjectWithAnEmptyArray) {
    KAVOManager& k = MakeKavo();
    k.UpdateList();
    EXPECT_EQ(Stored(), R"({"savedIds":[]})");
}

TEST_F(KAVOManagerTest, AnUnreadableStoredListCountsAsEmpty) {
    SecurePrefs::SetString(ConstanteMoje::ONLY_LOCALY_UNLOCKED_ACH, "{broken");
    KAVOManager& k = MakeKavo();
    EXPECT_TRUE(k.GetOnlyLocalyUnlocked().empty());
    EXPECT_TRUE(device->Log().Contains("the stored retry list is unreadable"));
}

TEST_F(KAVOManagerTest, SignOutStoresZeroAndTheLeaderboardAsksForASignInFirst) {
    KAVOManager& k = MakeKavo();
    k.ShowLeaderboards();
    EXPECT_EQ(Services().CountCalls(GameServicesOperation::Authenticate), 1);
    device->RunFrames(2);
    // The first call only started a sign-in, which the two frames let finish; this second call can
    // open the screen.
    k.ShowLeaderboards();
    EXPECT_TRUE(Services().LastCall(GameServicesOperation::ShowLeaderboard)->succeeded);
    k.SignOutExplicitly();
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::KAVO_LOGIN, -1), 0);
    EXPECT_FALSE(Services().IsAuthenticated());
}
