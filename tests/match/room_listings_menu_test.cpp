/*
 * Checks the list that keeps one row per open room as lobby updates arrive. The fixture gives the
 * menu a content transform and a function that makes rows under it, then hands updates straight to
 * OnRoomListUpdate. Results are read from Listings() and from the content's child count, which may
 * disagree until the frame in which rows are removed has ended.
 */
#include "match/room_listings_menu.h"

#include <gtest/gtest.h>

#include "match/room_listing.h"
#include "platform/engine/world.h"
#include "shell/constante_moje.h"
#include "tests/match/match_fixture.h"

namespace {

// The size is fixed at 4, so the player count alone decides whether a row is full: 4 is, 3 isn't.
RoomInfo Entry(const std::string& name, int players, bool removed = false) {
    RoomInfo info;
    info.name = name;
    info.playerCount = players;
    info.customProperties = {{ConstanteMoje::LOCKED, Value(" ")}, {ConstanteMoje::MAX_PLAYERS, Value(4)}};
    info.removedFromList = removed;
    return info;
}

class RoomListingsMenuTest : public MatchTest {
protected:
    RoomListingsMenuTest() : MatchTest(1) {
        DeviceScope scope(At(0));
        auto object = GameObject::Create("RoomList");
        content = &World::Current().CreateObject("Content", &object->GetTransform())->GetTransform();
        menu = object->AddComponent<RoomListingsMenu>();
        menu->_content = content;
        // Only the count label is set. The row's other widgets stay unset, and filling it has to
        // cope with that.
        menu->_roomListing = [](Transform* parent) {
            auto row = World::Current().CreateObject("Row", parent);
            auto* listing = row->AddComponent<RoomListing>();
            listing->numberOfPlayer = row->AddComponent<Text>();
            return listing;
        };
    }
    void Update(std::vector<RoomInfo> entries) {
        On(0, [&] { menu->OnRoomListUpdate(entries); });
        Run();  // removed rows go at the end of the frame
    }
    // Rows are given in the list's order, so the expectations also hold the order in which rooms
    // first appeared.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const Ref<RoomListing>& row : menu->Listings())
            out.push_back(row->roomName + " " + row->numberOfPlayer->text);
        return out;
    }

    Transform* content = nullptr;
    Ref<RoomListingsMenu> menu;
};

}  // namespace

TEST_F(RoomListingsMenuTest, RowsFollowTheUpdatesOfTheirRooms) {
    Update({Entry("a", 1), Entry("b", 2)});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a 1 / 4", "b 2 / 4"}));
    // An update holds changes, not the whole list: b isn't mentioned and must keep its row.
    Update({Entry("a", 4)});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a 4 / 4", "b 2 / 4"})) << "one row per name, refilled";
    EXPECT_TRUE(menu->Listings()[0]->isFull);
    Update({Entry("a", 3)});
    EXPECT_FALSE(menu->Listings()[0]->isFull) << "a room that had a place again can be joined";
    Update({Entry("b", 0, true), Entry("zzz", 0, true)});
    EXPECT_EQ(Rows(), std::vector<std::string>{"a 3 / 4"}) << "a removed room with no row changes nothing";
    // The removed row's object must be gone too, not just its entry in the list.
    EXPECT_EQ(content->ChildCount(), 1);
}

TEST_F(RoomListingsMenuTest, JoiningARoomClearsTheListUntilTheLobbyFillsItAgain) {
    Update({Entry("a", 1), Entry("b", 2)});
    On(0, [&] { menu->OnJoinedRoom(); });
    EXPECT_TRUE(menu->Listings().empty());
    // The list empties at once, but the row objects last until the frame ends, so the children are
    // counted after a run.
    Run();
    EXPECT_EQ(content->ChildCount(), 0);
    Update({Entry("b", 1)});
    EXPECT_EQ(Rows(), std::vector<std::string>{"b 1 / 4"});
}

TEST_F(RoomListingsMenuTest, ATemplateThatMakesNoRowAddsNone) {
    menu->_roomListing = [](Transform*) -> RoomListing* { return nullptr; };
    Update({Entry("a", 1)});
    // A null entry must not be kept, since code walking the listings, such as Rows(), dereferences
    // each one.
    EXPECT_TRUE(menu->Listings().empty());
}
