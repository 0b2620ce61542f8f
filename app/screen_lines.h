#pragma once
// Helpers of the views that print what a screen shows: only what is on screen counts.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/device_context.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/widgets.h"

namespace screen_lines {

// On screen: active, under no hidden panel.
inline bool OnScreen(const Behaviour& b) {
    const GameObject& object = b.GetGameObject();
    return object.ActiveInHierarchy() && CanvasGroup::AllowsInteraction(object);
}

// The simulated time a printed line starts with: "[ 12.34s] ".
inline std::string Stamp(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "[%6.2fs] ", seconds);
    return buffer;
}

inline std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.2f", value);
    return buffer;
}

// The first text at or under the object, inactive ones included; empty when there is none.
inline std::string TextOf(const GameObject& object) {
    const Text* text = object.GetComponentInChildren<Text>(true);
    return text != nullptr ? text->text : "";
}

// The Ts a lookup finds now (active, none being destroyed), kept while the world's lookups stand: which are
// found changes only with what moves that version, and the views read the screen after every frame. For
// reading only: nothing that could change the world may run while the list is walked.
template <typename T>
const std::vector<T*>& Found() {
    struct Kept {
        const World* world = nullptr;
        uint64_t version = 0;  // lookup versions start at 1
        std::vector<T*> found;
    };
    static DeviceLocal<Kept> kept;
    Kept& k = kept.Get();
    const World& world = World::Current();
    if (k.world != &world || k.version != world.LookupVersion()) {
        k.world = &world;
        k.version = world.LookupVersion();
        k.found = world.FindObjectsOfType<T>();
    }
    return k.found;
}

// One line per T on screen, as `describe` words it.
template <typename T, typename Describe>
void Each(std::vector<std::string>& lines, Describe describe) {
    // What is found is active: the list is kept only while activity stays as it was.
    for (T* item : Found<T>()) {
        if (CanvasGroup::AllowsInteraction(item->GetGameObject())) lines.push_back(describe(*item));
    }
}

}  // namespace screen_lines
