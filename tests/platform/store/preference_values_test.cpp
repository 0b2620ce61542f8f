/*
 * Tests the table of preferences in memory, with no file involved: documents go in and out as
 * strings. Values are held as text, so a number is formatted by its setter and parsed again by its
 * getter, and one entry can be read as int, float or string. LoadJson replaces the whole table and
 * returns the problem, or an empty text on success. Entries it skips in a good document are
 * reported through the log instead, so the tests look at both.
 */
#include "platform/store/preference_values.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/device_context.h"

namespace {
class PreferenceValuesTest : public ::testing::Test {
protected:
    DeviceContext device{"values"};
    DeviceScope scope{device};
    PreferenceValues values{"Owner"};
};
}  // namespace

TEST_F(PreferenceValuesTest, ReadsAWholeNumberOrTheFallbackSilently) {
    struct Case {
        const char* text;
        int asInt;      // with fallback -7
        float asFloat;  // with fallback -7
    };
    // The whole text must be a number: a space, a plus sign, trailing letters or a hex prefix give
    // the fallback. An int must also fit, so 2147483648 fails as int but not as float. 2147483647
    // reads as 2147483648.0f because a float has 24 significant bits and that is the nearest one.
    // 1e999 is beyond a float's range and gives the fallback as well.
    const Case cases[] = {
        {"12", 12, 12.0f},
        {"-3", -3, -3.0f},
        {"12.5", -7, 12.5f},
        {" 12", -7, -7.0f},
        {"12 ", -7, -7.0f},
        {"12abc", -7, -7.0f},
        {"", -7, -7.0f},
        {"abc", -7, -7.0f},
        {"+5", -7, -7.0f},
        {"2147483647", 2147483647, 2147483648.0f},
        {"2147483648", -7, 2147483648.0f},
        {"1e3", -7, 1000.0f},
        {"1e999", -7, -7.0f},
        {"0x10", -7, -7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        values.SetString("k", c.text);
        EXPECT_EQ(values.GetInt("k", -7), c.asInt);
        EXPECT_EQ(values.GetFloat("k", -7.0f), c.asFloat);
        // The text comes back unchanged even where it is no number, the empty text included: an
        // empty value is not a missing one.
        EXPECT_EQ(values.GetString("k", "fallback"), c.text);
    }
    EXPECT_EQ(values.GetInt("missing", 4), 4);
    EXPECT_EQ(values.GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(values.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(values.Has("missing"));
    EXPECT_EQ(device.Log().Entries().size(), 0u);
}

TEST_F(PreferenceValuesTest, KeepsEveryValueAsTextThatReadsBackExactly) {
    values.SetInt("int", -42);
    values.SetFloat("float", 0.3f);
    // The smallest normal float: text with a fixed number of decimals, such as 0.000000, would
    // read back as 0.
    values.SetFloat("tiny", 1.17549435e-38f);
    EXPECT_EQ(values.GetString("int", ""), "-42");
    EXPECT_EQ(values.GetFloat("int", 0), -42.0f);
    EXPECT_EQ(values.GetFloat("float", 0), 0.3f);
    EXPECT_EQ(values.GetString("float", ""), "0.3");
    // "0.3" is not a whole number, so GetInt gives 9 and does not cut it down to 0.
    EXPECT_EQ(values.GetInt("float", 9), 9);
    EXPECT_EQ(values.GetFloat("tiny", 0), 1.17549435e-38f);
}

TEST_F(PreferenceValuesTest, OnlyARealChangeIsPending) {
    values.SetInt("a", 1);
    EXPECT_TRUE(values.HasPendingChanges());
    values.MarkSaved();
    // Both calls store the text "1" that is already there, and the delete finds no key, so none of
    // the three counts as a change.
    values.SetInt("a", 1);
    values.SetString("a", "1");
    values.Delete("missing");
    EXPECT_FALSE(values.HasPendingChanges());
    values.Delete("a");
    EXPECT_TRUE(values.HasPendingChanges());
    EXPECT_FALSE(values.Has("a"));
}

TEST_F(PreferenceValuesTest, ItsJsonDocumentLoadsBackTheSameValues) {
    // The quotes, the backslash and the line break must be escaped in JSON, and the non-ASCII
    // letter must come through whole.
    values.SetString("playerName", "Zoë \"the\" \\ best\n");
    values.SetString("", "empty key");
    values.SetInt("CoinsScore", 0);
    values.SetFloat("musicVolumeKey", 0.25f);
    // A text that looks like a JSON array must come back as that text, not as an array.
    values.SetString("only_localy_unlocked", "[\"a\",\"b\"]");
    PreferenceValues loaded("Owner");
    EXPECT_EQ(loaded.LoadJson(values.ToJson(), "file"), "");
    // All five keys count, the empty one among them.
    EXPECT_EQ(loaded.Count(), 5u);
    EXPECT_EQ(loaded.GetString("playerName", ""), "Zoë \"the\" \\ best\n");
    EXPECT_EQ(loaded.GetString("", ""), "empty key");
    EXPECT_EQ(loaded.GetInt("CoinsScore", -1), 0);
    EXPECT_EQ(loaded.GetFloat("musicVolumeKey", 0), 0.25f);
    EXPECT_EQ(loaded.GetString("only_localy_unlocked", ""), "[\"a\",\"b\"]");
    // Loaded values match their source, so there is nothing to save yet.
    EXPECT_FALSE(loaded.HasPendingChanges());
}

TEST_F(PreferenceValuesTest, RefusesADocumentOfTheWrongShapeAndKeepsNothing) {
    struct Case {
        const char* document;
        const char* problem;
    };
    const Case cases[] = {
        {"", "is empty"},
        {"{\"version\": 1, \"values\": {", "holds no valid JSON document"},
        {"\xff\xfe", "holds no valid JSON document"},
        {"[1, 2]", "holds JSON array, expected an object"},
        {"\"text\"", "holds JSON string, expected an object"},
        {"{\"values\": {}}", "has no format version"},
        {"{\"version\": \"1\", \"values\": {}}", "has no format version"},
        {"{\"version\": 2, \"values\": {}}", "has format version 2, expected 1"},
        {"{\"version\": 1}", "has no \"values\" object"},
        {"{\"version\": 1, \"values\": [\"a\"]}", "has no \"values\" object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Puts a pending value in first, to show that a refused document clears both the table and
        // the pending state.
        values.SetInt("before", 1);
        EXPECT_EQ(values.LoadJson(c.document, "file"), c.problem);
        EXPECT_EQ(values.Count(), 0u);
        EXPECT_FALSE(values.HasPendingChanges());
    }
}

TEST_F(PreferenceValuesTest, SkipsAndLogsEachEntryThatIsNotTextButLoadsTheOthers) {
    const std::string document =
        R"({"version": 1, "values": {"a": "1", "b": 2, "c": null, "d": "x", "e": {"deep": [1, 2, 3]}}})";
    // The result is empty although three entries are skipped: they do not make the document bad.
    EXPECT_EQ(values.LoadJson(document, "/some/profile"), "");
    EXPECT_EQ(values.Count(), 2u);
    EXPECT_EQ(values.GetInt("a", 0), 1);
    EXPECT_EQ(values.GetString("d", ""), "x");
    EXPECT_EQ(device.Log().ErrorCount(), 3);
    EXPECT_TRUE(
        device.Log().Contains("Owner: '/some/profile': entry 'b' holds number 2, expected text; skipped"));
    // A line gives the type and then the value as JSON, which for null is the same word twice.
    EXPECT_TRUE(device.Log().Contains("entry 'c' holds null null"));
    EXPECT_TRUE(device.Log().Contains("entry 'e' holds object {\"deep\":[1,2,3]}"));
}

TEST_F(PreferenceValuesTest, ALogLineQuotesOnlyAShortPrefixOfALongKeyOrValue) {
    // 79 letters and a two-byte letter across the cut: the cut goes before it, not through it.
    const std::string key = std::string(79, 'k') + "\xc3\xa9" + std::string(10'000, 'k');
    // Builds an array of 10,001 ones, far longer than a log line quotes.
    std::string numbers = "[";
    for (int i = 0; i < 10'000; ++i) numbers += "1,";
    numbers += "1]";
    const std::string document = R"({"version": 1, "values": {")" + key + R"(": )" + numbers + "}}";
    EXPECT_EQ(values.LoadJson(document, "file"), "");
    ASSERT_EQ(device.Log().ErrorCount(), 1);
    // Both quotes stop at 80 bytes. The key keeps 79, because its 80th byte is the first half of
    // the two-byte letter; the array keeps "[", 39 times "1," and a last "1", which makes 80.
    EXPECT_EQ(device.Log().Entries()[0].message, "Owner: 'file': entry '" + std::string(79, 'k') +
                                                     "...' holds array " + numbers.substr(0, 80) +
                                                     "..., expected text; skipped");
}

TEST_F(PreferenceValuesTest, RefusesADocumentNestedTooDeepButCountsNoBracketInsideText) {
    // The value sits two levels down, inside the outer object and "values", so 62 brackets make 64
    // levels and 63 make 65.
    const auto withValue = [](const std::string& value) {
        return R"({"version": 1, "values": {"a": "1", "v": )" + value + "}}";
    };
    struct Case {
        const char* name;
        std::string document;
        const char* problem;
        std::size_t loaded;
    };
    // At 64 levels the document loads but its array is skipped as no text, which leaves only "a".
    // The 100,000 open braces are refused for depth, not as broken JSON. Brackets inside text do
    // not count; in the last case a scan that took the escaped quote for the end of the text would
    // count 1,000 of them as nesting.
    const Case cases[] = {
        {"64 levels", withValue(std::string(62, '[') + std::string(62, ']')), "", 1},
        {"65 levels", withValue(std::string(63, '[') + std::string(63, ']')),
         "holds JSON nested deeper than 64 levels", 0},
        {"a deep document that is not JSON", std::string(100'000, '{'),
         "holds JSON nested deeper than 64 levels", 0},
        {"brackets in text", withValue('"' + std::string(1'000, '[') + std::string(1'000, '{') + '"'), "", 2},
        {"brackets after an escaped quote", withValue(R"("\"\\)" + std::string(1'000, '[') + '"'), "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(values.LoadJson(c.document, "file"), c.problem);
        // Each load replaces the table, so the counts do not add up from case to case.
        EXPECT_EQ(values.Count(), c.loaded);
    }
}

TEST_F(PreferenceValuesTest, RefusesTextThatIsNotValidUtf8) {
    // Each text breaks UTF-8 in its own way: a byte that never occurs, a sequence cut short, an
    // overlong form, a surrogate, and a code point past U+10FFFF.
    const char* badTexts[] = {"\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
    for (const char* text : badTexts) {
        SCOPED_TRACE(testing::PrintToString(text));
        device.Log().Clear();
        values.SetString("k", text);
        // The same bytes are tried as a key, since keys go into the JSON document too.
        values.SetInt(text, 1);
        EXPECT_FALSE(values.Has("k"));
        EXPECT_FALSE(values.Has(text));
        // One error for the refused value and one for the refused key.
        EXPECT_EQ(device.Log().ErrorCount(), 2);
    }
    device.Log().Clear();
    // Well-formed characters of three and four bytes are accepted, so the check does not simply
    // refuse what is not ASCII.
    values.SetString("k", "\xe2\x82\xac \xf0\x9f\x98\x80");
    EXPECT_TRUE(values.Has("k"));
    EXPECT_EQ(device.Log().ErrorCount(), 0);
}
