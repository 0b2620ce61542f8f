/*
 * Routes lines from the static Debug calls to the current device's LogBook, which echoes, counts
 * and stores each one, trims the history and only then raises both log events. The byte total has
 * to change with every entry added or removed, because trimming depends on it. Two helpers bound
 * outside input: one remembers which causes were logged, the other shortens quoted text.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/device_context.h"

namespace {
const char* EchoLevel(LogType type) {
    switch (type) {
        case LogType::Log:
            return "";
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        case LogType::Exception:
            return "exception: ";
        case LogType::Assert:
            return "assert: ";
        case LogType::Count:
            break;
    }
    return "";
}

void Write(LogType type, std::string_view message, const Debug::Where& where) {
    DeviceContext::Current().Log().Write(type, std::string(message), Debug::StackTrace(where));
}
}  // namespace

void LogBook::Write(LogType type, std::string message, const std::string& stackTrace) {
    if (echo) std::fprintf(stderr, "%s%s%s\n", echoPrefix.c_str(), EchoLevel(type), message.c_str());
    ++written;
    if (type == LogType::Error || type == LogType::Exception) ++errors;
    // The entry gets a copy, so the text handed to the listeners below stays valid even if one of
    // them logs more lines or clears the book.
    entries.push_back({type, message});
    // Measured on the stored entry, not on `message`: capacities can differ, and Trim later
    // subtracts the stored one's.
    bytes += EntryBytes(entries.back());
    Trim();
    logMessageReceived.Invoke(message, type);
    logMessageWithStackTrace.Invoke(message, stackTrace, type);
}

void LogBook::Trim() {
    // The newest line stays even when it alone exceeds maxBytes.
    while (entries.size() > 1 && (entries.size() > maxLines || bytes > maxBytes)) {
        bytes -= EntryBytes(entries.front());
        entries.pop_front();
    }
}

bool LogBook::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& entry) { return entry.message.find(text) != std::string::npos; });
}

int LogBook::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& entry) {
        return entry.message.find(text) != std::string::npos;
    }));
}

void LogBook::Clear() {
    entries.clear();
    bytes = 0;
    written = 0;
    errors = 0;
}

void LogBook::SetLimits(size_t lines, size_t maxHistoryBytes) {
    maxLines = std::max<size_t>(lines, 1);
    maxBytes = maxHistoryBytes;
    // Tighter bounds take effect at once, not at the next Write.
    Trim();
}

void LogBook::SetEcho(bool on, std::string prefix) {
    echo = on;
    echoPrefix = std::move(prefix);
}

bool LoggedCauses::First(std::string cause) {
    // Tested before the lookup, so a full set answers false for known and new causes alike.
    if (causes.size() >= MAX_CAUSES) return false;
    return causes.insert(std::move(cause)).second;
}

std::string Clipped(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // With maxBytes 4, "abcé" (5 bytes) would be cut inside the é; stepping back to 3 gives
    // "abc... (5 bytes)". The marker comes on top of maxBytes.
    size_t cut = maxBytes;
    // Back up to the start of a character, so the clipped text stays whole characters.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string Debug::StackTrace(const Where& where) {
    return std::string(where.file_name()) + ":" + std::to_string(where.line()) + " " + where.function_name();
}

void Debug::Log(std::string_view message, Where where) {
    Write(LogType::Log, message, where);
}

void Debug::LogWarning(std::string_view message, Where where) {
    Write(LogType::Warning, message, where);
}

void Debug::LogError(std::string_view message, Where where) {
    Write(LogType::Error, message, where);
}

void Debug::LogException(std::string_view message, Where where) {
    Write(LogType::Exception, message, where);
}

void Debug::LogAssertion(std::string_view message, Where where) {
    Write(LogType::Assert, message, where);
}
