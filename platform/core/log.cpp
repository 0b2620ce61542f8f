/*
 * Keeps one device's log and feeds it. The Debug calls copy their text into a Write on the current
 * device's book, which echoes the line if asked, stores it and then announces it; the counting
 * methods scan the stored lines.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/device_context.h"

void LogBook::Write(LogType type, std::string message) {
    if (echo) {
        const char* level = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s%s\n", echoPrefix.c_str(), level, message.c_str());
    }
    // Stored before the event runs, so a handler that searches the book finds this line.
    entries.push_back({type, message});
    logMessageReceived.Invoke(message, type);
}

bool LogBook::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogBook::Count(std::string_view text) const {
    int count = 0;
    for (const LogEntry& entry : entries) {
        // An empty text is found at position 0, so it counts all lines.
        if (entry.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

int LogBook::ErrorCount() const {
    int count = 0;
    for (const LogEntry& entry : entries) count += entry.type == LogType::Error ? 1 : 0;
    return count;
}

void LogBook::SetEcho(bool on, std::string prefix) {
    echo = on;
    echoPrefix = std::move(prefix);
}

void Debug::Log(std::string_view message) {
    DeviceContext::Current().Log().Write(LogType::Log, std::string(message));
}

void Debug::LogWarning(std::string_view message) {
    DeviceContext::Current().Log().Write(LogType::Warning, std::string(message));
}

void Debug::LogError(std::string_view message) {
    DeviceContext::Current().Log().Write(LogType::Error, std::string(message));
}
