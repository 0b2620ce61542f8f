/*
 * Runs a buffer whose cap comes with each push instead of being fixed when it is made. A helper
 * pushes numbered strings under a list of caps and reads back what is left by index, so one table
 * of caps covers filling, wrapping, growing and shrinking. The second test reads a wrapped buffer
 * through its conversion to a vector, then clears and reuses it.
 */
#include "platform/core/ring_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Pushes "0", "1", ... with each entry's cap, then reads the buffer oldest first.
Strings Pushed(const std::vector<size_t>& caps) {
    RingBuffer<std::string> ring;
    for (size_t k = 0; k < caps.size(); ++k) ring.PushBack(std::to_string(k), caps[k]);
    Strings read;
    for (size_t i = 0; i < ring.size(); ++i) read.push_back(ring[i]);
    EXPECT_EQ(ring, read) << "iteration and indexing agree";
    return read;
}

TEST(RingBufferTest, KeepsTheLatestEntriesUpToTheCapOldestFirst) {
    struct Case {
        const char* what;
        std::vector<size_t> caps;
        Strings kept;
    };
    // In the last row "2", "3" and "4" are held when "5" arrives with a cap of 2, so two old
    // entries go at once and "4", "5" remain.
    const Case cases[] = {
        {"under the cap", {3, 3}, {"0", "1"}},
        {"at the cap", {3, 3, 3}, {"0", "1", "2"}},
        {"wrapped once", {3, 3, 3, 3}, {"1", "2", "3"}},
        {"wrapped past the end", {3, 3, 3, 3, 3, 3, 3}, {"4", "5", "6"}},
        {"a cap of one", {1, 1, 1}, {"2"}},
        {"a cap of zero keeps nothing", {2, 2, 0}, {}},
        {"the cap grows while wrapped", {2, 2, 2, 4, 4}, {"1", "2", "3", "4"}},
        {"the cap shrinks while wrapped", {3, 3, 3, 3, 3, 2}, {"4", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Pushed(c.caps), c.kept);
    }
}

TEST(RingBufferTest, ReadsAsAVectorWhereOneIsAskedFor) {
    RingBuffer<std::string> ring;
    for (const char* s : {"a", "b", "c", "d"}) ring.PushBack(s, 3);
    const Strings& asVector = ring;  // through the conversion, as a reader taking a vector gets it
    EXPECT_EQ(asVector, (Strings{"b", "c", "d"}));
    EXPECT_EQ(ring.front(), "b");
    EXPECT_EQ(ring.back(), "d");
    EXPECT_FALSE(ring == (Strings{"c", "d", "b"})) << "the order counts";
    ring.clear();
    EXPECT_TRUE(ring.empty());
    // The ring had wrapped before the clear; the next push must start over and bring none of the
    // old strings back.
    ring.PushBack("e", 3);
    EXPECT_EQ(ring, Strings{"e"});
}

}  // namespace
