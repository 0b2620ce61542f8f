/*
 * Runs saves, loads and moves aside on a real temporary folder and compares the outcome with the
 * folder's entries, the file's bytes and the device's log. Two ProfileFile objects share one path:
 * one works undisturbed, the other goes through calls that a test can make fail with a chosen
 * error. Load hands the bytes to a callback, which accepts them with an empty string or refuses
 * them with a reason that ends up in the log. Tests that loop over a table share one fixture, so
 * each pass first resets the state it depends on.
 */
#include "platform/store/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "tests/platform/store/faulty_file_operations.h"
#include "tests/platform/store/fifo_watchdog.h"
#include "tests/platform/store/temp_directory.h"

namespace {
// Member order matters: dir must exist before the paths built from it, and faults before faulty,
// which is constructed with it. Destruction runs in reverse, so the folder goes last.
class ProfileFileTest : public ::testing::Test {
protected:
    TempDirectory dir;
    DeviceContext device{"profile-file"};
    // The files are never handed the device, yet their messages are read from its log, so the
    // scope has to be in place before they are used.
    DeviceScope scope{device};
    ProfileFile file{dir / "prefs", "Owner"};
    FaultyFileOperations faults;
    ProfileFile faulty{dir / "prefs", "Owner", faults};  // the same file, through calls that can fail

    using Names = std::vector<std::string>;
};
}  // namespace

TEST_F(ProfileFileTest, ReplacesTheFileAndLeavesNoTemporaryFileBehind) {
    ASSERT_TRUE(file.WriteAtomically("first"));
    ASSERT_TRUE(file.WriteAtomically("second, longer"));
    // Shorter than the save before it: writing over the old bytes without truncating them would
    // leave a tail of "second, longer" behind the "3".
    ASSERT_TRUE(file.WriteAtomically("3"));
    EXPECT_EQ(TempDirectory::ReadBytes(file.Path()), "3");
    EXPECT_EQ(dir.Entries(), Names{"prefs"});
    EXPECT_EQ(device.Log().Entries().size(), 0u);
}

TEST_F(ProfileFileTest, AFailedRenameKeepsTheOldEntryAndRemovesTheTemporaryFile) {
    // A non-empty folder where the file should be: the temporary file is written, the rename fails.
    std::filesystem::create_directory(file.Path());
    // The file inside makes the folder non-empty and lets the test see that the failed save left
    // its contents alone.
    TempDirectory::WriteBytes(file.Path() / "inside", "kept");
    EXPECT_FALSE(file.WriteAtomically("new"));
    EXPECT_EQ(dir.Entries(), Names{"prefs"});
    EXPECT_EQ(TempDirectory::ReadBytes(file.Path() / "inside"), "kept");
    EXPECT_TRUE(device.Log().Contains("Owner: could not save '" + file.Path().string() + "': cannot rename"));
}

TEST_F(ProfileFileTest, LoadSkipsAMissingFileWithoutALogLine) {
    bool called = false;
    // This callback would accept anything, so the false result can only come from the missing
    // file. Recording the call shows that Load does not offer empty bytes in its place.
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

    // The reason is placed right after the quoted path in the log line, so it has to read on from
    // there, as in "'...' is unacceptable".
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
    // exists() follows links and would report this name as free, and a rename onto it would
    // replace the link. The search therefore has to look at the link itself and go on to number 3.
    std::filesystem::create_symlink(dir / "nowhere", file.AsidePath(2));  // dangling, still taken
    TempDirectory::WriteBytes(file.Path(), "bad");
    EXPECT_EQ(file.MoveAside("is bad"), file.AsidePath(3));
    EXPECT_EQ(TempDirectory::ReadBytes(file.AsidePath(1)), "earlier");
    EXPECT_EQ(TempDirectory::ReadBytes(file.AsidePath(3)), "bad");
    EXPECT_FALSE(std::filesystem::exists(file.Path()));
}

TEST_F(ProfileFileTest, AFolderInPlaceOfTheFileIsUnreadableAndMovedAside) {
    std::filesystem::create_directory(file.Path());
    // The callback accepts, so the refusal is due to what lies at the path and not to its
    // contents.
    EXPECT_FALSE(file.Load([](std::string_view) { return std::string(); }));
    EXPECT_TRUE(std::filesystem::is_directory(file.AsidePath(1)));
    EXPECT_TRUE(device.Log().Contains("' is not a regular file; moved aside"));
}

