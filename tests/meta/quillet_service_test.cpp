/*
 * Covers the sign-in made through QuilletService. SignIn sets the menu scene at once, and the
 * answer, whenever it comes, only writes the stored login flag. A player who is signed in already
 * is recorded without a new request.
 */
#include "meta/quillet_service.h"

#include <gtest/gtest.h>

#include "shell/constante_moje.h"
#include "tests/meta/meta_fixture.h"

namespace {
using QuilletServiceTest = GameManagerObjectTest;
}  // namespace

TEST_F(QuilletServiceTest, ItActivatesThePlatformWhenItStarts) {
    Make();
    EXPECT_TRUE(Services().IsActive());
}

TEST_F(QuilletServiceTest, SignInGoesToTheMenuAtOnceAndItsResultOnlyUpdatesTheStoredState) {
    struct Case {
        const char* name;
        ServiceOutcome outcome;
        int stored;
    };
    // An outcome of 0 frames answers inside SignIn and 3 answers later. The scene is checked
    // before any frame runs, so it must not depend on either.
    for (const Case& c : {Case{"succeeds later", ServiceOutcome::Succeeds(3), 1},
                          Case{"fails later", ServiceOutcome::Fails(3), 0},
                          Case{"succeeds at once", ServiceOutcome::Succeeds(0), 1},
                          Case{"fails at once", ServiceOutcome::Fails(0), 0}}) {
        SCOPED_TRACE(c.name);
        NewDevice();
        Make();
        Services().Script().Queue(ServiceRequest::SignIn, c.outcome);
        quillet->SignIn();
        EXPECT_EQ(manager->nivo, "MenuScene") << "the road to the menu never waits";
        device->RunFrames(3);
        // The default of -1 proves that a failure really stored 0.
        EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::KAVO_LOGIN, -1), c.stored);
        EXPECT_EQ(Services().IsAuthenticated(), c.stored == 1);
    }
}

TEST_F(QuilletServiceTest, ASignedInPlayerIsRecordedWithoutAskingAgain) {
    Make();
    Services().Script().Queue(ServiceRequest::SignIn, ServiceOutcome::Succeeds(0));
    Services().Authenticate(nullptr);
    quillet->SignIn();
    // The one request counted is the test's own, so SignIn made none.
    EXPECT_EQ(Services().CountCalls(GameServicesOperation::Authenticate), 1);
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::KAVO_LOGIN), 1);
    EXPECT_EQ(manager->nivo, "MenuScene");
    manager->SignOutDirectly();
    EXPECT_FALSE(Services().IsAuthenticated());
    // KAVOManager's SignOutExplicitly differs here: it stores 0.
    EXPECT_EQ(SecurePrefs::GetInt(ConstanteMoje::KAVO_LOGIN), 1) << "signing out stores nothing";
}
