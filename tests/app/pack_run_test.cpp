#include "app/pack_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string PackOutput(uint32_t seed, double seconds) {
    std::ostringstream out;
    EXPECT_EQ(RunPack(PackRunOptions{.seconds = seconds, .seed = seed}, out), 0);
    return out.str();
}

}  // namespace

TEST(PackRun, ThePlayerClimbsTakesABlastAndHealsWithoutErrors) {
    const std::string text = PackOutput(1, 35.0);
    for (const char* line : {"the pack level is loaded; health 100", "climbing the ladder at height",
                             "off the ladder at height 5", "explosion at (8.0, 7.0)", "hurt: 14",
                             "health back to 100", "end: health 100"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_EQ(text.find("errors logged"), std::string::npos) << text;
    EXPECT_EQ(text.find("gave up"), std::string::npos) << "every step reaches its goal\n" << text;
}

TEST(PackRun, TheSameSeedPrintsTheSameRun) {
    EXPECT_EQ(PackOutput(3, 12.0), PackOutput(3, 12.0));
    EXPECT_NE(PackOutput(1, 12.0), PackOutput(2, 12.0))
        << "the seed picks the glance, the target and the route";
}
