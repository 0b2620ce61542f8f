/*
 * Drives the encrypted profile store through real files in a temporary folder, from the calls made
 * before Initialise to saves that fail halfway. Most tests write through one store, then open
 * another over the same path with Restart, so that the values they check come from the file and
 * not from memory. Bad profiles are made by damaging a good one or by sealing chosen text under
 * the test key. File faults are injected by path suffix, which lets a test break the temporary
 * file of a save and leave the profile itself readable. The device log is part of the expected
 * result: several tests require an exact count of errors or an empty log.
 */
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/store/profile_cipher.h"
#include "tests/platform/store/bad_file_check.h"
#include "tests/platform/store/faulty_file_operations.h"
#include "tests/platform/store/fifo_watchdog.h"
#include "tests/platform/store/temp_directory.h"

namespace {
constexpr const char* PASSWORD = "test-password-0123456789abcdefghijklm";
constexpr const char* SALT = "test-salt-0123456789abcdefghijklmn";

// Members are built in the order they are declared: path needs dir, and scope needs device. The
// stores take no log as an argument, yet their lines are read from device, so scope must outlive
// each store a test makes.
class PreferenceStoreTest : public ::testing::Test {
protected:
    TempDirectory dir;
    DeviceContext device{"store"};
    DeviceScope scope{device};
    std::filesystem::path path = dir / "profile.dat";
    FaultyFileOperations faults;  // every restarted store's file calls; healthy until told to fail

    // A new store over the same file, as after a restart of the game.
    std::unique_ptr<PreferenceStore> Restart(const char* password = PASSWORD, const char* salt = SALT) const {
        // The store is given the fixture's faults object itself, so a fault set after this call
        // still reaches a store that is already open.
        auto store = std::make_unique<PreferenceStore>(path, faults);
        store->Initialise(password, salt);
        return store;
    }

    // A profile file that opens under the test key but holds `document` as its plain text.
    void WriteSealed(std::string_view document) const {
        // Sealing under the same password and salt as Restart gets the text past authentication,
        // so a test can reach the checks on the JSON behind it.
        const ProfileCipher cipher(ProfileCipher::DeriveKey(PASSWORD, SALT));
        TempDirectory::WriteBytes(path, cipher.Seal(document));
    }

    // Builds a good profile and returns its raw bytes, leaving the file at path. It opens whatever
    // is already there first, so a caller that wants a fresh profile removes the old file
    // beforehand.
    std::string SavedProfile() const {
        PreferenceStore store(path);
        store.Initialise(PASSWORD, SALT);
        store.SetInt("CoinsScore", 250);
        store.SetString("playerName", "player123456");
        store.Save();
        return TempDirectory::ReadBytes(path);
    }

    // Saves 100, obstructs the folder, fails to save 200; the old file and the pending change stay, and
    // a save once the obstruction is cleared writes 200.
    void ExpectFailedSaveKeepsTheOldFile(const std::function<void()>& obstruct,
                                         const std::function<void()>& clear, const std::string& problem) {
        // This one store lives through the whole check: the 200 it fails to save must still be
        // pending in it for the last save to write.
        const std::unique_ptr<PreferenceStore> store = Restart();
        store->SetInt("CoinsScore", 100);
        store->Save();
        const std::string saved = TempDirectory::ReadBytes(path);
        store->SetInt("CoinsScore", 200);
        // The obstruction comes only after a good save, so there is an old file whose bytes can be
        // compared.
        obstruct();
        store->Save();
        EXPECT_TRUE(device.Log().Contains("PreferenceStore: could not save '" + path.string() +
                                          "': " + problem + "; the old file is kept"));
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(TempDirectory::ReadBytes(path), saved);
        // The folder is listed after clearing because an obstruction may itself be an entry there.
        // For a write, flush or rename that fails, the listing also proves that the store removed
        // its own temporary file.
        clear();
        EXPECT_EQ(dir.Entries(), Names{"profile.dat"});
        // A second store reads 100 from the file while the first still holds 200 in memory.
        EXPECT_EQ(Restart()->GetInt("CoinsScore"), 100);

        // No value is set again here: the pending change alone has to carry 200 into the file.
        store->Save();
        EXPECT_FALSE(store->HasPendingChanges());
        EXPECT_EQ(Restart()->GetInt("CoinsScore"), 200);
    }

