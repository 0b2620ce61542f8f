/*
 * Draws an object's id from the current device and points a shared life record at it until
 * destruction.
 */
#include "platform/core/object.h"

#include "platform/core/device_context.h"

Object::Object() : Object(std::string()) {}

Object::Object(std::string objectName)
    : name(std::move(objectName)),
      life(std::make_shared<ObjectLife>()),
      instanceId(DeviceContext::Current().NextInstanceId()) {
    life->object = this;
}

Object::~Object() {
    life->object = nullptr;
}
