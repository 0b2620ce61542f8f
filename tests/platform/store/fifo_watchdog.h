#pragma once
// Keeps a test from hanging when the code under test wrongly waits on a FIFO: if the watchdog is still
// alive after a generous grace, it opens the FIFO's other end once and closes it, which releases a
// reader blocked in open or read, and remembers that it had to. A correct reader never waits, so the
// grace is no time limit on it. The watchdog's thread never logs.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

class FifoWatchdog {
public:
    explicit FifoWatchdog(std::filesystem::path fifo);
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // Stops the watchdog; true when it had to release a blocked reader.
    bool Stop();

private:
    std::filesystem::path path;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    bool released = false;
    std::thread thread;
};