TEST_F(ProfileFileTest, LogsThatABadFileCouldNotBeMovedAsideWhenTheFolderRefuses) {
    struct Case {
        const char* name;
        FileCall call;
        int error;
        const char* reason;
    };
    // The first two cases fail the move itself. In the third, lstat cannot tell whether a name is
    // free, and an unknown answer must not be taken for a free name: the move is given up and the
    // file stays where it is.
    for (const Case& c : {Case{"a read-only folder", FileCall::Rename, EACCES, "Permission denied"},
                          Case{"a read-only file system", FileCall::Rename, EROFS, "Read-only file system"},
                          Case{"an unsearchable folder", FileCall::Lstat, EACCES, "Permission denied"}}) {
        SCOPED_TRACE(c.name);
        device.Log().Clear();
        faults.Heal();
        TempDirectory::WriteBytes(file.Path(), "bad");
        faults.Fail(c.call, c.error);
        // An empty path is the answer for "nothing was moved".
        EXPECT_EQ(faulty.MoveAside("is bad"), std::filesystem::path());
        // An ASSERT, because the next check indexes the first log entry, which must exist.
        ASSERT_EQ(device.Log().ErrorCount(), 1);
        EXPECT_EQ(device.Log().Entries()[0].message,
                  "Owner: '" + file.Path().string() + "' is bad; it could not be moved aside (" + c.reason +
                      ") and will be replaced by the next save; starting empty");
        EXPECT_EQ(dir.Entries(), Names{"prefs"});
        EXPECT_EQ(TempDirectory::ReadBytes(file.Path()), "bad");
    }
}

