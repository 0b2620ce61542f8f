/*
 * Drives the unencrypted preference store through a real file in a temporary folder and checks
 * what reaches the disk, what a new store reads back and what gets logged. A restart is played by
 * building a second PlainPreferenceFile over the same path, so whatever it returns must have come
 * from the file. Bad files go through the check shared with the encrypted store, and a failing
 * disk is imitated by injected file operations.
 */
#include "platform/store/plain_preference_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/store/profile_cipher.h"
#include "tests/platform/store/bad_file_check.h"
#include "tests/platform/store/faulty_file_operations.h"
#include "tests/platform/store/temp_directory.h"

namespace {
// The stores are given no log, yet the tests read theirs from device, so scope has to be alive
// while a store runs. path is built from dir and must stay declared after it.
class PlainPreferenceFileTest : public ::testing::Test {
protected:
    TempDirectory dir;
    DeviceContext device{"plain"};
    DeviceScope scope{device};
    std::filesystem::path path = dir / "prefs.json";

    using Names = std::vector<std::string>;
};
}  // namespace

TEST_F(PlainPreferenceFileTest, ASavedWriteSurvivesARestartAndAPendingOneIsLost) {
    {
        PlainPreferenceFile prefs(path);
        prefs.SetInt("Game Type", 0);
        prefs.SetFloat("minimap height", 40.5f);
        prefs.SetString("best region", "eu");
        EXPECT_TRUE(dir.Entries().empty()) << "nothing is written before Save";
        prefs.Save();
        prefs.SetInt("Game Type", 2);
        prefs.DeleteKey("best region");
        EXPECT_TRUE(prefs.HasPendingChanges());
    }
    const PlainPreferenceFile prefs(path);
    // The fallback -1 tells a saved 0 from a missing key, which would also read as 0 under a
    // fallback of 0.
    EXPECT_EQ(prefs.GetInt("Game Type", -1), 0);
    EXPECT_EQ(prefs.GetFloat("minimap height"), 40.5f);
    EXPECT_EQ(prefs.GetString("best region"), "eu");
    // The text "eu" is no number, so the int read gives its fallback 3, and the empty log below
    // shows that this is silent.
    EXPECT_EQ(prefs.GetInt("best region", 3), 3);
    EXPECT_FALSE(prefs.HasKey("missing"));
    EXPECT_EQ(dir.Entries(), Names{"prefs.json"});
    EXPECT_EQ(device.Log().Entries().size(), 0u);
}

TEST_F(PlainPreferenceFileTest, SavesAPlainJsonDocumentOfTexts) {
    PlainPreferenceFile prefs(path);
    prefs.SetInt("Game Type", 0);
    prefs.Save();
    const nlohmann::json document = nlohmann::json::parse(TempDirectory::ReadBytes(path));
    // Numbers are saved as JSON texts, so 0 becomes "0". Comparing parsed documents leaves spacing
    // and key order free.
    EXPECT_EQ(document, nlohmann::json::parse(R"({"version": 1, "values": {"Game Type": "0"}})"));
}

TEST_F(PlainPreferenceFileTest, ABadFileIsLoggedMovedAsideAndTheStorageStartsEmpty) {
    const ProfileCipher cipher(ProfileCipher::DeriveKey("password", "salt"));
    const std::vector<BadFile> files = {
        {"empty", "", "is empty"},
        {"truncated", R"({"version": 1, "values": {"Game Type": "0")", "holds no valid JSON document"},
        {"an encrypted profile", cipher.Seal("{}"), "holds no valid JSON document"},
        {"JSON of another shape", "[0]", "holds JSON array, expected an object"},
        {"another format version", R"({"version": 7, "values": {}})", "has format version 7, expected 1"},
    };
    // The temporary store does its loading, logging and moving aside while it is constructed;
    // KeyCount then reports what was left.
    ExpectEachBadFileMovedAside(dir, path, device, files,
                                [this] { return PlainPreferenceFile(path).KeyCount(); });
}

TEST_F(PlainPreferenceFileTest, AnEntryOfTheWrongTypeIsSkippedWithALogLineAndTheOthersLoad) {
    // The bare 0 is a JSON number where a text is required, so only that entry is dropped and the
    // file stays in place.
    TempDirectory::WriteBytes(path, R"({"version": 1, "values": {"Game Type": 0, "best region": "us"}})");
    const PlainPreferenceFile prefs(path);
    EXPECT_EQ(prefs.GetString("best region"), "us");
    EXPECT_FALSE(prefs.HasKey("Game Type"));
    EXPECT_EQ(dir.Entries(), Names{"prefs.json"});
    EXPECT_TRUE(device.Log().Contains("PlainPreferenceFile: '" + path.string() +
                                      "': entry 'Game Type' holds number 0, expected text; skipped"));
}

TEST_F(PlainPreferenceFileTest, AFailedSaveKeepsTheOldFileAndThePendingChanges) {
    FaultyFileOperations faults;
    PlainPreferenceFile prefs(path, faults);
    prefs.SetInt("Game Type", 1);
    prefs.Save();
    prefs.SetInt("Game Type", 2);
    // The first save went through with healthy calls, so a whole file holding 1 exists before
    // writes to the temporary file start to fail.
    faults.Fail(FileCall::Write, ENOSPC, ".tmp");
    prefs.Save();
    EXPECT_TRUE(prefs.HasPendingChanges());
    EXPECT_TRUE(device.Log().Contains("PlainPreferenceFile: could not save '" + path.string() + "'"));
    EXPECT_EQ(PlainPreferenceFile(path).GetInt("Game Type"), 1);
}
