/*
 * Find looks for the message among the held parses and parses it on a miss, in a recycled entry if
 * there is one. Operation reads that shared tree with the caller's own reason string. Prune drops
 * entries whose bytes are gone and keeps some as spares.
 */
#include "platform/net/shared_parse.h"

namespace {

bool SameOwner(const std::weak_ptr<const Bytes>& a, const std::shared_ptr<const Bytes>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

const SharedParse::Entry& SharedParse::Find(const std::shared_ptr<const Bytes>& bytes) {
    // The address alone is not enough: bytes that are gone may have left theirs to these new ones.
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        Entry& entry = **it;
        if (entry.address == bytes.get() && !entry.bytes.expired() && SameOwner(entry.bytes, bytes))
            return entry;
    }
    std::unique_ptr<Entry> entry;
    if (spare.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare.back());
        spare.pop_back();
        entry->zone.clear();
        // A failed parse does not set top, so the old pointer into the cleared zone must not
        // remain.
        entry->top = nullptr;
    }
    entry->bytes = bytes;
    entry->address = bytes.get();
    ++parses;
    std::optional<PacketReader> top =
        PacketReader::Parse(bytes->data(), bytes->size(), entry->zone, entry->error);
    if (top) entry->top = top->Top();
    // Failed parses are held too, so later receivers get the same reason without parsing again.
    // Entries stay at their heap address when the list grows, so the returned reference lasts
    // until Prune drops the entry.
    held.push_back(std::move(entry));
    return *held.back();
}

std::optional<std::pair<int, PacketReader>> SharedParse::Operation(const std::shared_ptr<const Bytes>& bytes,
                                                                   std::string& error, int operationCount) {
    const Entry& entry = Find(bytes);
    if (entry.top == nullptr) {
        error = entry.error;
        return std::nullopt;
    }
    // A leftover reason would make Ok false and refuse a good message.
    error.clear();
    return PacketReader::Operation(PacketReader(entry.top, 0, error), error, operationCount);
}

void SharedParse::Prune() {
    size_t kept = 0;
    for (std::unique_ptr<Entry>& entry : held) {
        if (!entry->bytes.expired()) {
            // Survivors close up in order: of live, dead, live, the third moves to slot 1 and the
            // list shrinks to 2.
            if (&held[kept] != &entry) held[kept] = std::move(entry);
            ++kept;
        } else if (spare.size() < MAX_SPARE) {
            // Even an expired weak pointer keeps its control block allocated, so a spare gives it
            // up.
            entry->bytes.reset();
            spare.push_back(std::move(entry));
        }
    }
    held.resize(kept);
}
