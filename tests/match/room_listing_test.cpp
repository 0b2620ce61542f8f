/*
 * Drives one room row on a single device and checks both what it shows and which joins it raises.
 * The fixture builds the row with its labels, button, password field and lock, and subscribes to
 * the join event. The tests then give the row a room through SetRoomInfo, press its button or
 * report a failed join, and read back the labels and the recorded joins. A room has to be set
 * before a press, because the press acts on the room the row was last given.
 */
#include "match/room_listing.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "shell/constante_moje.h"
#include "tests/match/match_fixture.h"

namespace {

// serviceMax is the room's own limit, separate from the size in the properties, so a case can make
// the two disagree: a limit of 10 beside a listed 8 must read "3 / 8".
RoomInfo Entry(const std::string& name, int players, ValueMap properties, int serviceMax = 10) {
    RoomInfo info;
    info.name = name;
    info.playerCount = players;
    info.maxPlayers = serviceMax;
    info.customProperties = std::move(properties);
    return info;
}

// The lock is text, with " " for an open room; size is a Value so that a case can pass the wrong
// type.
ValueMap Listed(const char* locked, Value size) {
    return {{ConstanteMoje::LOCKED, Value(locked)}, {ConstanteMoje::MAX_PLAYERS, std::move(size)}};
}

class RoomListingTest : public MatchTest {
protected:
    RoomListingTest() : MatchTest(1) {
        DeviceScope scope(At(0));
        auto object = GameObject::Create("Row");
        row = object->AddComponent<RoomListing>();
        World& world = World::Current();
        row->roomNameText = world.CreateObject("Name", &object->GetTransform())->AddComponent<Text>();
        row->numberOfPlayer = world.CreateObject("Count", &object->GetTransform())->AddComponent<Text>();
        row->passwordErrorText = world.CreateObject("Error", &object->GetTransform())->AddComponent<Text>();
        row->joinButton = world.CreateObject("Join", &object->GetTransform())->AddComponent<Button>();
        row->passwordInput =
            world.CreateObject("Password", &object->GetTransform())->AddComponent<InputField>();
        row->lockImageGO = world.CreateObject("Lock", &object->GetTransform());
        // The row was enabled before its button was set; enable it again as a scene would have it.
        row->SetEnabled(false);
        row->SetEnabled(true);
        joins =
            RoomListing::OnJoinGameRoom.Register([this](const std::string& room, const std::string& typed) {
                // The bar stays even when no password is passed, so an open room "a" is recorded
                // as "a|".
                raised.push_back(room + "|" + typed);
            });
    }
    // Returns the click's own result, which does not tell whether a join followed: a full room's
    // press returns true and raises nothing.
    bool Press() {
        return On(0, [&] { return row->joinButton->Click(); });
    }

    Ref<RoomListing> row;
    std::vector<std::string> raised;
    // Declared after raised, so it is destroyed before the vector its handler writes to.
    Subscription joins;
};

}  // namespace

