#include "platform/core/device_context.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace {
DeviceContext* current = nullptr;

// Lines logged outside any device go to stderr rather than vanish.
DeviceContext& Fallback() {
    // Built on first use and never deleted, so code running during static destruction can still
    // log through it.
    static DeviceContext* fallback = [] {
        auto* context = new DeviceContext("no-device");
        context->Log().SetEcho(true, "[no device] ");
        return context;
    }();
    return *fallback;
}

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return readable;
}
}  // namespace

uint64_t DeviceContext::NextSerial() {
    static uint64_t last = 0;
    return ++last;
}

DeviceContext::DeviceContext(std::string deviceName) : name(std::move(deviceName)) {}

DeviceContext::~DeviceContext() {
    DetachAll();
    // Cleared after the pieces are gone, so Current() cannot return a destroyed device.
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

World* DeviceContext::CurrentWorld() {
    return current != nullptr ? current->world : nullptr;
}

DeviceContext::AttachedPiece* DeviceContext::FindPiece(std::type_index type) {
    // One type's name is one string in the program, so its address finds the piece without comparing names
    // (a device has at most one piece per type); the full comparison backs that up.
    for (AttachedPiece& p : pieces) {
        if (p.type.name() == type.name()) return &p;
    }
    for (AttachedPiece& p : pieces) {
        if (p.type == type) return &p;
    }
    return nullptr;
}

DeviceContext::AttachedPiece* DeviceContext::FindPiece(std::type_index type, size_t& hint) {
    if (hint < pieces.size() && pieces[hint].type.name() == type.name()) return &pieces[hint];
    AttachedPiece* found = FindPiece(type);
    if (found != nullptr) hint = static_cast<size_t>(found - pieces.data());
    return found;
}

void DeviceContext::ReportMissing(const std::type_info& type) {
    const std::type_index key(type);
    // Later misses of the same type stay silent, which keeps a call repeated every frame from
    // flooding the log.
    if (std::find(reportedMissing.begin(), reportedMissing.end(), key) != reportedMissing.end()) return;
    reportedMissing.push_back(key);
    log.Write(LogType::Error,
              "Device " + name + " has no " + ReadableTypeName(type) + "; calls that need it are skipped.");
}

void DeviceContext::DetachAll() {
    // Newest first: a piece's destructor still finds the older pieces it was built on.
    while (!pieces.empty()) {
        // The entry leaves the list before its owner is released, so a destructor that looks
        // pieces up no longer finds the one being destroyed.
        std::shared_ptr<void> last = std::move(pieces.back().owner);
        pieces.pop_back();
        last.reset();
    }
}

DeviceScope::DeviceScope(DeviceContext& context) : previous(current) {
    DeviceContext::SetCurrent(&context);
}

DeviceScope::~DeviceScope() {
    DeviceContext::SetCurrent(previous);
}
