/*
 * Passes each call straight to the POSIX function of the same name, with its result and errno
 * unchanged. Nothing is retried or completed here, so a caller has to deal with short reads, short
 * writes and interrupted calls.
 */
#include "platform/store/file_operations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int FileOperations::Open(const char* path, int flags, mode_t mode) const {
    return ::open(path, flags, mode);
}

ssize_t FileOperations::Read(int fd, void* buffer, std::size_t size) const {
    return ::read(fd, buffer, size);
}

ssize_t FileOperations::Write(int fd, const void* bytes, std::size_t size) const {
    return ::write(fd, bytes, size);
}

int FileOperations::Fsync(int fd) const {
    return ::fsync(fd);
}

int FileOperations::Close(int fd) const {
    return ::close(fd);
}

int FileOperations::Rename(const char* from, const char* to) const {
    return ::rename(from, to);
}

int FileOperations::Unlink(const char* path) const {
    return ::unlink(path);
}

int FileOperations::Lstat(const char* path, struct stat* info) const {
    return ::lstat(path, info);
}

int FileOperations::Fstat(int fd, struct stat* info) const {
    return ::fstat(fd, info);
}

const FileOperations& FileOperations::System() {
    // Built on the first call, thread-safely, and kept until the program exits, which suits its
    // use as a default argument.
    static const FileOperations system;
    return system;
}
