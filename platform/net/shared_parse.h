#pragma once
// One parse of a message that several in-process receivers get as the same shared bytes (a broadcast of the
// service): the first receiver to read it parses it, the others read the same parsed tree. Each receiver
// reads through a PacketReader of its own, with its own reason string, so a field one receiver finds
// malformed is that receiver's reason alone. A parse lives while its bytes do (the tree points into them);
// Prune lets go of those whose bytes are gone.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/packet_reader.h"

class SharedParse {
public:
    // As PacketReader::ParseOperation, for `bytes` parsed now or by an earlier receiver of the same bytes.
    std::optional<std::pair<int, PacketReader>> Operation(const std::shared_ptr<const Bytes>& bytes,
                                                          std::string& error, int operationCount);
    // Lets go of the parses of bytes nobody holds any more (their room is kept for the next ones).
    void Prune();

    uint64_t Parses() const { return parses; }  // messages parsed, not counting shared reads
    size_t Held() const { return held.size(); }

private:
    struct Entry {
        std::weak_ptr<const Bytes> bytes;
        const Bytes* address = nullptr;
        msgpack::zone zone;
        const msgpack::object* top = nullptr;  // null: not a message array
        std::string error;                     // why, when it is not
    };
    const Entry& Find(const std::shared_ptr<const Bytes>& bytes);

    // Few are held at once (what is in flight or waiting in an inbox): a list searched from its newest
    // entry, whose entries and zones are reused rather than allocated per message.
    std::vector<std::unique_ptr<Entry>> held;
    std::vector<std::unique_ptr<Entry>> spare;  // at most MAX_SPARE, so a burst leaves no lasting store
    static constexpr size_t MAX_SPARE = 32;
    uint64_t parses = 0;
};
