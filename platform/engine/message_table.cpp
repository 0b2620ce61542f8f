/*
 * Merges a class's handlers over its base's and builds the hash index that Lookup probes; it also
 * words the reason when arguments do not fit an entry. The index stores positions in the entry
 * list, so it is built once the merge is complete.
 */
#include "platform/engine/message_table.h"

#include <algorithm>
#include <bit>

MessageTable::MessageTable(const MessageTable& base, std::vector<Entry> own) : entries(base.entries) {
    for (Entry& entry : own) {
        // Replacing in place keeps the base's order. A local message and a remote call of one name
        // stay separate entries.
        auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.remote == entry.remote && e.name == entry.name;
        });
        if (same != entries.end()) {
            *same = std::move(entry);
        } else {
            entries.push_back(std::move(entry));
        }
    }
    // At most half full, so a probe for a missing name ends at a free slot soon.
    slots.assign(std::bit_ceil(entries.size() * 2 + 1), 0);
    // Three entries give bit_ceil(7) = 8 slots and mask 7; no entries give one free slot, where a
    // probe ends at once.
    const size_t mask = slots.size() - 1;
    for (size_t e = 0; e < entries.size(); ++e) {
        size_t i = entries[e].name.HashCode() & mask;
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = static_cast<uint16_t>(e + 1);
    }
}

// Checks in the same order as Fits; an empty result means the arguments fit.
std::string MessageTable::Mismatch(const Entry& entry, std::span<const Value> args) {
    if (args.size() != entry.params.size()) {
        return "expected " + std::to_string(entry.params.size()) + " argument(s), got " +
               std::to_string(args.size());
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const ParamSpec& want = entry.params[i];
        if (want.type != ValueType::COUNT && args[i].Type() != want.type) {
            return "argument " + std::to_string(i + 1) + " should be " + ValueTypeName(want.type) + ", got " +
                   ValueTypeName(args[i].Type());
        }
        if (want.fits != nullptr && !want.fits(args[i])) {
            return "argument " + std::to_string(i + 1) + " should be an object of the handler's type, got " +
                   args[i].ToString();
        }
    }
    return {};
}

const MessageTable& MessageTable::Empty() {
    static const MessageTable empty;
    return empty;
}
