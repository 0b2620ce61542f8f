#include "platform/store/profile_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "tests/platform/store/temp_directory.h"

namespace {
class ProfileFileTest : public ::testing::Test {
protected:
    TempDirectory dir;
    DeviceContext device{"profile-file"};
    DeviceScope scope{device};
    ProfileFile file{dir / "prefs", "Owner"};

    using Names = std::vector<std::string>;
};
}  // namespace

TEST_F(ProfileFileTest, ReplacesTheFileAndLeavesNoTemporaryFileBehind) {
    ASSERT_TRUE(file.WriteAtomically("first"));
    ASSERT_TRUE(file.WriteAtomically("second, longer"));
    ASSERT_TRUE(file.WriteAtomically("3"));
    EXPECT_EQ(TempDirectory::ReadBytes(file.Path()), "3");
    EXPECT_EQ(dir.Entries(), Names{"prefs"});
    EXPECT_EQ(device.Log().Entries().size(), 0u);
}

TEST_F(ProfileFileTest, AFailedRenameKeepsTheOldEntryAndRemovesTheTemporaryFile) {
    // A non-empty folder where the file should be: the temporary file is written, the rename fails.
    std::filesystem::create_directory(file.Path());
    TempDirectory::WriteBytes(file.Path() / "inside", "kept");
    EXPECT_FALSE(file.WriteAtomically("new"));
    EXPECT_EQ(dir.Entries(), Names{"prefs"});
    EXPECT_EQ(TempDirectory::ReadBytes(file.Path() / "inside"), "kept");
    EXPECT_TRUE(device.Log().Contains("Owner: could not save '" + file.Path().string() + "': cannot rename"));
}

TEST_F(ProfileFileTest, LoadSkipsAMissingFileWithoutALogLine) {
    bool called = false;
    EXPECT_FALSE(file.Load([&called](std::string_view) {
        called = true;
        return std::string();
    }));
    EXPECT_FALSE(called);
    EXPECT_EQ(device.Log().Entries().size(), 0u);
}

TEST_F(ProfileFileTest, LoadKeepsAnAcceptedFileAndMovesARefusedOneAside) {
    TempDirectory::WriteBytes(file.Path(), "good");
    std::string seen;
    EXPECT_TRUE(file.Load([&seen](std::string_view bytes) {
        seen = bytes;
        return std::string();
    }));
    EXPECT_EQ(seen, "good");
    EXPECT_EQ(dir.Entries(), Names{"prefs"});

    EXPECT_FALSE(file.Load([](std::string_view) { return std::string("is unacceptable"); }));
    EXPECT_EQ(dir.Entries(), Names{"prefs.corrupt.1"});
    EXPECT_EQ(TempDirectory::ReadBytes(file.AsidePath(1)), "good");
    ASSERT_EQ(device.Log().ErrorCount(), 1);
    EXPECT_EQ(device.Log().Entries().back().message, "Owner: '" + file.Path().string() +
                                                         "' is unacceptable; moved aside to '" +
                                                         file.AsidePath(1).string() + "'; starting empty");
}

TEST_F(ProfileFileTest, MovesAsideUnderTheFirstFreeNameWithoutReplacingAnEarlierOne) {
    TempDirectory::WriteBytes(file.AsidePath(1), "earlier");
    std::filesystem::create_symlink(dir / "nowhere", file.AsidePath(2));  // dangling, still taken
    TempDirectory::WriteBytes(file.Path(), "bad");
    EXPECT_EQ(file.MoveAside("is bad"), file.AsidePath(3));
    EXPECT_EQ(TempDirectory::ReadBytes(file.AsidePath(1)), "earlier");
    EXPECT_EQ(TempDirectory::ReadBytes(file.AsidePath(3)), "bad");
    EXPECT_FALSE(std::filesystem::exists(file.Path()));
}

TEST_F(ProfileFileTest, AFolderInPlaceOfTheFileIsUnreadableAndMovedAside) {
    std::filesystem::create_directory(file.Path());
    EXPECT_FALSE(file.Load([](std::string_view) { return std::string(); }));
    EXPECT_TRUE(std::filesystem::is_directory(file.AsidePath(1)));
    EXPECT_TRUE(device.Log().Contains("' is not a regular file; moved aside"));
}

TEST_F(ProfileFileTest, LogsThatABadFileCouldNotBeMovedAsideInAReadOnlyFolder) {
    TempDirectory::WriteBytes(file.Path(), "bad");
    std::filesystem::permissions(dir.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (TempDirectory::CanWriteIn(dir.Path())) GTEST_SKIP() << "a read-only folder is writable for this user";
    EXPECT_EQ(file.MoveAside("is bad"), std::filesystem::path());
    EXPECT_TRUE(
        device.Log().Contains("is bad; it could not be moved aside (Permission denied) and will be "
                              "replaced by the next save; starting empty"));
    EXPECT_EQ(TempDirectory::ReadBytes(file.Path()), "bad");
}
