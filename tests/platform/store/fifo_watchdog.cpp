/*
 * Runs one thread that waits on a condition variable until Stop or the end of the grace; the
 * destructor goes through Stop too, so the thread is joined before the members it uses are
 * destroyed.
 */
#include "tests/platform/store/fifo_watchdog.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace {
constexpr std::chrono::seconds GRACE{20};
}

FifoWatchdog::FifoWatchdog(std::filesystem::path fifo) : path(std::move(fifo)) {
    thread = std::thread([this] {
        std::unique_lock lock(mutex);
        if (stopped.wait_for(lock, GRACE, [this] { return stopping; })) return;
        // Non-blocking: with a reader waiting this opens at once; with none it fails and nothing waits.
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
        released = true;
    });
}

FifoWatchdog::~FifoWatchdog() {
    Stop();
}

bool FifoWatchdog::Stop() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    stopped.notify_all();
    if (thread.joinable()) thread.join();
    // Read without the lock, as the joined thread can no longer write it.
    return released;
}
