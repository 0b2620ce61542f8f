#pragma once
// Small helpers for scene builders: the UI objects an editor would place, with their usual parts.

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/widgets.h"

class GenericDialog;

namespace ui_builder {

// An object under `parent` (or at the root when null).
Ref<GameObject> MakeObject(const std::string& name, Transform* parent = nullptr);
// An object under `parent`, at `at` in the parent's axes.
Ref<GameObject> MakeChild(GameObject& parent, const std::string& name, const Vector3& at = Vector3(0.0f));
// A screen with a canvas group, shown (alpha 1, touchable, interactable) or hidden.
CanvasGroup* Panel(const std::string& name, Transform* parent, bool shown);
Text* MakeText(const std::string& name, Transform* parent, const std::string& text);
// A button with a "Label" text child.
Button* MakeButton(const std::string& name, Transform* parent, const std::string& label);
Image* MakeImage(const std::string& name, Transform* parent);
Toggle* MakeToggle(const std::string& name, Transform* parent, bool on);
InputField* MakeInputField(const std::string& name, Transform* parent);
Dropdown* MakeDropdown(const std::string& name, Transform* parent, std::vector<std::string> options);
// A slider from `min` to `max` showing `value`.
Slider* MakeSlider(const std::string& name, Transform* parent, float min, float max, float value);
// The current world's asset of that name, made when there is none yet.
template <typename T>
T* Asset(const std::string& name) {
    AssetStore& assets = World::Current().Assets();
    if (T* existing = assets.Find<T>(name)) return existing;
    return assets.Create<T>(name);
}
// The label text of a button made by MakeButton.
Text* LabelOf(const Button& button);

// The menus' generic dialog, hidden, with its three buttons and back overlay under `canvas`.
GenericDialog* MakeGenericDialog(Transform* canvas);

}  // namespace ui_builder
