#include "platform/net/shared_parse.h"

#include <iterator>

const SharedParse::Entry& SharedParse::Find(const std::shared_ptr<const Bytes>& bytes) {
    std::unique_ptr<Entry>& slot = entries[bytes.get()];
    // An entry whose bytes are gone may name an address the allocator gave to these new bytes.
    const bool same = slot && !slot->bytes.owner_before(bytes) && !bytes.owner_before(slot->bytes);
    if (same) return *slot;
    slot = std::make_unique<Entry>();
    slot->bytes = bytes;
    ++parses;
    std::optional<PacketReader> top =
        PacketReader::Parse(bytes->data(), bytes->size(), slot->zone, slot->error);
    if (top) slot->top = top->Top();
    return *slot;
}

std::optional<std::pair<int, PacketReader>> SharedParse::Operation(const std::shared_ptr<const Bytes>& bytes,
                                                                   std::string& error, int operationCount) {
    const Entry& entry = Find(bytes);
    if (entry.top == nullptr) {
        error = entry.error;
        return std::nullopt;
    }
    error.clear();
    return PacketReader::Operation(PacketReader(entry.top, 0, error), error, operationCount);
}

void SharedParse::Prune() {
    for (auto it = entries.begin(); it != entries.end();)
        it = it->second->bytes.expired() ? entries.erase(it) : std::next(it);
}
