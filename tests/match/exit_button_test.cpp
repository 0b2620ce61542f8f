// The exit button leaves online play through the connection once, however often it is tapped, and a tap
// without a connection is logged and does nothing.

#include "match/exit_button.h"

#include <gtest/gtest.h>

#include "match/hx_mp_connection.h"
#include "platform/core/subscription.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_events.h"
#include "tests/match/match_fixture.h"

namespace {

class ExitButtonTest : public MatchTest {
protected:
    ExitButtonTest() : MatchTest(1) {}

    Ref<ExitButton> MakeButton() {
        return On(0, [] { return Ref<ExitButton>(GameObject::Create("Exit")->AddComponent<ExitButton>()); });
    }
};

TEST_F(ExitButtonTest, ADoubleTapLeavesOnceAndATapWithoutAConnectionDoesNothing) {
    ToLobby(0);
    Connection connection = MakeConnection(0);
    Run(2);
    Ref<ExitButton> exit = MakeButton();
    int teardowns = 0;
    Subscription disconnected = On(0, [&] { return hx_Events::DISCONNECTED.Register([&] { ++teardowns; }); });
    On(0, [&] {
        exit->Exit();
        exit->Exit();  // the same frame: the connection is already going
    });
    EXPECT_EQ(teardowns, 1);
    EXPECT_TRUE(At(0).Log().Contains("ExitButton: already leaving the match"));
    Run(3);
    EXPECT_FALSE(connection.connection);
    EXPECT_EQ(teardowns, 1);
    On(0, [&] { EXPECT_FALSE(Client(0).IsConnected()); });

    // A button that outlived the connection has nothing to leave.
    Ref<ExitButton> later = MakeButton();
    On(0, [&] { later->Exit(); });
    EXPECT_TRUE(At(0).Log().Contains("ExitButton: there is no connection to leave"));
}

}  // namespace
