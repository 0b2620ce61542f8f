#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/store/profile_cipher.h"
#include "tests/platform/store/bad_file_check.h"
#include "tests/platform/store/temp_directory.h"

namespace {
constexpr const char* PASSWORD = "test-password-0123456789abcdefghijklm";
constexpr const char* SALT = "test-salt-0123456789abcdefghijklmn";

class PreferenceStoreTest : public ::testing::Test {
protected:
    TempDirectory dir;
    DeviceContext device{"store"};
    DeviceScope scope{device};
    std::filesystem::path path = dir / "profile.dat";

    // A new store over the same file, as after a restart of the game.
    std::unique_ptr<PreferenceStore> Restart(const char* password = PASSWORD, const char* salt = SALT) const {
        auto store = std::make_unique<PreferenceStore>(path);
        store->Initialise(password, salt);
        return store;
    }

    // A profile file that opens under the test key but holds `document` as its plain text.
    void WriteSealed(std::string_view document) const {
        const ProfileCipher cipher(ProfileCipher::DeriveKey(PASSWORD, SALT));
        TempDirectory::WriteBytes(path, cipher.Seal(document));
    }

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
                                         const std::function<void()>& clear) {
        const std::unique_ptr<PreferenceStore> store = Restart();
        store->SetInt("CoinsScore", 100);
        store->Save();
        const std::string saved = TempDirectory::ReadBytes(path);
        store->SetInt("CoinsScore", 200);
        obstruct();
        store->Save();
        EXPECT_TRUE(device.Log().Contains("PreferenceStore: could not save '" + path.string() + "'"));
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(TempDirectory::ReadBytes(path), saved);
        clear();
        EXPECT_EQ(dir.Entries(), Names{"profile.dat"});
        EXPECT_EQ(Restart()->GetInt("CoinsScore"), 100);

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
        device.Log().Clear();
        c.call();
        ASSERT_EQ(device.Log().ErrorCount(), 1);
        EXPECT_EQ(device.Log().Entries()[0].message,
                  std::string("PreferenceStore: ") + c.name + " called before Initialise; ignored");
    }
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
    EXPECT_EQ(store->GetInt("zoomedTouchValue", 3), 3);
    EXPECT_EQ(store->GetString("zoomedTouchValue"), "0.2");
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetFloat("missing", 0.4f), 0.4f);
    EXPECT_EQ(device.Log().Entries().size(), 0u);
}

TEST_F(PreferenceStoreTest, InitialisingAgainWithTheSameValuesNeitherReloadsNorDropsPendingWrites) {
    const std::unique_ptr<PreferenceStore> store = Restart();
    store->SetInt("kavo_login", 1);
    {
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
    store->Initialise("another password", SALT);
    EXPECT_TRUE(device.Log().Contains("PreferenceStore: initialised again with another password and salt"));
    EXPECT_EQ(store->GetInt("HighScore"), 900);
    store->Save();  // no new write, but the file is still under the old key
    EXPECT_FALSE(store->HasPendingChanges());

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
    EXPECT_NE(SavedProfile(), bytes);
}

TEST_F(PreferenceStoreTest, ABadFileIsLoggedMovedAsideIntactAndTheStoreStartsEmpty) {
    const std::string good = SavedProfile();
    std::string flippedBody = good;
    flippedBody[good.size() / 2] = static_cast<char>(flippedBody[good.size() / 2] ^ 0x01);
    std::string flippedHeaderVersion = good;
    flippedHeaderVersion[7] = static_cast<char>(flippedHeaderVersion[7] ^ 0x01);
    std::string flippedNonce = good;
    flippedNonce[ProfileCipher::HEADER_BYTES] =
        static_cast<char>(flippedNonce[ProfileCipher::HEADER_BYTES] ^ 0x80);
    const ProfileCipher otherKey(ProfileCipher::DeriveKey(PASSWORD, "another salt"));
    const ProfileCipher testKey(ProfileCipher::DeriveKey(PASSWORD, SALT));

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
    Restart();
    TempDirectory::WriteBytes(path, "second bad file");
    {
        const std::unique_ptr<PreferenceStore> store = Restart();
        store->SetInt("CoinsScore", 5);  // still usable: its next save makes a good profile
        store->Save();
    }
    EXPECT_EQ(Restart()->GetInt("CoinsScore"), 5);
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
    ASSERT_EQ(device.Log().ErrorCount(), 1);
    EXPECT_EQ(
        device.Log().Entries()[0].message,
        "PreferenceStore: '" + path.string() + "': entry 'Level' holds number 3, expected text; skipped");
}

TEST_F(PreferenceStoreTest, AFailedSaveKeepsTheOldFileAndThePendingChanges) {
    const std::filesystem::path temporary = dir / "profile.dat.tmp";
    ExpectFailedSaveKeepsTheOldFile([&] { std::filesystem::create_directory(temporary); },
                                    [&] { std::filesystem::remove(temporary); });
}

TEST_F(PreferenceStoreTest, AFailedSaveInAReadOnlyFolderKeepsTheOldFileAndThePendingChanges) {
    const auto readOnly = [this] {
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    };
    const auto writable = [this] {
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    };
    readOnly();
    const bool canFail = !TempDirectory::CanWriteIn(dir.Path());
    writable();
    if (!canFail) GTEST_SKIP() << "a read-only folder is still writable for this user";
    ExpectFailedSaveKeepsTheOldFile(readOnly, writable);
}
