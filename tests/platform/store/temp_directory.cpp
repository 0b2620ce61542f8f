#include "tests/platform/store/temp_directory.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

TempDirectory::TempDirectory() {
    static int counter = 0;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    while (true) {
        path = base / ("zelmo-store-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::error_code error;
        if (std::filesystem::create_directory(path, error)) break;
        if (error) throw std::filesystem::filesystem_error("cannot create a test folder", path, error);
    }
}

TempDirectory::~TempDirectory() {
    // A test may have made a folder read-only; each folder is opened up before it is entered.
    const auto openUp = [](const std::filesystem::path& folder) {
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    };
    openUp(path);
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(path, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error)) openUp(it->path());
    }
    std::filesystem::remove_all(path, error);
}

std::vector<std::string> TempDirectory::Entries() const {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string TempDirectory::ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDirectory::WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
