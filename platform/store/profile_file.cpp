#include "platform/store/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace {
std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Closes a descriptor on every way out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    // Closes now and reports the error close gives (a late write error shows up here).
    int Close() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};
}  // namespace

ProfileFile::ProfileFile(std::filesystem::path filePath, std::string ownerName)
    : path(std::move(filePath)), owner(std::move(ownerName)) {}

std::filesystem::path ProfileFile::TemporaryPath() const {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

std::filesystem::path ProfileFile::AsidePath(int counter) const {
    std::filesystem::path aside = path;
    aside += ".corrupt." + std::to_string(counter);
    return aside;
}

bool ProfileFile::Load(const Acceptor& accept) const {
    std::string bytes;
    std::string problem;
    switch (ReadAll(bytes, problem)) {
        case ReadStatus::Missing:
            return false;
        case ReadStatus::Failed:
            MoveAside(problem);
            return false;
        case ReadStatus::Read:
            break;
    }
    problem = accept(bytes);
    if (problem.empty()) return true;
    MoveAside(problem);
    return false;
}

ProfileFile::ReadStatus ProfileFile::ReadAll(std::string& bytes, std::string& problem) const {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        if (errno == ENOENT) return ReadStatus::Missing;
        problem = "cannot be opened: " + ErrnoText(errno);
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        problem = "cannot be examined: " + ErrnoText(errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "is not a regular file";
        return ReadStatus::Failed;
    }
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > MAX_FILE_BYTES) {
        problem = "is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return ReadStatus::Failed;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // The size is only a hint: a file that changes while it is read still reads to its end.
    while (true) {
        if (done == bytes.size()) bytes.resize(bytes.size() + 4096);
        const ssize_t count = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            problem = "cannot be read: " + ErrnoText(errno);
            return ReadStatus::Failed;
        }
        if (count == 0) break;
        done += static_cast<std::size_t>(count);
        if (done > MAX_FILE_BYTES) {
            problem = "is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
            return ReadStatus::Failed;
        }
    }
    bytes.resize(done);
    return ReadStatus::Read;
}

bool ProfileFile::WriteAtomically(std::string_view bytes) const {
    std::string problem;
    if (!WriteAndSync(bytes, problem)) {
        std::error_code ignored;
        std::filesystem::remove(TemporaryPath(), ignored);
        Debug::LogError(owner + ": could not save " + Quoted(path) + ": " + problem +
                        "; the old file is kept");
        return false;
    }
    // Make the rename itself durable; the data is already safe, so a failure here is not fatal.
    FileDescriptor folder(::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen()) ::fsync(folder.Get());
    return true;
}

bool ProfileFile::WriteAndSync(std::string_view bytes, std::string& problem) const {
    const std::filesystem::path temporary = TemporaryPath();
    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsOpen()) {
        problem = "cannot create " + Quoted(temporary) + ": " + ErrnoText(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            problem = "cannot write " + Quoted(temporary) + ": " + ErrnoText(count < 0 ? errno : EIO);
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    if (::fsync(file.Get()) != 0) {
        problem = "cannot flush " + Quoted(temporary) + ": " + ErrnoText(errno);
        return false;
    }
    if (const int error = file.Close(); error != 0) {
        problem = "cannot close " + Quoted(temporary) + ": " + ErrnoText(error);
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = "cannot rename " + Quoted(temporary) + " over it: " + ErrnoText(errno);
        return false;
    }
    return true;
}

std::filesystem::path ProfileFile::MoveAside(std::string_view problem) const {
    const std::string what = owner + ": " + Quoted(path) + " " + std::string(problem);
    const auto notMoved = [&what](const std::string& reason) {
        Debug::LogError(what + "; it could not be moved aside (" + reason +
                        ") and will be replaced by the next save; starting empty");
        return std::filesystem::path();
    };
    for (int counter = 1; counter <= MAX_ASIDE_FILES; ++counter) {
        const std::filesystem::path aside = AsidePath(counter);
        std::error_code error;
        // symlink_status: a dangling link still occupies the name and must not be replaced.
        const std::filesystem::file_status status = std::filesystem::symlink_status(aside, error);
        if (std::filesystem::exists(status)) continue;
        if (error && error != std::errc::no_such_file_or_directory) return notMoved(error.message());
        if (::rename(path.c_str(), aside.c_str()) != 0) return notMoved(ErrnoText(errno));
        Debug::LogError(what + "; moved aside to " + Quoted(aside) + "; starting empty");
        return aside;
    }
    return notMoved("already " + std::to_string(MAX_ASIDE_FILES) + " moved-aside files");
}
