#pragma once
// A fresh folder under the system's temporary directory for one test, removed with everything in it
// when the test ends. Also small file helpers the store tests share.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(std::string_view name) const { return path / name; }
    // Names of the folder's entries, sorted.
    std::vector<std::string> Entries() const;

    static std::string ReadBytes(const std::filesystem::path& file);
    static void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

private:
    std::filesystem::path path;
};
