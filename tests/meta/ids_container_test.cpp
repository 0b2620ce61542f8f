/*
 * Pins the stored text of the id list in both directions. Writing must give exact JSON with quotes
 * escaped; reading treats blank text or an object without the key as an empty list, and refuses
 * other shapes with a message.
 */
#include "meta/ids_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(IdsContainer, WritesTheObjectWithItsOneArray) {
    EXPECT_EQ(IdsContainer{}.ToJson(), R"({"savedIds":[]})");
    EXPECT_EQ((IdsContainer{{"a", "b\"c"}}).ToJson(), R"({"savedIds":["a","b\"c"]})");
}

TEST(IdsContainer, ReadsOnlyTheStoredShape) {
    struct Case {
        const char* text;
        bool read;
        std::vector<std::string> ids;
    };
    // One element of the wrong type rejects the whole list: ["a",1] gives no container, not a list
    // holding "a".
    for (const Case& c :
         {Case{"", true, {}}, Case{"  \n", true, {}}, Case{R"({"savedIds":[]})", true, {}},
          Case{R"({"savedIds":["a","b"]})", true, {"a", "b"}}, Case{R"({})", true, {}},
          Case{R"({"savedIds":["a",1]})", false, {}}, Case{R"({"savedIds":"a"})", false, {}},
          Case{R"(["a"])", false, {}}, Case{R"({"savedIds":["a")", false, {}}, Case{"not json", false, {}}}) {
        SCOPED_TRACE(c.text);
        std::string problem;
        const auto container = IdsContainer::FromJson(c.text, &problem);
        ASSERT_EQ(container.has_value(), c.read) << problem;
        if (container) {
            EXPECT_EQ(container->savedIds, c.ids);
        } else {
            EXPECT_FALSE(problem.empty());
        }
    }
}