TEST_F(ProfileFileTest, AFailedCallOfASaveKeepsTheOldFileRemovesTheTemporaryFileAndSaysWhy) {
    const std::string temporary = "'" + file.TemporaryPath().string() + "'";
    struct Case {
        FileCall call;
        int error;
        std::string problem;
    };
    // The cases go through the calls of a save: create, write, flush, close and rename. Only the
    // rename touches the real name, so a failure at any of them must leave "old" readable. The
    // problem is the middle of the log line, between the path and "; the old file is kept".
    const Case cases[] = {
        {FileCall::Open, EACCES, "cannot create " + temporary + ": Permission denied"},
        {FileCall::Open, ENOSPC, "cannot create " + temporary + ": No space left on device"},
        {FileCall::Write, ENOSPC, "cannot write " + temporary + ": No space left on device"},
        {FileCall::Fsync, ENOSPC, "cannot flush " + temporary + ": No space left on device"},
        {FileCall::Fsync, EIO, "cannot flush " + temporary + ": Input/output error"},
        {FileCall::Close, ENOSPC, "cannot close " + temporary + ": No space left on device"},
        {FileCall::Rename, EACCES, "cannot rename " + temporary + " over it: Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        device.Log().Clear();
        faults.Heal();
        // The pass before this one ended with "new" in the file, so each pass saves "old" again
        // with the faults healed before it sets its own.
        ASSERT_TRUE(faulty.WriteAtomically("old"));
        faults.Fail(c.call, c.error, ".tmp");
        EXPECT_FALSE(faulty.WriteAtomically("new"));
        // Shows that the save really reached the failing call; otherwise the false result above
        // could have another cause.
        EXPECT_GT(faults.FailedCalls(), 0);
        EXPECT_EQ(TempDirectory::ReadBytes(file.Path()), "old");
        EXPECT_EQ(dir.Entries(), Names{"prefs"});
        ASSERT_EQ(device.Log().ErrorCount(), 1);
        EXPECT_EQ(device.Log().Entries()[0].message, "Owner: could not save '" + file.Path().string() +
                                                         "': " + c.problem + "; the old file is kept");
        // A failed save must not block later ones: the same object saves again as soon as the call
        // works.
        faults.Heal();
        EXPECT_TRUE(faulty.WriteAtomically("new"));
        EXPECT_EQ(TempDirectory::ReadBytes(file.Path()), "new");
    }
}

TEST_F(ProfileFileTest, AFileThatCannotBeExaminedOpenedOrReadIsMovedAside) {
    struct Case {
        FileCall call;
        int error;
        const char* problem;
    };
    // A failing lstat and a failing fstat share the words "cannot be examined"; the two cases
    // differ in the error text after it.
    for (const Case& c : {Case{FileCall::Lstat, EACCES, "cannot be examined: Permission denied"},
                          Case{FileCall::Open, EACCES, "cannot be opened: Permission denied"},
                          Case{FileCall::Fstat, EIO, "cannot be examined: Input/output error"},
                          Case{FileCall::Read, EIO, "cannot be read: Input/output error"}}) {
        SCOPED_TRACE(c.problem);
        // The folder is emptied because the pass before left prefs.corrupt.1 there, which would
        // push the next file to prefs.corrupt.2 and break the checks below.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        device.Log().Clear();
        faults.Heal();
        TempDirectory::WriteBytes(file.Path(), "good");
        // Only the profile itself: the moved-aside names are still examined as usual.
        faults.Fail(c.call, c.error, "/prefs");
        // Set as soon as the callback runs, so it also catches a Load that passes on partial or
        // empty bytes after the failure.
        bool accepted = false;
        EXPECT_FALSE(faulty.Load([&accepted](std::string_view) {
            accepted = true;
            return std::string();
        }));
        EXPECT_FALSE(accepted);
        EXPECT_EQ(dir.Entries(), Names{"prefs.corrupt.1"});
        EXPECT_TRUE(device.Log().Contains("Owner: '" + file.Path().string() + "' " + c.problem +
                                          "; moved aside to '" + file.AsidePath(1).string() + "'"));
    }
}

TEST_F(ProfileFileTest, WhatIsNotARegularFileIsMovedAsideWithoutBeingOpened) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::filesystem::file_type asideType;
        const char* problem;
    };
    // The target lies in the folder that each pass empties, and only the last case writes it. That
    // is why the link of the third case dangles, and why the last case has to stay last for the
    // check after the loop.
    const std::filesystem::path target = dir / "elsewhere";
    const Case cases[] = {
        // Opened for reading, a FIFO would wait for a writer that never comes.
        {"a FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo, "is not a regular file"},
        {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
         std::filesystem::file_type::directory, "is not a regular file"},
        // A dangling link is not a first start: whatever the profile was, it is not there.
        {"a dangling symbolic link",
         [&target](const std::filesystem::path& at) { std::filesystem::create_symlink(target, at); },
         std::filesystem::file_type::symlink, "is a symbolic link, not a regular file"},
        {"a symbolic link to a file",
         [&target](const std::filesystem::path& at) {
             TempDirectory::WriteBytes(target, "good");
             std::filesystem::create_symlink(target, at);
         },
         std::filesystem::file_type::symlink, "is a symbolic link, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        device.Log().Clear();
        c.make(file.Path());
        // Started before Load, since a blocking open of the FIFO would otherwise hang the whole
        // test. A true result from Stop is reported as Load having waited for a writer.
        FifoWatchdog watchdog(file.Path());
        bool accepted = false;
        EXPECT_FALSE(file.Load([&accepted](std::string_view) {
            accepted = true;
            return std::string();
        }));
        EXPECT_FALSE(watchdog.Stop()) << "Load waited for a writer";
        EXPECT_FALSE(accepted);
        // symlink_status looks at the link itself. status would follow it and report a regular
        // file for the link to a file, and nothing at all for the dangling one.
        EXPECT_EQ(std::filesystem::symlink_status(file.AsidePath(1)).type(), c.asideType);
        // Asked through symlink_status for the same reason: a plain exists() is false for a
        // dangling link even if it is still in place.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file.Path())));
        ASSERT_EQ(device.Log().ErrorCount(), 1);
        EXPECT_EQ(device.Log().Entries()[0].message, "Owner: '" + file.Path().string() + "' " + c.problem +
                                                         "; moved aside to '" + file.AsidePath(1).string() +
                                                         "'; starting empty");
    }
    EXPECT_EQ(TempDirectory::ReadBytes(target), "good") << "a link's target is left alone";
}

TEST_F(ProfileFileTest, LoadRemovesATemporaryFileLeftByASaveThatDidNotFinish) {
    const std::string removed =
        "Owner: removed '" + file.TemporaryPath().string() + "', left by a save that did not finish";
    struct Case {
        const char* name;
        bool profileThere;
    };
    for (const Case& c : {Case{"beside the profile", true}, Case{"before the first save finished", false}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        device.Log().Clear();
        if (c.profileThere) TempDirectory::WriteBytes(file.Path(), "whole");
        TempDirectory::WriteBytes(file.TemporaryPath(), "half wri");
        std::string seen;
        // With no profile the callback does not run, so seen stays empty and Load answers false,
        // although it has still cleaned up the temporary file.
        EXPECT_EQ(file.Load([&seen](std::string_view bytes) {
            seen = bytes;
            return std::string();
        }),
                  c.profileThere);
        EXPECT_EQ(seen, c.profileThere ? "whole" : "");
        EXPECT_EQ(dir.Entries(), c.profileThere ? Names{"prefs"} : Names{});
        // One entry and no error: removing a leftover is worth a log line but does not count as a
        // failure.
        ASSERT_EQ(device.Log().Entries().size(), 1u);
        EXPECT_EQ(device.Log().Entries()[0].message, removed);
        EXPECT_EQ(device.Log().ErrorCount(), 0);
    }

    // One that cannot be removed is logged; the profile still loads.
    device.Log().Clear();
    TempDirectory::WriteBytes(file.Path(), "whole");
    TempDirectory::WriteBytes(file.TemporaryPath(), "half");
    faults.Fail(FileCall::Unlink, EACCES);
    // A leftover that stays must not cost the user the profile, so Load still answers true.
    EXPECT_TRUE(faulty.Load([](std::string_view) { return std::string(); }));
    EXPECT_TRUE(device.Log().Contains("Owner: could not remove '" + file.TemporaryPath().string() +
                                      "', left by a save that did not finish: Permission denied"));
}
