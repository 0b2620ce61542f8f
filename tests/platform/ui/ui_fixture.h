#pragma once
// A device with an 800 x 600 screen, a screen-overlay canvas (world x and y in pixels) and an event system,
// and a builder of boxes on it.

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/drag_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_click_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "tests/platform/engine/engine_fixture.h"

class UiTest : public EngineTest {
protected:
    UiTest() {
        Screen::SetResolution(800, 600);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A box with its lower-left corner at (x, y) of its parent's lower-left corner; with an image, so the
    // raycast hits it, unless `graphic` is false.
    // `parent`: any component of the parent object; none for the canvas.
    RectTransform* Box(const std::string& name, const Component* parent, Rect at, bool graphic = true) {
        Ref<GameObject> object = GameObject::Create(name);
        object->GetTransform().SetParent(&(parent != nullptr ? parent : canvas)->GetTransform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(at.Size());
        rect->SetAnchoredPosition(at.Min());
        if (graphic) object->AddComponent<Image>();
        return rect;
    }

    void Step(int frames = 1) { device.RunFrames(frames); }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

// Notes "<name>.<event>" for every pointer event it receives, with the point for clicks and drags.
class PointerRecorder : public Behaviour,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
public:
    PointerRecorder(std::vector<std::string>* sink, std::string label) : out(sink), name(std::move(label)) {}
    void OnPointerClick(const PointerEventData& e) override { Note("Click", e.position); }
    void OnBeginDrag(const PointerEventData& e) override { Note("BeginDrag", e.position); }
    void OnDrag(const PointerEventData& e) override { Note("Drag", e.position); }
    void OnEndDrag(const PointerEventData& e) override { Note("EndDrag", e.position); }

private:
    void Note(const char* what, Vector2 at) {
        out->push_back(name + "." + what + "@" + std::to_string(static_cast<int>(at.x)) + "," +
                       std::to_string(static_cast<int>(at.y)));
    }
    std::vector<std::string>* out;
    std::string name;
};
