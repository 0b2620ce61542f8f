#pragma once
// A handle to a component reached through an interface it implements (a channel view, a dock): reads as
// empty once the component is gone, like Ref<T>, and as empty when the component does not implement it.

#include "platform/engine/component.h"

namespace Parlay {

template <typename I>
class ComponentRef {
public:
    ComponentRef() = default;
    // A component's class never changes while it lives, so the interface is asked for once, here.
    ComponentRef(Component* component) : ref(component), typed(dynamic_cast<I*>(component)) {}

    I* Get() const { return ref ? typed : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    Component* GetComponent() const { return ref.Get(); }

private:
    Ref<Component> ref;
    I* typed = nullptr;  // valid while `ref` lives
};

}  // namespace Parlay
