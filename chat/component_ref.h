#pragma once
// A handle to a component reached through an interface it implements (a channel view, a dock): reads as
// empty once the component is gone, like Ref<T>, and as empty when the component does not implement it.

#include "platform/engine/component.h"

namespace Parlay {

template <typename I>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(Component* component) : ref(component) {}

    I* Get() const { return dynamic_cast<I*>(ref.Get()); }
    explicit operator bool() const { return Get() != nullptr; }
    Component* GetComponent() const { return ref.Get(); }

private:
    Ref<Component> ref;
};

}  // namespace Parlay
