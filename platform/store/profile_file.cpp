#include "platform/store/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>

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
    FileDescriptor(const FileOperations& operations, int descriptor) : system(operations), fd(descriptor) {}
    ~FileDescriptor() {
        if (fd >= 0) system.Close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    // Closes now and reports the error close gives (a late write error shows up here).
    int Close() {
        const int result = system.Close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    const FileOperations& system;
    int fd;
};

// Why what lstat or fstat describes cannot be read as the profile, or empty for a regular file.
std::string TypeProblem(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISLNK(info.st_mode)) return "is a symbolic link, not a regular file";
    return "is not a regular file";
}
}  // namespace

ProfileFile::ProfileFile(std::filesystem::path filePath, std::string ownerName,
                         const FileOperations& operations)
    : path(std::move(filePath)), owner(std::move(ownerName)), system(operations) {}

std::filesystem::path ProfileFile::TemporaryPath() const {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

namespace {
std::filesystem::path AsideOf(const std::filesystem::path& from, int counter) {
    std::filesystem::path aside = from;
    aside += ".corrupt." + std::to_string(counter);
    return aside;
}
}  // namespace

std::filesystem::path ProfileFile::AsidePath(int counter) const {
    return AsideOf(path, counter);
}

bool ProfileFile::Load(const Acceptor& accept) const {
    if (std::string problem; !ClearTemporaryPath(problem)) Debug::LogError(owner + ": " + problem);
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

bool ProfileFile::ClearTemporaryPath(std::string& problem) const {
    const std::filesystem::path temporary = TemporaryPath();
    struct stat info {};
    if (system.Lstat(temporary.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        problem = "could not examine " + Quoted(temporary) + ": " + ErrnoText(errno);
        return false;
    }
    if (S_ISREG(info.st_mode)) {
        // Only a save that was killed between creating and renaming it leaves one; the file it was
        // meant to replace is still whole, so the half-written copy has nothing worth keeping.
        if (system.Unlink(temporary.c_str()) != 0) {
            problem = "could not remove " + Quoted(temporary) +
                      ", left by a save that did not finish: " + ErrnoText(errno);
            return false;
        }
        Debug::LogWarning(owner + ": removed " + Quoted(temporary) + ", left by a save that did not finish");
        return true;
    }
    // Not something a save of ours made: kept, but out of the way.
    const std::string what = Quoted(temporary) + " " + TypeProblem(info);
    std::string reason;
    const std::filesystem::path aside = RenameAside(temporary, reason);
    if (aside.empty()) {
        problem = what + " and could not be moved aside (" + reason + ")";
        return false;
    }
    Debug::LogWarning(owner + ": " + what + "; moved aside to " + Quoted(aside));
    return true;
}

ProfileFile::ReadStatus ProfileFile::ReadAll(std::string& bytes, std::string& problem) const {
    // The type is checked before opening: opening a FIFO for reading waits for a writer, and a
    // dangling link would read as a first start.
    struct stat info {};
    if (system.Lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        problem = "cannot be examined: " + ErrnoText(errno);
        return ReadStatus::Failed;
    }
    problem = TypeProblem(info);
    if (!problem.empty()) return ReadStatus::Failed;
    // Something else may take the name between the check and the open: neither follow a link nor
    // wait, and check the type of what was opened again.
    FileDescriptor file(system, system.Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0));
    if (!file.IsOpen()) {
        problem = "cannot be opened: " + ErrnoText(errno);
        return ReadStatus::Failed;
    }
    if (system.Fstat(file.Get(), &info) != 0) {
        problem = "cannot be examined: " + ErrnoText(errno);
        return ReadStatus::Failed;
    }
    problem = TypeProblem(info);
    if (!problem.empty()) return ReadStatus::Failed;
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > MAX_FILE_BYTES) {
        problem = "is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return ReadStatus::Failed;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // The size is only a hint: a file that changes while it is read still reads to its end.
    while (true) {
        if (done == bytes.size()) bytes.resize(bytes.size() + 4096);
        const ssize_t count = system.Read(file.Get(), bytes.data() + done, bytes.size() - done);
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
        system.Unlink(TemporaryPath().c_str());
        Debug::LogError(owner + ": could not save " + Quoted(path) + ": " + problem +
                        "; the old file is kept");
        return false;
    }
    // Make the rename itself durable; the data is already safe, so a failure here is not fatal.
    FileDescriptor folder(system, system.Open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                                              O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (folder.IsOpen()) system.Fsync(folder.Get());
    return true;
}

bool ProfileFile::WriteAndSync(std::string_view bytes, std::string& problem) const {
    const std::filesystem::path temporary = TemporaryPath();
    if (!ClearTemporaryPath(problem)) return false;
    // A new file or none: what takes the name between the clearing and the open is not written through.
    FileDescriptor file(
        system, system.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsOpen()) {
        problem = "cannot create " + Quoted(temporary) + ": " + ErrnoText(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = system.Write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            problem = "cannot write " + Quoted(temporary) + ": " + ErrnoText(count < 0 ? errno : EIO);
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    if (system.Fsync(file.Get()) != 0) {
        problem = "cannot flush " + Quoted(temporary) + ": " + ErrnoText(errno);
        return false;
    }
    if (const int error = file.Close(); error != 0) {
        problem = "cannot close " + Quoted(temporary) + ": " + ErrnoText(error);
        return false;
    }
    if (system.Rename(temporary.c_str(), path.c_str()) != 0) {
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
    std::string reason;
    const std::filesystem::path aside = RenameAside(path, reason);
    if (aside.empty()) return notMoved(reason);
    Debug::LogError(what + "; moved aside to " + Quoted(aside) + "; starting empty");
    return aside;
}

std::filesystem::path ProfileFile::RenameAside(const std::filesystem::path& from, std::string& reason) const {
    for (int counter = 1; counter <= MAX_ASIDE_FILES; ++counter) {
        const std::filesystem::path aside = AsideOf(from, counter);
        // lstat: a dangling link still occupies the name and must not be replaced.
        struct stat info {};
        if (system.Lstat(aside.c_str(), &info) == 0) continue;
        if (errno != ENOENT) {
            reason = ErrnoText(errno);
            return {};
        }
        if (system.Rename(from.c_str(), aside.c_str()) != 0) {
            reason = ErrnoText(errno);
            return {};
        }
        return aside;
    }
    reason = "already " + std::to_string(MAX_ASIDE_FILES) + " moved-aside files";
    return {};
}
