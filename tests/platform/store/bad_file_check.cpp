/*
 * Drives one store over a list of bad files in turn, each in a folder and log wiped beforehand,
 * and judges it by the key count, the folder's contents, the moved bytes and the one log line.
 */
#include "tests/platform/store/bad_file_check.h"

#include <gtest/gtest.h>

#include "platform/core/device_context.h"
#include "tests/platform/store/temp_directory.h"

void ExpectEachBadFileMovedAside(const TempDirectory& dir, const std::filesystem::path& path,
                                 DeviceContext& device, const std::vector<BadFile>& files,
                                 const std::function<std::size_t()>& openAndCount) {
    std::filesystem::path aside = path;
    aside += ".corrupt.1";
    for (const BadFile& file : files) {
        SCOPED_TRACE(file.name);
        // A leftover ".corrupt.1" from the round before would push this file to ".corrupt.2".
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        device.Log().Clear();
        TempDirectory::WriteBytes(path, file.bytes);

        EXPECT_EQ(openAndCount(), 0u);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{aside.filename().string()});
        EXPECT_EQ(TempDirectory::ReadBytes(aside), file.bytes);
        // The lines below read the first entry, so a wrong count ends the whole check, later files
        // included.
        ASSERT_EQ(device.Log().ErrorCount(), 1);
        const std::string& line = device.Log().Entries()[0].message;
        EXPECT_NE(line.find("'" + path.string() + "' " + file.problem), std::string::npos) << line;
        EXPECT_NE(line.find("; moved aside to '" + aside.string() + "'; starting empty"), std::string::npos)
            << line;
    }
}
