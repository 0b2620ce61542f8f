/*
 * Forwards transform and tag lookups to the owning object, supplies the default empty message
 * table and numbers component classes.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/message_table.h"

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

const std::string& Component::Tag() const {
    return owner->Tag();
}

const MessageTable& Component::Messages() const {
    return MessageTable::Empty();
}

// Incrementing first makes 1 the first number, leaving 0 for TypeId's unknown class.
uint32_t NextComponentTypeId() {
    static uint32_t last = 0;
    return ++last;
}
