#include "platform/core/object.h"

namespace {
int nextInstanceId = 1;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string objectName)
    : name(std::move(objectName)), life(std::make_shared<ObjectLife>()), instanceId(nextInstanceId++) {
    life->object = this;
}

Object::~Object() {
    life->object = nullptr;
}
