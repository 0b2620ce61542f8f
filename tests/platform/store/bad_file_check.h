#pragma once
// The check both preference stores share for a bad file: each one, opened, is logged with what is wrong,
// moved aside byte for byte to "<name>.corrupt.1", and the store starts empty.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class DeviceContext;
class TempDirectory;

struct BadFile {
    const char* name;
    std::string bytes;
    const char* problem;  // the log line holds "'<path>' <problem>"
};

// `openAndCount` makes a store over `path` and returns how many keys it loaded.
void ExpectEachBadFileMovedAside(const TempDirectory& dir, const std::filesystem::path& path,
                                 DeviceContext& device, const std::vector<BadFile>& files,
                                 const std::function<std::size_t()>& openAndCount);