    using Names = std::vector<std::string>;
};
}  // namespace

TEST_F(PreferenceStoreTest, BeforeInitialiseEveryOperationLogsAnErrorAndDoesNothing) {
    PreferenceStore store(path);
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // The fallbacks 7, 0.5 and "fb" differ from the defaults 0 and empty text, so a getter that
    // ignored its fallback would fail. Each name doubles as the start of the expected log message,
    // key included.
    const Case cases[] = {
        {"HasKey('k')", [&store] { EXPECT_FALSE(store.HasKey("k")); }},
        {"GetInt('k')", [&store] { EXPECT_EQ(store.GetInt("k", 7), 7); }},
        {"GetFloat('k')", [&store] { EXPECT_EQ(store.GetFloat("k", 0.5f), 0.5f); }},
        {"GetString('k')", [&store] { EXPECT_EQ(store.GetString("k", "fb"), "fb"); }},
        {"SetInt('k')", [&store] { store.SetInt("k", 1); }},
        {"SetFloat('k')", [&store] { store.SetFloat("k", 1); }},
        {"SetString('k')", [&store] { store.SetString("k", "v"); }},
        {"DeleteKey('k')", [&store] { store.DeleteKey("k"); }},
        {"Save", [&store] { store.Save(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing before each call makes entry 0 the message of this call and the error count its
        // own.
        device.Log().Clear();
        c.call();
        ASSERT_EQ(device.Log().ErrorCount(), 1);
        EXPECT_EQ(device.Log().Entries()[0].message,
                  std::string("PreferenceStore: ") + c.name + " called before Initialise; ignored");
    }
    // The ignored setters must leave nothing that a later save would write, and the ignored Save
    // must create no file.
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(PreferenceStoreTest, ASavedWriteSurvivesARestartAndAPendingOneIsLost) {
    {
        const std::unique_ptr<PreferenceStore> store = Restart();
        store->SetInt("CoinsScore", 0);
        store->SetFloat("musicVolumeKey", 0.3f);
        store->SetString("FixedRegion", "us");
        EXPECT_TRUE(dir.Entries().empty()) << "nothing is written before Save";
        store->Save();
        EXPECT_FALSE(store->HasPendingChanges());
        // This new key and the deletion after it are never saved, so the restarted store must lack
        // the first and still hold "us" under the second.
        store->SetInt("gdprConsentOffered", 1);
        store->DeleteKey("FixedRegion");
        EXPECT_TRUE(store->HasPendingChanges());
    }
    const std::unique_ptr<PreferenceStore> store = Restart();
    EXPECT_TRUE(store->HasKey("CoinsScore"));
    EXPECT_EQ(store->GetInt("CoinsScore", -1), 0);
    EXPECT_EQ(store->GetFloat("musicVolumeKey"), 0.3f);
    EXPECT_EQ(store->GetString("FixedRegion", "eu"), "us");
    EXPECT_FALSE(store->HasKey("gdprConsentOffered"));
    EXPECT_EQ(store->GetInt("gdprConsentOffered"), 0);
    EXPECT_EQ(device.Log().Entries().size(), 0u);
}

TEST_F(PreferenceStoreTest, MissingAndUnparsableValuesReadAsTheFallbackSilently) {
    const std::unique_ptr<PreferenceStore> store = Restart();
    store->SetString("playerName", "player42");
    store->SetFloat("zoomedTouchValue", 0.2f);
    EXPECT_EQ(store->GetInt("playerName"), 0);
    EXPECT_EQ(store->GetInt("playerName", 5), 5);
    EXPECT_EQ(store->GetFloat("playerName"), 0.0f);
    // The stored text is "0.2", which is not a whole number, so the int read gives its fallback 3
    // and does not cut the value down to 0.
    EXPECT_EQ(store->GetInt("zoomedTouchValue", 3), 3);
    // A float is kept as short text: 0.2f reads back as "0.2", without the further digits of its
    // binary value.
    EXPECT_EQ(store->GetString("zoomedTouchValue"), "0.2");
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetFloat("missing", 0.4f), 0.4f);
    EXPECT_EQ(device.Log().Entries().size(), 0u);
}

TEST_F(PreferenceStoreTest, InitialisingAgainWithTheSameValuesNeitherReloadsNorDropsPendingWrites) {
    const std::unique_ptr<PreferenceStore> store = Restart();
    store->SetInt("kavo_login", 1);
    {
        // A second store changes the file behind the first one's back. If initialising again
        // reloaded, the first store would see this key and lose its own pending write.
        const std::unique_ptr<PreferenceStore> other = Restart();
        other->SetInt("written elsewhere", 1);
        other->Save();
    }
    store->Initialise(PASSWORD, SALT);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("kavo_login"), 1);
    EXPECT_FALSE(store->HasKey("written elsewhere"));
    EXPECT_EQ(device.Log().Entries().size(), 0u);
}

TEST_F(PreferenceStoreTest, InitialisingWithOtherValuesRekeysAndTheNextSaveUsesTheNewKey) {
    const std::unique_ptr<PreferenceStore> store = Restart();
    store->SetInt("HighScore", 900);
    store->Save();
    // Only the password changes, yet the log line names password and salt together. The values in
    // memory are kept, because the store does not read the file again under the new key.
    store->Initialise("another password", SALT);
    EXPECT_TRUE(device.Log().Contains("PreferenceStore: initialised again with another password and salt"));
    EXPECT_EQ(store->GetInt("HighScore"), 900);
    store->Save();  // no new write, but the file is still under the old key
    EXPECT_FALSE(store->HasPendingChanges());

    // Opening under the new password must come before opening under the old one: the latter fails
    // authentication, and the profile is then moved aside as a bad file.
    EXPECT_EQ(Restart("another password", SALT)->GetInt("HighScore"), 900);
    EXPECT_EQ(device.Log().ErrorCount(), 0);
    EXPECT_EQ(Restart()->GetInt("HighScore"), 0);
    EXPECT_TRUE(device.Log().Contains("fails authentication"));
}

TEST_F(PreferenceStoreTest, TheFileHoldsNoKeyOrValueInPlainText) {
    const std::string bytes = SavedProfile();
    EXPECT_EQ(bytes.find("CoinsScore"), std::string::npos);
    EXPECT_EQ(bytes.find("250"), std::string::npos);
    EXPECT_EQ(bytes.find("player123456"), std::string::npos);
    // A fresh nonce each save: the same contents never give the same bytes twice.
    std::filesystem::remove(path);
    // With the old file gone, the second call makes the same two entries from an empty store, so a
    // difference in the bytes cannot come from the contents.
    EXPECT_NE(SavedProfile(), bytes);
}

TEST_F(PreferenceStoreTest, ABadFileIsLoggedMovedAsideIntactAndTheStoreStartsEmpty) {
    const std::string good = SavedProfile();
    std::string flippedBody = good;
    // Flipping one bit keeps the length, so only authentication can notice the change. The middle
    // of the file lies in the sealed text, past the header and the nonce.
    flippedBody[good.size() / 2] = static_cast<char>(flippedBody[good.size() / 2] ^ 0x01);
    std::string flippedHeaderVersion = good;
    // Byte 7 belongs to the version in the header: flipping its lowest bit turns version 1 into 0.
    // The expected message names the version, so the header is judged before authentication.
    flippedHeaderVersion[7] = static_cast<char>(flippedHeaderVersion[7] ^ 0x01);
    std::string flippedNonce = good;
    flippedNonce[ProfileCipher::HEADER_BYTES] =
        static_cast<char>(flippedNonce[ProfileCipher::HEADER_BYTES] ^ 0x80);
    const ProfileCipher otherKey(ProfileCipher::DeriveKey(PASSWORD, "another salt"));
    const ProfileCipher testKey(ProfileCipher::DeriveKey(PASSWORD, SALT));

    // The cases follow the order in which a profile is checked: size, header, nonce,
    // authentication, JSON, then shape. Each must stop at its own check with its own message.
    // Those sealed with testKey pass authentication and fail only on their text, while otherKey
    // differs in the salt alone and already fails there.
    const std::vector<BadFile> files = {
        {"empty", "", "is empty"},
        {"cut inside the header", good.substr(0, 5), "is not an encrypted profile (unknown format)"},
        {"cut inside the nonce", good.substr(0, 20), "is truncated (20 bytes)"},
        {"cut inside the text", good.substr(0, good.size() - 3), "fails authentication"},
        {"a flipped byte in the text", flippedBody, "fails authentication"},
        {"a flipped byte in the nonce", flippedNonce, "fails authentication"},
        {"another format version", flippedHeaderVersion, "has format version 0, expected 1"},
        {"another format", R"({"version": 1, "values": {"CoinsScore": "250"}})",
         "is not an encrypted profile (unknown format)"},
        {"another key", otherKey.Seal(R"({"version": 1, "values": {}})"), "fails authentication"},
        {"text that is not JSON", testKey.Seal("CoinsScore=250"), "holds no valid JSON document"},
        {"JSON of another shape", testKey.Seal(R"(["CoinsScore", "250"])"),
         "holds JSON array, expected an object"},
        {"values that are not an object", testKey.Seal(R"({"version": 1, "values": "CoinsScore"})"),
         "has no \"values\" object"},
    };
    ExpectEachBadFileMovedAside(dir, path, device, files, [this] { return Restart()->KeyCount(); });
}

TEST_F(PreferenceStoreTest, ASecondBadFileDoesNotReplaceTheFirstMovedAside) {
    TempDirectory::WriteBytes(path, "first bad file");
    // The returned store is dropped at once; opening it is what moves the bad file aside and frees
    // the path for the second one.
    Restart();
    TempDirectory::WriteBytes(path, "second bad file");
    {
        const std::unique_ptr<PreferenceStore> store = Restart();
        store->SetInt("CoinsScore", 5);  // still usable: its next save makes a good profile
        store->Save();
    }
    EXPECT_EQ(Restart()->GetInt("CoinsScore"), 5);
    // The name ending in 1 is taken, so the second file gets 2. The good profile saved in between
    // is opened without adding a third.
    EXPECT_EQ(dir.Entries(), (Names{"profile.dat", "profile.dat.corrupt.1", "profile.dat.corrupt.2"}));
    EXPECT_EQ(TempDirectory::ReadBytes(dir / "profile.dat.corrupt.1"), "first bad file");
    EXPECT_EQ(TempDirectory::ReadBytes(dir / "profile.dat.corrupt.2"), "second bad file");
    EXPECT_EQ(device.Log().ErrorCount(), 2);
}

TEST_F(PreferenceStoreTest, AnEntryOfTheWrongTypeIsSkippedWithALogLineAndTheOthersLoad) {
    WriteSealed(R"({"version": 1, "values": {"CoinsScore": "250", "Level": 3, "playerName": "p"}})");
    const std::unique_ptr<PreferenceStore> store = Restart();
    EXPECT_EQ(store->GetInt("CoinsScore"), 250);
    EXPECT_EQ(store->GetString("playerName"), "p");
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(dir.Entries(), Names{"profile.dat"});
    // A skipped entry counts as one error but does not make the whole file bad: the other two
    // entries load and nothing is moved aside.
    ASSERT_EQ(device.Log().ErrorCount(), 1);
    EXPECT_EQ(
        device.Log().Entries()[0].message,
        "PreferenceStore: '" + path.string() + "': entry 'Level' holds number 3, expected text; skipped");
}

TEST_F(PreferenceStoreTest, WhateverStandsAtTheTemporaryPathASaveSucceedsAndKeepsIt) {
    const std::filesystem::path temporary = dir / "profile.dat.tmp";
    const std::filesystem::path aside = dir / "profile.dat.tmp.corrupt.1";
    // The link target is a sibling of the test folder, so it does not show up in dir.Entries() and
    // is not deleted when the folder is emptied. That is why each round removes it by hand at the
    // end.
    const std::filesystem::path elsewhere =
        dir.Path().parent_path() / (dir.Path().filename().string() + "-x");
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string problem;
    };
    const Case cases[] = {
        {"a folder with a file in it",
         [&] {
             std::filesystem::create_directory(temporary);
             TempDirectory::WriteBytes(temporary / "inside", "kept");
         },
         "is not a regular file"},
        {"a symbolic link to a file elsewhere",
         [&] { std::filesystem::create_symlink(elsewhere, temporary); },
         "is a symbolic link, not a regular file"},
        {"a dangling symbolic link", [&] { std::filesystem::create_symlink(dir / "gone", temporary); },
         "is a symbolic link, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps the number 1 free, so the expected name and the exact
        // listing hold every time.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        TempDirectory::WriteBytes(elsewhere, "not the profile");
        device.Log().Clear();
        const std::unique_ptr<PreferenceStore> store = Restart();
        store->SetInt("CoinsScore", 100);
        store->Save();
        store->SetInt("CoinsScore", 200);
        // The obstacle is put there only after the store has opened and saved once, so it is the
        // next save that meets it and not the opening.
        c.make();
        store->Save();
        EXPECT_FALSE(store->HasPendingChanges());
        EXPECT_EQ(Restart()->GetInt("CoinsScore"), 200);
        EXPECT_EQ(dir.Entries(), (Names{"profile.dat", "profile.dat.tmp.corrupt.1"}));
        EXPECT_EQ(device.Log().Count("PreferenceStore: '" + temporary.string() + "' " + c.problem +
                                     "; moved aside to '" + aside.string() + "'"),
                  1);
        // Moving something away from the temporary path is logged but is no error, since the save
        // still succeeds.
        EXPECT_EQ(device.Log().ErrorCount(), 0);
        // A save that followed the link would have overwritten this file; the link itself has to
        // be moved.
        EXPECT_EQ(TempDirectory::ReadBytes(elsewhere), "not the profile");
        // is_directory follows links, so for both link cases it is false and the inner file is
        // looked for only in the folder case.
        if (std::filesystem::is_directory(aside)) {
            EXPECT_EQ(TempDirectory::ReadBytes(aside / "inside"), "kept");
        }

        // The next save finds the name free.
        const size_t lines = device.Log().Entries().size();
        store->SetInt("CoinsScore", 300);
        store->Save();
        EXPECT_EQ(Restart()->GetInt("CoinsScore"), 300);
        EXPECT_EQ(device.Log().Entries().size(), lines);
        std::filesystem::remove(elsewhere);
    }
}

TEST_F(PreferenceStoreTest, AnObstructionThatCannotBeMovedAsideFailsTheSaveAndKeepsThePendingChanges) {
    const std::filesystem::path temporary = dir / "profile.dat.tmp";
    ExpectFailedSaveKeepsTheOldFile(
        [&] {
            std::filesystem::create_directory(temporary);
            // The suffix matches the path being renamed, so moving the folder from the temporary
            // name to its aside name is refused. The folder then stays in the way and the save has
            // to give up.
            faults.Fail(FileCall::Rename, EACCES, ".tmp");
        },
        [&] {
            faults.Heal();
            std::filesystem::remove(temporary);
        },
        "'" + temporary.string() +
            "' is not a regular file and could not be moved aside (Permission denied)");
}

TEST_F(PreferenceStoreTest, ASaveRefusedByTheFolderOrAFullDiskKeepsTheOldFileAndThePendingChanges) {
    const std::string temporary = "'" + (dir / "profile.dat.tmp").string() + "'";
    struct Case {
        const char* name;
        FileCall call;
        int error;
        std::string problem;
    };
    // The cases walk through a save in order: create the temporary file, write it, flush it,
    // rename it over the profile. A failure at any of these steps must leave the profile's bytes
    // as they were.
    const Case cases[] = {
        {"a read-only folder", FileCall::Open, EACCES, "cannot create " + temporary + ": Permission denied"},
        {"a full disk at the write", FileCall::Write, ENOSPC,
         "cannot write " + temporary + ": No space left on device"},
        {"a full disk at the flush", FileCall::Fsync, ENOSPC,
         "cannot flush " + temporary + ": No space left on device"},
        {"a rename refused", FileCall::Rename, EACCES,
         "cannot rename " + temporary + " over it: Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        device.Log().Clear();
        // Limiting the fault to ".tmp" leaves reading the profile unharmed. Healing inside the
        // check also lets the next case start with working calls.
        ExpectFailedSaveKeepsTheOldFile([&] { faults.Fail(c.call, c.error, ".tmp"); }, [&] { faults.Heal(); },
                                        c.problem);
    }
}

TEST_F(PreferenceStoreTest, AProfileNestedTooDeepIsMovedAsideLikeAnyBadFile) {
    // Authentic files, sealed under the store's own key, whose one value nests 70,000 deep: printing
    // such a value in the skipped-entry line used to recurse until the stack ran out.
    constexpr std::size_t DEEP = 70'000;
    const ProfileCipher testKey(ProfileCipher::DeriveKey(PASSWORD, SALT));
    const auto profileWith = [](const std::string& value) {
        return R"({"version": 1, "values": {"CoinsScore": "250", "deep": )" + value + "}}";
    };
    std::string deepObject;
    // Each round adds one opening, so the text becomes {"a":{"a": and so on around a single 1,
    // closed by as many braces.
    for (std::size_t i = 0; i < DEEP; ++i) deepObject += R"({"a":)";
    deepObject += "1" + std::string(DEEP, '}');
    // The profile object and its "values" object are already two levels, so 63 arrays make 65 and
    // pass the limit of 64. The array that never closes must be refused for its depth too, which
    // means the depth is judged before the missing end is noticed.
    const std::vector<BadFile> files = {
        {"an array nested 70,000 deep",
         testKey.Seal(profileWith(std::string(DEEP, '[') + std::string(DEEP, ']'))),
         "holds JSON nested deeper than 64 levels"},
        {"an object nested 70,000 deep", testKey.Seal(profileWith(deepObject)),
         "holds JSON nested deeper than 64 levels"},
        {"an array nested 70,000 deep and never closed", testKey.Seal(profileWith(std::string(DEEP, '['))),
         "holds JSON nested deeper than 64 levels"},
        {"one level past the limit", testKey.Seal(profileWith(std::string(63, '[') + std::string(63, ']'))),
         "holds JSON nested deeper than 64 levels"},
    };
    ExpectEachBadFileMovedAside(dir, path, device, files, [this] { return Restart()->KeyCount(); });

    // At the limit the file loads and the deep entry is skipped as any entry that is not text.
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directory(dir.Path());
    device.Log().Clear();
    // With 62 arrays the depth is 2 + 62 = 64, exactly the limit. The file is then accepted, so
    // "CoinsScore" loads beside the skipped entry and the profile stays in place.
    WriteSealed(profileWith(std::string(62, '[') + std::string(62, ']')));
    EXPECT_EQ(Restart()->GetInt("CoinsScore"), 250);
    EXPECT_EQ(dir.Entries(), Names{"profile.dat"});
    EXPECT_TRUE(device.Log().Contains("entry 'deep' holds array [[[["));
}

TEST_F(PreferenceStoreTest, AnythingButARegularFileAtTheProfilePathIsMovedAsideAndTheStoreStartsEmpty) {
    // Neither blocks the start nor passes for a first start.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // The watchdog has to run before the store opens the path, since a plain open for reading
    // waits on a FIFO until a writer comes.
    FifoWatchdog watchdog(path);
    EXPECT_EQ(Restart()->KeyCount(), 0u);
    EXPECT_FALSE(watchdog.Stop()) << "the store waited for a writer";
    // The FIFO was moved aside, so the path is free again. A dangling link looks like a missing
    // file when it is followed, so the store has to examine the link itself.
    std::filesystem::create_symlink(dir / "gone", path);
    EXPECT_EQ(Restart()->KeyCount(), 0u);
    EXPECT_EQ(dir.Entries(), (Names{"profile.dat.corrupt.1", "profile.dat.corrupt.2"}));
    // At the profile path each move counts as an error, because the store starts without its saved
    // values.
    EXPECT_EQ(device.Log().ErrorCount(), 2);
    EXPECT_TRUE(device.Log().Contains("'" + path.string() + "' is not a regular file; moved aside"));
    EXPECT_TRUE(
        device.Log().Contains("'" + path.string() + "' is a symbolic link, not a regular file; moved aside"));
}

TEST_F(PreferenceStoreTest, ATemporaryFileLeftByAKilledSaveIsRemovedWhenTheStoreOpens) {
    const std::string saved = SavedProfile();
    // What a save killed before its rename leaves: part of the next profile beside the whole old one.
    TempDirectory::WriteBytes(dir / "profile.dat.tmp", saved.substr(0, saved.size() / 2));
    // Half a profile could not be opened, so 250 shows that the whole old file was read and the
    // leftover ignored.
    EXPECT_EQ(Restart()->GetInt("CoinsScore"), 250);
    EXPECT_EQ(dir.Entries(), Names{"profile.dat"});
    EXPECT_TRUE(device.Log().Contains("PreferenceStore: removed '" + (dir / "profile.dat.tmp").string() +
                                      "', left by a save that did not finish"));
    // The leftover is deleted and not kept aside, and its log line is no error, because the last
    // finished save is intact.
    EXPECT_EQ(device.Log().ErrorCount(), 0);
}
