#pragma once
// Encoded messages as they cross a service, and the sink msgpack packs them into: a growing byte vector
// that starts small, so a message costs about its own size and moves out without a copy.

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

class ByteSink {
public:
    explicit ByteSink(size_t reserve = 64) { bytes.reserve(reserve); }

    // The stream interface msgpack's packer writes through.
    void write(const char* data, size_t size) {
        const auto* begin = reinterpret_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    }

    const Bytes& View() const { return bytes; }
    Bytes Take() { return std::move(bytes); }

private:
    Bytes bytes;
};
