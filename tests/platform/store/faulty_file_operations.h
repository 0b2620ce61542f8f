#pragma once
// The system's file calls with faults on demand: after Fail(call, error, suffix), every such call on a
// path ending in `suffix` (an empty suffix: any path) fails with `error`, as a full disk (ENOSPC) or a
// refused permission (EACCES) would make it fail for any user, root included. Calls on a descriptor
// match the path it was opened with. A failed Close still closes the descriptor, as close does.

#include <map>
#include <string>
#include <vector>

#include "platform/store/file_operations.h"

enum class FileCall { Open, Read, Write, Fsync, Close, Rename, Unlink, Lstat, Fstat };

class FaultyFileOperations : public FileOperations {
public:
    void Fail(FileCall call, int error, std::string pathSuffix = "");
    // Every call goes to the system again.
    void Heal() { faults.clear(); }
    // How many calls failed by a fault so far.
    int FailedCalls() const { return failedCalls; }

    int Open(const char* path, int flags, mode_t mode) const override;
    ssize_t Read(int fd, void* buffer, std::size_t size) const override;
    ssize_t Write(int fd, const void* bytes, std::size_t size) const override;
    int Fsync(int fd) const override;
    int Close(int fd) const override;
    int Rename(const char* from, const char* to) const override;
    int Unlink(const char* path) const override;
    int Lstat(const char* path, struct stat* info) const override;
    int Fstat(int fd, struct stat* info) const override;

private:
    struct Fault {
        FileCall call;
        int error;
        std::string pathSuffix;
    };
    // Sets errno and returns true when a fault covers `call` on `path`.
    bool Faulted(FileCall call, const std::string& path) const;
    std::string PathOf(int fd) const;

    std::vector<Fault> faults;
    mutable std::map<int, std::string> openPaths;  // the path each open descriptor was opened with
    mutable int failedCalls = 0;
};
