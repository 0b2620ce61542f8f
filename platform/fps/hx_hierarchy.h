#pragma once
// Small hierarchy helpers the framework's parts share.

#include "platform/engine/transform.h"

namespace hx_Hierarchy {

// The top of the transform's hierarchy (the transform itself at the root).
inline Transform& Root(Transform& transform) {
    Transform* top = &transform;
    while (top->Parent() != nullptr) top = top->Parent();
    return *top;
}

}  // namespace hx_Hierarchy
