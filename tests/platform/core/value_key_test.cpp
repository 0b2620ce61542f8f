/*
 * Checks that a ValueKey made from an int and one made from a string stay distinct when compared,
 * sorted, looked up in a ValueMap and printed.
 */
#include "platform/core/value_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/value.h"

TEST(ValueKey, IntAndStringKeysSitSideBySideAndSortIntsFirst) {
    const ValueMap state{{"Phase", Value(1)},   {3, Value("actor")},         {"3", Value("text")},
                         {-1001, Value(50.0f)}, {"Duration", Value(300.0f)}, {1, Value(false)}};
    std::vector<std::string> order;
    for (const auto& [key, value] : state) order.push_back(key.ToString());
    // The first "3" is the int and the second the string: ToString adds no quotes, so only the
    // order tells them apart here.
    EXPECT_EQ(order, (std::vector<std::string>{"-1001", "1", "3", "3", "Duration", "Phase"}));

    EXPECT_EQ(state.at(3), Value("actor")) << "the int 3 and the string \"3\" are two keys";
    EXPECT_EQ(state.at("3"), Value("text"));
    EXPECT_EQ(state.at(std::string("Phase")), Value(1));
    EXPECT_EQ(state.at(std::string_view("Duration")), Value(300.0f));
    EXPECT_EQ(state.count(2), 0u);
    EXPECT_EQ(state.count("2"), 0u);
}

TEST(ValueKey, TellsItsKindAndReadsAsItWasMade) {
    const ValueKey number(-7);
    const ValueKey text("Team");
    // Int() and String() answer null for the other kind, so this has to hold before the next line
    // dereferences the pointer.
    ASSERT_NE(number.Int(), nullptr);
    EXPECT_EQ(*number.Int(), -7);
    EXPECT_EQ(number.String(), nullptr);
    EXPECT_TRUE(text.IsString());
    EXPECT_FALSE(text.IsInt());
    EXPECT_EQ(*text.String(), "Team");
    EXPECT_NE(ValueKey(5), ValueKey("5"));
    EXPECT_EQ(text, ValueKey(std::string("Team")));
    EXPECT_EQ(Value(ValueMap{{2, Value(1)}, {"a", Value("b")}}).ToString(), "{2: 1, a: \"b\"}");
}
