/*
 * Finds the parts of a chat window element on demand and converts screen points into their
 * coordinates. The lookups go through Cached, which holds each result in a Ref and searches only
 * while that Ref is empty. The position and alpha methods build on these lookups, so they pick up
 * a component that is added later.
 */
#include "chat/chat_behaviour_ui.h"

#include "chat/chat_panel_ui.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/widgets.h"

namespace Parlay {

namespace {
// The cached component, or a fresh lookup once it is gone (or was never found).
template <typename T, typename Find>
T* Cached(Ref<T>& cache, Find find) {
    // A failed search leaves the cache empty, so it is repeated at the next call.
    if (!cache) cache = Ref<T>(find());
    return cache.Get();
}
}  // namespace

RectTransform* ChatBehaviourUI::rectTransform() {
    return Cached(rectTransformCache, [this] {
        auto* rect = GetGameObject().GetComponent<RectTransform>();
        return rect != nullptr ? rect : GetGameObject().AddComponent<RectTransform>();
    });
}

RectTransform* ChatBehaviourUI::parentRectTransform() {
    const Transform* parent = GetTransform().Parent();
    // The old parent's rectangle may still exist, so its Ref alone would not show that the parent
    // changed. The stored pointer is only compared, never dereferenced.
    if (parent != cachedParent) {
        cachedParent = parent;
        parentRectTransformCache.Reset();
    }
    if (parent == nullptr) return nullptr;
    return Cached(parentRectTransformCache,
                  [parent] { return parent->GetGameObject().GetComponent<RectTransform>(); });
}

ChatPanelUI* ChatBehaviourUI::chatPanelUI() {
    return Cached(chatPanelUICache, [this] { return GetGameObject().GetComponent<ChatPanelUI>(); });
}

CanvasGroup* ChatBehaviourUI::canvasGroup() {
    return Cached(canvasGroupCache, [this] { return GetGameObject().GetComponent<CanvasGroup>(); });
}

Canvas* ChatBehaviourUI::canvas() {
    return Cached(canvasCache, [this] { return Canvas::Of(GetGameObject()); });
}

Vector2 ChatBehaviourUI::GetUIMousePosition(RectTransform* parent) {
    if (!EventSystem::current) return Vector2(0.0f);
    return ToUIPosition(EventSystem::current->PointerPosition(), parent);
}

Vector2 ChatBehaviourUI::ToUIPosition(Vector2 screen, RectTransform* parent) {
    Canvas* on = canvas();
    // Without a canvas a given parent still works; the conversion then runs with no camera.
    if (parent == nullptr && on != nullptr) parent = &on->GetRectTransform();
    if (parent == nullptr) return Vector2(0.0f);
    Vector2 local(0.0f);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *parent, screen, on != nullptr ? on->EventCamera() : nullptr, local);
    return local;
}

void ChatBehaviourUI::SetCanvasGroupAlpha(float alpha) {
    CanvasGroup* group = canvasGroup();
    if (group == nullptr) {
        Debug::LogWarning("Canvas Group is missing - unable to set alpha.");
        return;
    }
    group->alpha = alpha;
}

void ChatBehaviourUI::SetCanvasGroupAlpha(const Slider* slider) {
    // A maximum of 0 is refused because it is the divisor below.
    if (slider == nullptr || slider->maxValue == 0.0f) {
        Debug::LogWarning(
            "ChatBehaviourUI: the alpha slider is missing or has a maximum of 0; alpha unchanged.");
        return;
    }
    // A value of 25 with a maximum of 100 gives 0.25; the slider's minimum plays no part.
    SetCanvasGroupAlpha(slider->Value() / slider->maxValue);
}

}  // namespace Parlay
