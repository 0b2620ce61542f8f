/*
 * Keeps the music switch in device-local state and moves canvases or renderers to a sorting layer
 * through one shared template.
 */
#include "platform/ui/ui_settings.h"

#include "platform/core/device_context.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderer.h"
#include "platform/ui/canvas.h"

namespace {
struct Switches {
    bool musicOn = true;
};
// The const covers the handle only: SetMusicOn still writes through it to the device's Switches.
const DeviceLocal<Switches> switches;

// T picks the component type, while kind only words the warning. The count includes items that
// were on the layer already.
template <typename T>
int PutOnLayer(GameObject& root, const std::string& layerName, const char* kind) {
    if (layerName.empty()) {
        Debug::LogWarning(std::string("UiSettings: no sorting layer named for the ") + kind + " under \"" +
                          root.GetName() + "\"; nothing moved.");
        return 0;
    }
    int moved = 0;
    for (T* item : root.GetComponentsInChildren<T>(true)) {
        item->sortingLayerName = layerName;
        ++moved;
    }
    return moved;
}
}  // namespace

bool UiSettings::MusicOn() {
    return switches->musicOn;
}

void UiSettings::SetMusicOn(bool on) {
    switches->musicOn = on;
}

int UiSettings::UpdateCanvasesSortingLayer(GameObject& root, const std::string& layerName) {
    return PutOnLayer<Canvas>(root, layerName, "canvases");
}

int UiSettings::UpdateRenderersSortingLayer(GameObject& root, const std::string& layerName) {
    return PutOnLayer<Renderer>(root, layerName, "renderers");
}
