/*
 * Creates a uniquely named folder for each object, deletes it with the object, and lists, reads
 * and writes files as raw bytes.
 */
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
        // False without an error means the name is already taken, perhaps by an earlier process
        // with the same id, so the loop tries the next number.
        if (std::filesystem::create_directory(path, error)) break;
        if (error) throw std::filesystem::filesystem_error("cannot create a test folder", path, error);
    }
}

TempDirectory::~TempDirectory() {
    // The overload with an error code does not throw for a failed removal, which would end the
    // program here.
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

std::vector<std::string> TempDirectory::Entries() const {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as an empty string.
std::string TempDirectory::ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDirectory::WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
