#include "app/loopback_time_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace {
constexpr size_t PACKET = 48;
constexpr int POLL_MS = 50;  // how soon the thread notices it should stop
}  // namespace

LoopbackTimeServer::LoopbackTimeServer(uint32_t ntpSeconds) : seconds(ntpSeconds) {
    const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (fd < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still 0, so bind takes a free one and getsockname reads back
    // which.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return;
    }
    socketFd = fd;
    port = ntohs(address.sin_port);
    worker = std::thread([this] { Answer(); });
}

LoopbackTimeServer::~LoopbackTimeServer() {
    stopping = true;
    // Joined before the close, because the thread may still be polling this descriptor.
    if (worker.joinable()) worker.join();
    if (socketFd >= 0) close(socketFd);
}

void LoopbackTimeServer::Answer() {
    while (!stopping) {
        pollfd waiting{socketFd, POLLIN, 0};
        if (poll(&waiting, 1, POLL_MS) <= 0) continue;
        std::array<uint8_t, 512> request{};
        sockaddr_in asker{};
        socklen_t askerLength = sizeof asker;
        const ssize_t received = recvfrom(socketFd, request.data(), request.size(), 0,
                                          reinterpret_cast<sockaddr*>(&asker), &askerLength);
        // The signed cast lets a failed receive (-1) count as too short.
        if (received < static_cast<ssize_t>(PACKET)) continue;
        std::array<uint8_t, PACKET> reply{};
        reply[0] = 0x1C;  // no leap warning, version 3, server mode
        reply[1] = 1;     // stratum 1
        for (size_t i = 0; i < 8; ++i) reply[24 + i] = request[40 + i];  // the asker's time, as originate
        // Big-endian: 0x01020304 is sent as 01 02 03 04. The fraction in bytes 44 to 47 stays
        // zero.
        for (size_t i = 0; i < 4; ++i) reply[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
        sendto(socketFd, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&asker),
               askerLength);
    }
}