TEST_F(RoomListingTest, ARowShowsTheCountAgainstTheChosenSizeAndTheLock) {
    struct Case {
        const char* name;
        RoomInfo info;
        const char* count;
        bool full;
        bool locked;
    };
    // A numeric listed size wins over the room's limit; without one the limit is used, and "-"
    // stands when that is 0 too. Full means players at or above the size shown, so 5 of 4 is full,
    // while 2 of an unknown size is not.
    const Case cases[] = {
        {"open room", Entry("a", 3, Listed(" ", Value(8))), "3 / 8", false, false},
        {"locked and full", Entry("b", 8, Listed("locked", Value(8))), "8 / 8", true, true},
        {"over the chosen size", Entry("c", 5, Listed(" ", Value(4))), "5 / 4", true, false},
        {"made by another road", Entry("d", 2, {}, 6), "2 / 6", false, false},
        {"mistyped size from a peer", Entry("e", 2, Listed(" ", Value("eight")), 0), "2 / -", false, false},
        {"lock text other than locked", Entry("f", 1, Listed("LOCKED", Value(2))), "1 / 2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One row serves all the cases, so each call must also undo the last: the lock shown for
        // "b" has to go off again for "c".
        On(0, [&] { row->SetRoomInfo(c.info); });
        EXPECT_EQ(row->numberOfPlayer->text, c.count);
        EXPECT_EQ(row->roomNameText->text, c.info.name);
        EXPECT_EQ(row->isFull, c.full);
        EXPECT_EQ(row->isWithPassword, c.locked);
        EXPECT_EQ(row->lockImageGO->ActiveSelf(), c.locked);
        EXPECT_EQ(row->passwordInput->GetGameObject().ActiveSelf(), c.locked);
    }
}

TEST_F(RoomListingTest, AFullRoomRefusesBeforeThePasswordIsLookedAt) {
    On(0, [&] { row->SetRoomInfo(Entry("b", 8, Listed("locked", Value(8)))); });
    // With a password typed in, an empty field cannot be the reason for the refusal.
    row->passwordInput->SetText("abc1");
    EXPECT_TRUE(Press());
    EXPECT_EQ(row->passwordErrorText->text, "Game Room Is Full");
    EXPECT_TRUE(raised.empty());
}

TEST_F(RoomListingTest, AJoinCarriesTheTypedPasswordOnlyForALockedRoom) {
    On(0, [&] { row->SetRoomInfo(Entry("b", 1, Listed("locked", Value(4)))); });
    row->passwordInput->SetText("abc1");
    Press();
    // The test does not empty the password field here, yet the open room's join must carry no
    // password.
    On(0, [&] { row->SetRoomInfo(Entry("a", 1, Listed(" ", Value(4)))); });
    Press();
    EXPECT_EQ(raised, (std::vector<std::string>{"b|abc1", "a|"}));
}

TEST_F(RoomListingTest, AJoinToALockedRoomClearsAnEarlierRefusalAndLeavesTheLabelAsItWas) {
    for (bool labelOn : {false, true}) {
        SCOPED_TRACE(labelOn ? "label on" : "label off");
        On(0, [&] { row->SetRoomInfo(Entry("b", 1, Listed("locked", Value(4)))); });
        row->passwordErrorText->text = "Password incorrect";
        row->passwordErrorText->GetGameObject().SetActive(labelOn);
        Press();
        EXPECT_EQ(row->passwordErrorText->text, "");
        EXPECT_EQ(row->passwordErrorText->GetGameObject().ActiveSelf(), labelOn);
    }
}

TEST_F(RoomListingTest, ARowHiddenAndShownAgainRaisesOneJoinPerPress) {
    On(0, [&] { row->SetRoomInfo(Entry("a", 1, Listed(" ", Value(4)))); });
    // Showing the row again enables it a second time; a click handler added twice would record two
    // joins for one press.
    On(0, [&] {
        row->GetGameObject().SetActive(false);
        row->GetGameObject().SetActive(true);
    });
    Press();
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(RoomListingTest, ARefusalOfThisRowsJoinShowsWhy) {
    On(0, [&] { row->SetRoomInfo(Entry("b", 1, Listed("locked", Value(4)))); });
    // The failure names no room, so the row must go by whether it has raised a join itself.
    On(0, [&] { row->OnJoinRoomFailed(RoomError::WRONG_SECRET, "no"); });
    EXPECT_EQ(row->passwordErrorText->text, "") << "a refusal of someone else's join is not this row's";
    Press();
    On(0, [&] { row->OnJoinRoomFailed(RoomError::WRONG_SECRET, "no"); });
    EXPECT_EQ(row->passwordErrorText->text, "Password incorrect");
    // Pressed again so that the next failure also answers a join of this row.
    Press();
    On(0, [&] { row->OnJoinRoomFailed(RoomError::FULL, "no"); });
    EXPECT_EQ(row->passwordErrorText->text, "Game Room Is Full");
}
