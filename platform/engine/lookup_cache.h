#pragma once
// Remembered answers of one object's type lookups (GetComponent), good while the object's components
// version stays where it was. The world bumps that version whenever what the lookup can see on that object
// changes (a component added, marked for destruction or removed), so a remembered answer is exactly the one
// a scan would give, and a change on one object leaves every other object's answers alone.

#include <cstdint>
#include <vector>

class LookupCache {
public:
    // One key per looked-up type, without run-time type information.
    template <typename T>
    static const void* KeyOf() {
        static const char key = 0;
        return &key;
    }

    // Whether an answer is remembered for this version, and then `found` is set to it (everything older is
    // forgotten).
    bool Find(const void* type, uint64_t version, void*& found) const {
        if (version != seen) {
            entries.clear();
            seen = version;
            return false;
        }
        for (const Entry& e : entries) {
            if (e.type == type) {
                found = e.found;
                return true;
            }
        }
        return false;
    }
    void Remember(const void* type, void* found) const { entries.push_back({type, found}); }

private:
    struct Entry {
        const void* type;
        void* found;  // a T* of the entry's type (or null), stored untyped
    };
    // Few types are looked up on one object: a short scan beats a hash.
    mutable std::vector<Entry> entries;
    mutable uint64_t seen = 0;
};
