/*
 * Checks that state reached through globals belongs to the device in scope, not to the process.
 * DeviceScope makes a device current; a DeviceLocal, a DeviceInstance and DevicePiece then each
 * answer for that device alone. The tests switch between devices, destroy and replace them, and
 * look for values, holders or pieces that leak from one to another. Scopes are kept in inner
 * blocks or declared after their device, so that each ends before its device does.
 */
#include "platform/core/device_context.h"

#include <gtest/gtest.h>

#include <new>

namespace {
// One global for all tests, yet each device sees its own int, which reads 0 until it is set there.
DeviceLocal<int> counter;
}

TEST(DeviceLocal, EachDeviceHasItsOwnValue) {
    DeviceContext a("a");
    DeviceContext b("b");
    {
        DeviceScope scope(a);
        counter = 5;
        Debug::Log("on a");
    }
    {
        DeviceScope scope(b);
        EXPECT_EQ(counter.Get(), 0);
        counter = 7;
    }
    DeviceScope scope(a);
    EXPECT_EQ(counter.Get(), 5);
    EXPECT_TRUE(a.Log().Contains("on a"));
    EXPECT_FALSE(b.Log().Contains("on a"));
}

// A device made where a destroyed one was (the same address, as the allocator often gives it) starts with
// its own values, not the last device's, however often the old one was asked.
TEST(DeviceLocal, ADeviceMadeInAGoneDevicesPlaceStartsAfresh) {
    // A buffer of our own makes the second device land on the same address for certain, where the
    // heap would only make it likely. It needs the type's size and alignment.
    alignas(DeviceContext) unsigned char place[sizeof(DeviceContext)];
    auto* first = new (place) DeviceContext("first");
    {
        DeviceScope scope(*first);
        counter = 9;
        EXPECT_EQ(counter.Get(), 9);
    }
    // Objects made by placement new are not destroyed by leaving the block, so the destructor is
    // called by hand, after the scope on the device has ended.
    first->~DeviceContext();
    auto* second = new (place) DeviceContext("second");
    {
        DeviceScope scope(*second);
        EXPECT_EQ(counter.Get(), 0) << "a fresh device's value";
        counter = 3;
    }
    // A detour over a third device: going back to the second must find its 3 again, not a value
    // left over from the last device asked.
    DeviceContext other("other");
    {
        DeviceScope scope(other);
        EXPECT_EQ(counter.Get(), 0);
    }
    {
        DeviceScope scope(*second);
        EXPECT_EQ(counter.Get(), 3) << "back on a device, its own value again";
    }
    second->~DeviceContext();
}

namespace {
struct Manager : Object {
    using Object::Object;
};
// Shared by the tests below, but the slot is per device, so a test with a new device starts with
// an empty one.
DeviceInstance<Manager> managerInstance;

struct Piece {
    int calls = 0;
};
}  // namespace

TEST(DeviceInstance, OnlyTheLiveHolderKeepsTheSlotAndItReadsEmptyOnceGone) {
    DeviceContext device("instance");
    DeviceScope scope(device);
    auto first = std::make_unique<Manager>("first");
    auto second = std::make_unique<Manager>("second");
    EXPECT_FALSE(managerInstance) << "empty before any claim";

    EXPECT_TRUE(managerInstance.Claim(first.get()));
    // True here means "you hold the slot", not "you have just got it".
    EXPECT_TRUE(managerInstance.Claim(first.get())) << "claiming again is harmless";
    EXPECT_FALSE(managerInstance.Claim(second.get())) << "a second live instance is refused";
    EXPECT_EQ(managerInstance.Get(), first.get());

    EXPECT_FALSE(managerInstance.Release(second.get())) << "only the holder clears the slot";
    EXPECT_EQ(managerInstance.Get(), first.get());

    // Destroyed without a Release: the slot notices by itself that its holder is gone and reads
    // empty rather than dangling.
    first.reset();
    EXPECT_FALSE(managerInstance) << "its object is gone";
    EXPECT_TRUE(managerInstance.Claim(second.get())) << "a gone holder frees the slot";

    managerInstance.Take(first.get());  // null: nothing to take with
    EXPECT_EQ(managerInstance.Get(), second.get());
    EXPECT_TRUE(managerInstance.Release(second.get()));
    EXPECT_FALSE(managerInstance);
}

