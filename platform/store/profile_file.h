#pragma once
// One preference file on disk, as both preference stores use it: read whole, replaced atomically (a
// temporary file in the same folder, flushed and synced, renamed over the old one) so a crash never
// leaves half a file, and a bad file moved aside under a new ".corrupt.N" name instead of being lost.
// Every file system call goes through a FileOperations object, so tests can make any of them fail.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/store/file_operations.h"

class ProfileFile {
public:
    // `owner` opens every log line ("PreferenceStore", "PlainPreferenceFile").
    // `operations` must outlive the file.
    ProfileFile(std::filesystem::path path, std::string owner,
                const FileOperations& operations = FileOperations::System());

    // Returns what is wrong with the bytes of the file, or an empty text when they were accepted.
    using Acceptor = std::function<std::string(std::string_view bytes)>;

    // Reads the file and hands its bytes to `accept`. A missing file is a first start: nothing is
    // read and `accept` is not called. Whatever is at the path and is not a regular file (a folder,
    // a FIFO, a symbolic link, even one to a good file) is not opened; it, a file that cannot be read
    // and one that `accept` refuses are logged and moved aside. The temporary path is cleared first
    // (see WriteAtomically). Returns true when the file's contents were accepted.
    bool Load(const Acceptor& accept) const;

    // Replaces the file with `bytes`; on failure the old file is left as it was, the temporary file is
    // removed and the error is logged. Whatever stands at the temporary path is cleared first: a regular
    // file (left by a save that never finished) is removed, anything else (a folder, a FIFO, a link) is
    // logged and moved aside under "<temporary>.corrupt.N", so no leftover blocks the saves after it.
    [[nodiscard]] bool WriteAtomically(std::string_view bytes) const;

    // Renames the file to the first free "<name>.corrupt.N" and logs why; returns the new path, or an
    // empty one when the file could not be moved (that is logged too).
    std::filesystem::path MoveAside(std::string_view problem) const;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path TemporaryPath() const;
    std::filesystem::path AsidePath(int counter) const;

    static constexpr std::size_t MAX_FILE_BYTES = 16u << 20;  // a larger file is refused as corrupt
    static constexpr int MAX_ASIDE_FILES = 1000;              // ".corrupt.1" up to this counter

private:
    enum class ReadStatus { Read, Missing, Failed };
    ReadStatus ReadAll(std::string& bytes, std::string& problem) const;
    bool WriteAndSync(std::string_view bytes, std::string& problem) const;
    // Frees the temporary name; false (and why) when something is left there.
    bool ClearTemporaryPath(std::string& problem) const;
    // Renames `from` to its first free ".corrupt.N" name; the new path, or an empty one (and why).
    std::filesystem::path RenameAside(const std::filesystem::path& from, std::string& reason) const;

    std::filesystem::path path;
    std::string owner;
    const FileOperations& system;
};
