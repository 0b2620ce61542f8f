#include "platform/core/device_context.h"

namespace {
DeviceContext* current = nullptr;

// Lines logged outside any device go to stderr rather than vanish.
DeviceContext& Fallback() {
    static DeviceContext* fallback = [] {
        auto* context = new DeviceContext("no-device");
        context->Log().SetEcho(true, "[no device] ");
        return context;
    }();
    return *fallback;
}
}  // namespace

DeviceContext::DeviceContext(std::string deviceName) : name(std::move(deviceName)) {}

DeviceContext::~DeviceContext() {
    if (current == this) current = nullptr;
}

DeviceContext& DeviceContext::Current() {
    return current != nullptr ? *current : Fallback();
}

bool DeviceContext::HasCurrent() {
    return current != nullptr;
}

void DeviceContext::SetCurrent(DeviceContext* context) {
    current = context;
}

DeviceScope::DeviceScope(DeviceContext& context) : previous(current) {
    DeviceContext::SetCurrent(&context);
}

DeviceScope::~DeviceScope() {
    DeviceContext::SetCurrent(previous);
}
