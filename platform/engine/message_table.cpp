#include "platform/engine/message_table.h"

const MessageTable::Entry* MessageTable::Find(std::string_view name) const {
    for (const MessageTable* table = this; table != nullptr; table = table->parent) {
        for (const Entry& entry : table->entries) {
            if (entry.name == name) return &entry;
        }
    }
    return nullptr;
}

std::string MessageTable::CheckArguments(const Entry& entry, std::span<const Value> args) {
    if (args.size() != entry.params.size()) {
        return "expected " + std::to_string(entry.params.size()) + " argument(s), got " +
               std::to_string(args.size());
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const ValueType want = entry.params[i];
        if (want != ValueType::COUNT && args[i].Type() != want) {
            return "argument " + std::to_string(i + 1) + " should be " + ValueTypeName(want) + ", got " +
                   ValueTypeName(args[i].Type());
        }
    }
    return {};
}

const MessageTable& MessageTable::Empty() {
    static const MessageTable empty;
    return empty;
}
