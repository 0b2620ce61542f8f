#pragma once
// The file system calls a profile file makes, as one object, so a test can make any of them fail with
// the error a full disk or a refused permission would give (root is not refused by a read-only folder).
// Each call has the system call's contract: -1 (or a negative count) with errno set on failure.
// System() calls the operating system; a test derives and overrides only the calls it breaks.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

class FileOperations {
public:
    FileOperations() = default;
    virtual ~FileOperations() = default;
    FileOperations(const FileOperations&) = delete;
    FileOperations& operator=(const FileOperations&) = delete;

    virtual int Open(const char* path, int flags, mode_t mode) const;
    virtual ssize_t Read(int fd, void* buffer, std::size_t size) const;
    virtual ssize_t Write(int fd, const void* bytes, std::size_t size) const;
    virtual int Fsync(int fd) const;
    virtual int Close(int fd) const;
    virtual int Rename(const char* from, const char* to) const;
    virtual int Unlink(const char* path) const;
    // Does not follow a symbolic link: the link itself is described.
    virtual int Lstat(const char* path, struct stat* info) const;
    virtual int Fstat(int fd, struct stat* info) const;

    // The operating system's calls, shared by every profile file that is given no other.
    static const FileOperations& System();
};