TEST(DeviceInstance, TheNewestTakesTheSlotAndAnOlderOneGoingAwayLeavesItBe) {
    DeviceContext device("take");
    DeviceScope scope(device);
    Manager older("older");
    Manager newer("newer");
    managerInstance.Take(&older);
    // Unlike Claim, Take does not care that the holder is still alive. The replaced object's later
    // Release returns false and changes nothing, so its teardown cannot clear the newer one's
    // slot.
    managerInstance.Take(&newer);
    EXPECT_EQ(managerInstance.Get(), &newer);
    EXPECT_FALSE(managerInstance.Release(&older));
    EXPECT_EQ(managerInstance.Get(), &newer);
}

TEST(DeviceInstance, EachDeviceHasItsOwnHolder) {
    DeviceContext a("a");
    DeviceContext b("b");
    // Outlives the scope on device a, so the empty slot on b is not due to the object being gone.
    Manager onA("on-a");
    {
        DeviceScope scope(a);
        EXPECT_TRUE(managerInstance.Claim(&onA));
    }
    DeviceScope scope(b);
    EXPECT_FALSE(managerInstance);
}

TEST(DevicePieces, AMissingPieceIsLoggedOnceAndReadsNull) {
    DeviceContext device("pieceless");
    DeviceScope scope(device);
    // Three lookups give null each time but one log line between them.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(DevicePiece<Piece>(), nullptr);
    EXPECT_EQ(device.Log().Count("Piece; calls that need it are skipped"), 1) << "once per device and type";
    // Asking the device directly is for callers who can do without the piece: it gives null and
    // logs nothing.
    EXPECT_EQ(device.Piece<Piece>(), nullptr);
    EXPECT_EQ(device.Log().Count("has no"), 1) << "the quiet form does not log";
    EXPECT_EQ(DevicePiece<Manager>(), nullptr);
    EXPECT_EQ(device.Log().Count("has no"), 2) << "another type is its own line";
}

TEST(DevicePieces, AnAttachedPieceIsTheOneReachedAndASecondReplacesIt) {
    DeviceContext a("a");
    DeviceContext b("b");
    auto first = std::make_shared<Piece>();
    std::weak_ptr<Piece> firstAlive = first;
    // The move leaves the device as the only owner, so the weak pointer tells when it lets go. The
    // returned reference holds only until the piece is replaced or detached.
    Piece& attached = a.Attach(std::move(first));
    {
        DeviceScope scope(a);
        EXPECT_EQ(DevicePiece<Piece>(), &attached);
    }
    {
        DeviceScope scope(b);
        EXPECT_EQ(DevicePiece<Piece>(), nullptr) << "a piece belongs to its device only";
    }
    // Same type, so it takes the first one's place; "attached" dangles from here on and must not
    // be used.
    Piece& replacement = a.Attach(std::make_shared<Piece>());
    EXPECT_TRUE(firstAlive.expired()) << "the replaced piece is destroyed";
    EXPECT_EQ(a.Piece<Piece>(), &replacement);
    a.DetachAll();
    EXPECT_EQ(a.Piece<Piece>(), nullptr);
}

namespace {
// Has the same members as Piece, so only the type tells the two apart.
struct OtherPiece {
    int calls = 0;
};
}  // namespace

// Devices that attach their pieces in different orders, or lack one, each reach their own, in any order of
// asking: where one device keeps a type says nothing about where another does.
TEST(DevicePieces, EachDeviceFindsItsOwnPiecesWhateverOrderTheyWereAttachedIn) {
    DeviceContext a("a");
    DeviceContext b("b");
    DeviceContext c("c");
    Piece& aPiece = a.Attach(std::make_shared<Piece>());
    OtherPiece& aOther = a.Attach(std::make_shared<OtherPiece>());
    OtherPiece& bOther = b.Attach(std::make_shared<OtherPiece>());
    Piece& bPiece = b.Attach(std::make_shared<Piece>());
    OtherPiece& cOther = c.Attach(std::make_shared<OtherPiece>());
    // The second round asks again after other devices have been asked for the same types, so a
    // position remembered from one device would give a wrong piece or a false null on another.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a.Piece<Piece>(), &aPiece);
        EXPECT_EQ(b.Piece<Piece>(), &bPiece);
        EXPECT_EQ(c.Piece<Piece>(), nullptr);
        EXPECT_EQ(b.Piece<OtherPiece>(), &bOther);
        EXPECT_EQ(c.Piece<OtherPiece>(), &cOther);
        EXPECT_EQ(a.Piece<OtherPiece>(), &aOther);
    }
    // Emptying one device leaves the pieces of the others where they are.
    b.DetachAll();
    EXPECT_EQ(b.Piece<Piece>(), nullptr);
    EXPECT_EQ(a.Piece<Piece>(), &aPiece);
}
