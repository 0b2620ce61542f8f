#pragma once
// A time server for tests, on 127.0.0.1 only: it binds a free port (and a second, decoy socket on another
// port), and Serve starts a thread that waits for one request, keeps it and sends the scripted datagrams to
// the asker, in order, each from the server's port or from the decoy, and each (unless told otherwise) with
// the request's transmit time stamp copied into its originate time stamp, as a server answers. The thread
// never logs (the device log belongs to the test's thread) and gives up after a few seconds without a
// request.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/net/sntp_client.h"

struct ScriptedDatagram {
    std::vector<uint8_t> bytes;
    bool fromOtherPort = false;  // sent from the decoy socket instead of the server's port
    bool echoOriginate = true;   // false: the originate time stamp is sent as scripted
};

class LoopbackSntpServer {
public:
    LoopbackSntpServer() : server(OpenLoopbackSocket()), decoy(OpenLoopbackSocket()) {}
    ~LoopbackSntpServer() {
        if (worker.joinable()) worker.join();
        if (server >= 0) close(server);
        if (decoy >= 0) close(decoy);
    }
    LoopbackSntpServer(const LoopbackSntpServer&) = delete;
    LoopbackSntpServer& operator=(const LoopbackSntpServer&) = delete;

    bool IsOpen() const { return server >= 0 && decoy >= 0; }
    uint16_t Port() const { return PortOf(server); }

    void Serve(std::vector<ScriptedDatagram> answers) {
        worker = std::thread([this, answers = std::move(answers)] {
            std::array<uint8_t, 512> buffer{};
            sockaddr_in asker{};
            socklen_t askerLength = sizeof asker;
            const ssize_t received = recvfrom(server, buffer.data(), buffer.size(), 0,
                                              reinterpret_cast<sockaddr*>(&asker), &askerLength);
            if (received < 0) return;
            request.assign(buffer.begin(), buffer.begin() + received);
            for (ScriptedDatagram answer : answers) {
                if (answer.echoOriginate && answer.bytes.size() >= ORIGINATE_END && request.size() >= 48) {
                    std::copy(request.begin() + 40, request.begin() + 48, answer.bytes.begin() + 24);
                }
                sendto(answer.fromOtherPort ? decoy : server, answer.bytes.data(), answer.bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&asker), sizeof asker);
            }
        });
    }

    // Waits for the serving thread; the request it received, empty when none came.
    const std::vector<uint8_t>& Finish() {
        if (worker.joinable()) worker.join();
        return request;
    }

    // A well-formed server answer (leap 0, version 3, mode 4, stratum 1) carrying the transmit time stamp
    // and `originate` (which Serve replaces with the request's transmit time stamp unless told not to).
    static std::vector<uint8_t> Reply(uint32_t seconds, uint32_t fraction, uint64_t originate = 0) {
        std::vector<uint8_t> reply(SntpClient::PACKET_SIZE, 0);
        reply[0] = 0x1C;
        reply[1] = 1;
        for (int i = 0; i < 4; ++i) {
            reply[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
            reply[44 + i] = static_cast<uint8_t>(fraction >> (24 - 8 * i));
        }
        for (int i = 0; i < 8; ++i) reply[24 + i] = static_cast<uint8_t>(originate >> (56 - 8 * i));
        return reply;
    }

private:
    static constexpr size_t ORIGINATE_END = 32;

    static int OpenLoopbackSocket() {
        const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        if (fd < 0) return -1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        const timeval giveUp{5, 0};
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &giveUp, sizeof giveUp) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }
    static uint16_t PortOf(int fd) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (fd < 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
        return ntohs(address.sin_port);
    }

    int server;
    int decoy;
    std::thread worker;
    std::vector<uint8_t> request;
};
