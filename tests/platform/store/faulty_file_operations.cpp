/*
 * Sends file calls on to the base class unless a registered fault matches, and then returns -1
 * with errno set. Every override but Close checks for a fault first; Close always closes first.
 * Path calls match on their argument, descriptor calls on the path that Open recorded, so a
 * descriptor unknown to openPaths has an empty path and meets only faults with an empty suffix.
 */
#include "tests/platform/store/faulty_file_operations.h"

#include <cerrno>
#include <utility>

void FaultyFileOperations::Fail(FileCall call, int error, std::string pathSuffix) {
    faults.push_back(Fault{call, error, std::move(pathSuffix)});
}

bool FaultyFileOperations::Faulted(FileCall call, const std::string& path) const {
    // Faults are tried in the order of the Fail calls, so of two that match the older one sets
    // errno.
    for (const Fault& fault : faults) {
        if (fault.call != call || !path.ends_with(fault.pathSuffix)) continue;
        ++failedCalls;
        errno = fault.error;
        return true;
    }
    return false;
}

std::string FaultyFileOperations::PathOf(int fd) const {
    const auto it = openPaths.find(fd);
    return it != openPaths.end() ? it->second : std::string();
}

int FaultyFileOperations::Open(const char* path, int flags, mode_t mode) const {
    if (Faulted(FileCall::Open, path)) return -1;
    const int fd = FileOperations::Open(path, flags, mode);
    if (fd >= 0) openPaths[fd] = path;
    return fd;
}

ssize_t FaultyFileOperations::Read(int fd, void* buffer, std::size_t size) const {
    return Faulted(FileCall::Read, PathOf(fd)) ? -1 : FileOperations::Read(fd, buffer, size);
}

ssize_t FaultyFileOperations::Write(int fd, const void* bytes, std::size_t size) const {
    return Faulted(FileCall::Write, PathOf(fd)) ? -1 : FileOperations::Write(fd, bytes, size);
}

int FaultyFileOperations::Fsync(int fd) const {
    return Faulted(FileCall::Fsync, PathOf(fd)) ? -1 : FileOperations::Fsync(fd);
}

int FaultyFileOperations::Close(int fd) const {
    // Looked up before the erase, since the fault check after the real close still needs it.
    // Checking last also keeps the fault's errno from being overwritten.
    const std::string path = PathOf(fd);
    openPaths.erase(fd);
    const int result = FileOperations::Close(fd);
    return Faulted(FileCall::Close, path) ? -1 : result;
}

int FaultyFileOperations::Rename(const char* from, const char* to) const {
    // Matched by the source alone: the target path plays no part.
    return Faulted(FileCall::Rename, from) ? -1 : FileOperations::Rename(from, to);
}

int FaultyFileOperations::Unlink(const char* path) const {
    return Faulted(FileCall::Unlink, path) ? -1 : FileOperations::Unlink(path);
}

int FaultyFileOperations::Lstat(const char* path, struct stat* info) const {
    return Faulted(FileCall::Lstat, path) ? -1 : FileOperations::Lstat(path, info);
}

int FaultyFileOperations::Fstat(int fd, struct stat* info) const {
    return Faulted(FileCall::Fstat, PathOf(fd)) ? -1 : FileOperations::Fstat(fd, info);
}
