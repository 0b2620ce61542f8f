#pragma once
// A network time server of the run's own on 127.0.0.1 (a free port): from Start until it is destroyed, a
// thread answers every request with one fixed time, so a headless run can claim a daily reward on a network
// time without asking anything outside the machine.

#include <atomic>
#include <cstdint>
#include <thread>

class LoopbackTimeServer {
public:
    // `ntpSeconds`: the time it tells, in seconds since 1900-01-01T00:00:00Z.
    explicit LoopbackTimeServer(uint32_t ntpSeconds);
    ~LoopbackTimeServer();
    LoopbackTimeServer(const LoopbackTimeServer&) = delete;
    LoopbackTimeServer& operator=(const LoopbackTimeServer&) = delete;

    // False when no socket could be bound; the run then has no network time.
    bool IsOpen() const { return socketFd >= 0; }
    uint16_t Port() const { return port; }

private:
    void Answer();

    uint32_t seconds;
    int socketFd = -1;
    uint16_t port = 0;
    std::atomic<bool> stopping{false};
    std::thread worker;
};
