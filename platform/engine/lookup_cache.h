#pragma once
// Remembered answers of type lookups (GetComponent, FindObjectOfType and their list forms), good while the
// world's lookup version stays where it was. The world bumps that version whenever what a lookup can see
// changes (objects created or deleted, components added or removed, something marked for destruction,
// activation or parenting changed), so a remembered answer is exactly the one a scan would give.

#include <cstdint>
#include <vector>

// The forms of one type's lookup, remembered apart.
enum class LookupForm { FirstActive, FirstAny, AllActive, AllAny, Count };

class LookupCache {
public:
    // One key per looked-up type, without run-time type information.
    template <typename T>
    static const void* KeyOf() {
        static const char key = 0;
        return &key;
    }

    // The remembered answer, or null when there is none for this version (everything older is forgotten).
    const std::vector<void*>* Find(const void* type, LookupForm form, uint64_t version) const {
        if (version != seen) {
            entries.clear();
            seen = version;
            return nullptr;
        }
        for (const Entry& e : entries) {
            if (e.type == type && e.form == form) return &e.found;
        }
        return nullptr;
    }
    const std::vector<void*>& Remember(const void* type, LookupForm form, std::vector<void*> found) const {
        entries.push_back({type, form, std::move(found)});
        return entries.back().found;
    }

private:
    struct Entry {
        const void* type;
        LookupForm form;
        std::vector<void*> found;  // each a T* of the entry's type, stored untyped
    };
    // Few types are looked up on one object, or per frame in one world: a short scan beats a hash.
    mutable std::vector<Entry> entries;
    mutable uint64_t seen = 0;
};
