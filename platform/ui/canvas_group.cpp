#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace {

// What an answer depends on of one group: whether it counts and its three switches.
enum State : uint8_t { ENABLED = 1, INTERACTABLE = 2, BLOCKS_RAYCASTS = 4, IGNORES_PARENTS = 8 };
uint8_t StateOf(const CanvasGroup& group) {
    return static_cast<uint8_t>((group.IsEnabled() ? ENABLED : 0) | (group.interactable ? INTERACTABLE : 0) |
                                (group.blocksRaycasts ? BLOCKS_RAYCASTS : 0) |
                                (group.ignoreParentGroups ? IGNORES_PARENTS : 0));
}

// Calls `visit` with each group from the object up, each object's in the order they were added and those
// being destroyed left out, while it returns true.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject& on = t->GetGameObject();
        // Most objects have no group: the remembered lookup says so without a scan of their components, and
        // for the others it names the first group, so the components before it need no type check.
        const Component* first = on.GetComponent<CanvasGroup>();
        if (first == nullptr) continue;
        // Read in place: a list per object would be an allocation each.
        const auto& components = on.Components();
        auto at = std::find_if(components.begin(), components.end(),
                               [first](const auto& c) { return c.get() == first; });
        for (; at != components.end(); ++at) {
            const CanvasGroup* group = ComponentAs<CanvasGroup>(**at);
            if (group != nullptr && !(*at)->IsDestroying() && !visit(*group)) return;
        }
    }
}

// What one group in a state says of the switch `bit`: a disabled group says nothing; an enabled one denies
// when the switch is off, and settles the answer as allowed when it ignores its parents' groups.
enum class Verdict { GOES_ON, DENIES, ALLOWS };
Verdict VerdictOf(uint8_t state, uint8_t bit) {
    if (!(state & ENABLED)) return Verdict::GOES_ON;
    if (!(state & bit)) return Verdict::DENIES;
    return state & IGNORES_PARENTS ? Verdict::ALLOWS : Verdict::GOES_ON;
}

// The answer by a walk of the groups above the object.
bool Walked(const GameObject& object, uint8_t bit) {
    bool allows = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        const Verdict verdict = VerdictOf(StateOf(group), bit);
        allows = verdict != Verdict::DENIES;
        return verdict == Verdict::GOES_ON;
    });
    return allows;
}

// The groups from an object up to the first enabled one that ignores its parents' groups (or the root),
// nearest first, in their states as they were read: everything both answers depend on besides the hierarchy.
struct Chain {
    static constexpr size_t MOST = 4;  // a longer chain is walked each time, not kept
    std::array<const CanvasGroup*, MOST> groups{};
    std::array<uint8_t, MOST> states{};
    uint8_t count = 0;
    bool tooLong = false;

    Chain() = default;
    explicit Chain(const GameObject& object) {
        ForEachGroup(object, [this](const CanvasGroup& group) {
            if (count == MOST) {
                tooLong = true;
                return false;
            }
            groups[count] = &group;
            states[count] = StateOf(group);
            return (states[count++] & (ENABLED | IGNORES_PARENTS)) != (ENABLED | IGNORES_PARENTS);
        });
    }

    // The answer from the states as they were read.
    bool Allows(uint8_t bit) const {
        for (size_t i = 0; i < count; ++i) {
            if (const Verdict verdict = VerdictOf(states[i], bit); verdict != Verdict::GOES_ON)
                return verdict == Verdict::ALLOWS;
        }
        return true;
    }
    // The same answer from the groups as they are now, when every group up to the one that settles it is as
    // it was read; nothing when one changed (the groups after the settling one do not matter).
    std::optional<bool> AllowsIfUnchanged(uint8_t bit) const {
        for (size_t i = 0; i < count; ++i) {
            const uint8_t state = StateOf(*groups[i]);
            if (state != states[i]) return std::nullopt;
            if (const Verdict verdict = VerdictOf(state, bit); verdict != Verdict::GOES_ON)
                return verdict == Verdict::ALLOWS;
        }
        return true;
    }
};

// The chains asked for on one device, kept while the world's objects, components and hierarchy stay as they
// were (a group added, removed or marked for destruction, or a parent changed, moves the world's lookup
// version) and checked against each group's switches, which are plain fields: the headless player asks this
// of every control on screen after every frame, and the walk is most of what it costs.
class KeptChains {
public:
    bool Allows(const GameObject& object, uint8_t bit) {
        const World& world = object.OwnerWorld();
        if (&world == keptWorld && world.LookupVersion() == keptVersion) {
            const Slot& slot = SlotOf(&object);
            if (slot.epoch == epoch) {
                if (const std::optional<bool> answer = slot.chain.AllowsIfUnchanged(bit)) return *answer;
            }
        }
        return Walk(object, bit);
    }

private:
    struct Slot {
        const GameObject* object = nullptr;
        uint64_t epoch = 0;  // a slot of an older epoch is free
        Chain chain{};
    };

    // Walks the object's chain and keeps it.
    [[gnu::noinline]] bool Walk(const GameObject& object, uint8_t bit) {
        const World& world = object.OwnerWorld();
        if (&world != keptWorld || world.LookupVersion() != keptVersion) {
            keptWorld = &world;
            keptVersion = world.LookupVersion();
            ++epoch;
            used = 0;
        }
        const Chain chain(object);
        if (chain.tooLong) return Walked(object, bit);
        Slot& slot = SlotOf(&object);
        if (slot.epoch != epoch) ++used;
        slot.epoch = epoch;
        slot.object = &object;
        slot.chain = chain;
        if (2 * used > slots.size()) Grow();
        return chain.Allows(bit);
    }
    // The object's slot, or the free one where it would go.
    Slot& SlotOf(const GameObject* object) {
        // Fibonacci hashing of the address: the product's top bits index the table.
        const uint64_t key = reinterpret_cast<uintptr_t>(object);
        size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - sizeBits));
        for (const size_t mask = (size_t{1} << sizeBits) - 1;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (slot.epoch != epoch || slot.object == object) return slot;
        }
    }
    void Grow() {
        std::vector<Slot> old(slots.size() * 2);
        old.swap(slots);
        ++sizeBits;
        for (const Slot& slot : old) {
            if (slot.epoch == epoch) SlotOf(slot.object) = slot;
        }
    }

    // Open addressing, at most half full; epoch 0 is never current, so the table starts empty.
    int sizeBits = 6;
    std::vector<Slot> slots = std::vector<Slot>(size_t{1} << sizeBits);
    size_t used = 0;
    uint64_t epoch = 1;
    const World* keptWorld = nullptr;
    uint64_t keptVersion = 0;
};

DeviceLocal<KeptChains> kept;

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return kept.Get().Allows(object, INTERACTABLE);
}

bool CanvasGroup::AllowsTouches(const GameObject& object) {
    return kept.Get().Allows(object, BLOCKS_RAYCASTS);
}
