#include "platform/fps/hx_sound_gate.h"

#include <utility>

#include "platform/core/device_context.h"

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
