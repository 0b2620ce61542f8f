#include "platform/engine/component.h"

#include "platform/engine/game_object.h"

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

const std::string& Component::Tag() const {
    return owner->Tag();
}
