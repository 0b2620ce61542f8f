/*
 * Checks the log's two jobs: keeping a bounded history, and telling listeners and counters about
 * every line even when its text is soon dropped. The history is bounded both by lines and by
 * bytes, and the oldest go first. The other tests cover what keeps single lines and repeated
 * causes from flooding it: Clipped shortens long text, and LoggedCauses lets a cause through once.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/utf8.h"

namespace {
std::vector<std::string> Messages(const LogBook& log) {
    std::vector<std::string> out;
    for (const LogEntry& entry : log.Entries()) out.push_back(entry.message);
    return out;
}
}  // namespace

TEST(LogBook, KeepsTheNewestLinesWithinItsBoundsAndCountsEveryLine) {
    LogBook log;
    // The byte bound of 1 MiB is far out of reach here, so only the 3 lines count.
    log.SetLimits(3, 1 << 20);
    int heard = 0;
    auto listener = log.logMessageReceived.Add([&heard](const std::string&, LogType) { ++heard; });
    for (int i = 1; i <= 5; ++i)
        log.Write(i == 2 ? LogType::Error : LogType::Log, "line " + std::to_string(i));
    EXPECT_EQ(Messages(log), (std::vector<std::string>{"line 3", "line 4", "line 5"}));
    EXPECT_FALSE(log.Contains("line 2"));
    EXPECT_EQ(log.Written(), 5u);
    EXPECT_EQ(log.ErrorCount(), 1) << "an error stays counted once its line is gone";
    EXPECT_EQ(heard, 5) << "every line is announced";

    // The byte bound: one large line pushes out the older ones, and is itself kept.
    const size_t oneLine = log.HistoryBytes() / 3;
    const size_t bound =
        2 * oneLine + sizeof(LogEntry) + 600 + oneLine / 2;  // room for two and the large one
    log.SetLimits(100, bound);
    log.Write(LogType::Warning, std::string(600, 'x'));
    EXPECT_EQ(Messages(log).front(), "line 4");
    EXPECT_EQ(log.Entries().size(), 3u);
    EXPECT_LE(log.HistoryBytes(), bound);
    log.Write(LogType::Log, std::string(5000, 'y'));
    ASSERT_EQ(log.Entries().size(), 1u) << "a line larger than the bound is the only one kept";
    EXPECT_EQ(log.Entries()[0].message.size(), 5000u);

    // Clear resets the counters too, unlike dropping old lines, which leaves them alone.
    log.Clear();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(log.HistoryBytes(), 0u);
    EXPECT_EQ(log.Written(), 0u);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(LogBook, ALongRunOfLinesStaysWithinTheDefaultBounds) {
    LogBook log;
    for (int i = 0; i < 100'000; ++i)
        log.Write(LogType::Log, "Failed to extract player 7 stats from gamestate");
    // At this line length the line bound is reached before the byte bound, so the count is exact.
    EXPECT_EQ(log.Entries().size(), LogBook::DEFAULT_MAX_LINES);
    EXPECT_LE(log.HistoryBytes(), LogBook::DEFAULT_MAX_BYTES);
    EXPECT_EQ(log.Written(), 100'000u);
}

// The limit covers the quoted text alone; the mark with the full length comes on top, so
// "123456789" cut at 8 gives a result longer than 8.
TEST(Clipped, CutsLongTextAtACharacterWithItsLength) {
    struct Case {
        const char* name;
        std::string text;
        size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {"short text is whole", "Ping", 8, "Ping"},
        {"text at the limit is whole", "12345678", 8, "12345678"},
        {"longer text is cut and marked", "123456789", 8, "12345678... (9 bytes)"},
        // "é" is two bytes, at 7 and 8: the cut falls inside it, so it goes whole.
        {"a character across the cut goes whole", "abcdefg\xC3\xA9xyz", 8, "abcdefg... (12 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = Clipped(c.text, c.limit);
        EXPECT_EQ(shown, c.shown);
        // Half a character at the cut would make the result invalid UTF-8.
        EXPECT_TRUE(IsValidUtf8(shown));
    }
    // 200 * 1024 = 204800 bytes, cut at the default limit of MAX_QUOTED_BYTES.
    const std::string huge(200 * 1024, 'M');
    EXPECT_EQ(Clipped(huge), std::string(MAX_QUOTED_BYTES, 'M') + "... (204800 bytes)");
}

TEST(LoggedCauses, EachCauseIsFirstOnceAndMadeUpCausesAreBounded) {
    LoggedCauses logged;
    EXPECT_TRUE(logged.First("foreign 5 3"));
    EXPECT_FALSE(logged.First("foreign 5 3"));
    EXPECT_TRUE(logged.First("foreign 5 4"));
    // Twice as many new causes as can be held, so the bound is reached whatever was recorded
    // before. What First returns does not matter here.
    for (size_t i = 0; i < 2 * LoggedCauses::MAX_CAUSES; ++i) logged.First("made up " + std::to_string(i));
    EXPECT_FALSE(logged.First("one more")) << "past the bound no new cause is logged";
    // Starts afresh: known causes count as new again, and there is room for others.
    logged.Forget();
    EXPECT_TRUE(logged.First("foreign 5 3"));
}

TEST(LogBook, AnnouncesEachLineWithItsStackTraceAndTypeAndCountsExceptionsAsErrors) {
    LogBook log;
    std::vector<std::string> heard;
    auto listener = log.logMessageWithStackTrace.Add([&heard](const std::string& text,
                                                              const std::string& trace, LogType type) {
        // The type's value is the index into the names, so the two must stay in the same order.
        heard.push_back(std::string(LOG_TYPE_NAMES[static_cast<size_t>(type)]) + " " + text + " @" + trace);
    });
    log.Write(LogType::Exception, "boom", "match/a.cpp:3 f");
    log.Write(LogType::Assert, "checked", "b.cpp:9 g");
    // Written without a trace, so listeners get an empty one and the line ends at the "@".
    log.Write(LogType::Warning, "careful");
    EXPECT_EQ(heard, (std::vector<std::string>{"Exception boom @match/a.cpp:3 f", "Assert checked @b.cpp:9 g",
                                               "Warning careful @"}));
    EXPECT_EQ(log.ErrorCount(), 1) << "an exception is a fault; an assert and a warning are not";
}
