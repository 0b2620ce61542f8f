/*
 * Holds two optional callbacks per device and turns them into yes-or-no answers. Components ask
 * once, keep the bool and pass it back to Play or PlayRandom, so installing another source later
 * does not change what they hold.
 */
#include "platform/fps/hx_sound_gate.h"

#include <utility>

#include "platform/core/device_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

namespace {

struct Sources {
    hx_SoundGate::Source stored;
    hx_SoundGate::Source manager;
};

Sources& DeviceSources() {
    static DeviceLocal<Sources> sources;
    return sources.Get();
}

}  // namespace

bool hx_SoundGate::Stored() {
    const Source& source = DeviceSources().stored;
    return !source || source();
}

bool hx_SoundGate::Manager() {
    const Source& source = DeviceSources().manager;
    return !source || source();
}

void hx_SoundGate::SetStoredSource(Source source) {
    DeviceSources().stored = std::move(source);
}

void hx_SoundGate::SetManagerSource(Source source) {
    DeviceSources().manager = std::move(source);
}

void hx_SoundGate::Play(const Component& on, const Ref<AudioClip>& clip, bool soundOn) {
    if (!soundOn || !clip) return;
    if (AudioSource* audio = on.GetComponent<AudioSource>()) audio->PlayOneShot(clip);
}

void hx_SoundGate::PlayRandom(const Component& on, const std::vector<Ref<AudioClip>>& clips, bool soundOn) {
    // Returning before the draw keeps the index valid for an empty list, and a closed gate takes
    // nothing from the random generator.
    if (!soundOn || clips.empty()) return;
    Play(on, clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))], soundOn);
}
