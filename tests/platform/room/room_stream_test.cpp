// A view update read back in order: each typed read takes the next value, and hands it over only when it
// holds the type asked for.

#include "platform/room/room_stream.h"

#include <gtest/gtest.h>

#include <string>

TEST(RoomStream, ATypedReadTakesTheNextValueAndHandsItOverOnlyWhenItIsOfTheTypeAsked) {
    RoomStream stream(false, ValueArray{Value(3), Value("outfit"), Value(Vector3(1, 2, 3)), Value("tail")});
    int number = 7;
    EXPECT_TRUE(stream.ReceiveNext(number));
    EXPECT_EQ(number, 3);
    // The start values 9.0f and, further down, 5 differ from anything in the stream, so a refused
    // read that still wrote to its argument would show.
    float wrong = 9.0f;
    EXPECT_FALSE(stream.ReceiveNext(wrong)) << "a string is no float";
    EXPECT_EQ(wrong, 9.0f) << "and the float is left as it was";
    Vector3 position(0.0f);
    EXPECT_TRUE(stream.ReceiveNext(position)) << "the refused value was taken all the same";
    EXPECT_EQ(position, Vector3(1, 2, 3));
    std::string text;
    EXPECT_TRUE(stream.ReceiveNext(text));
    EXPECT_EQ(text, "tail");
    int missing = 5;
    EXPECT_FALSE(stream.ReceiveNext(missing)) << "every value was read";
    EXPECT_EQ(missing, 5);
    // Past the end the untyped read has no result flag to return, so it answers with a default
    // Value.
    EXPECT_EQ(stream.ReceiveNext(), Value());
}

TEST(RoomStream, TakingTheValuesHandsThemOverAndLeavesTheStreamEmpty) {
    RoomStream stream(false, ValueArray{Value(1), Value(2)});
    int first = 0;
    ASSERT_TRUE(stream.ReceiveNext(first));
    // Taking ignores the read position: 1 was already read, yet both values come back. A later
    // typed read then fails as on a finished stream.
    const ValueArray taken = stream.TakeValues();
    EXPECT_EQ(taken, (ValueArray{Value(1), Value(2)}));
    EXPECT_EQ(stream.Count(), 0u);
    int next = 0;
    EXPECT_FALSE(stream.ReceiveNext(next));
}
