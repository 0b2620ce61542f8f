#pragma once
// The log of one device: every line is kept (tests assert on them) and announced through an event,
// the engine's log-message event. `Debug` writes to the current device's log.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"

enum class LogType { Log, Warning, Error };

struct LogEntry {
    LogType type;
    std::string message;
};

class LogBook {
public:
    void Write(LogType type, std::string message);

    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(std::string_view text) const;  // any line containing the text
    int Count(std::string_view text) const;      // lines containing the text
    int ErrorCount() const;
    void Clear() { entries.clear(); }

    // Also print every line to stderr, prefixed with `prefix` (off by default).
    void SetEcho(bool on, std::string prefix = {});

    Event<const std::string&, LogType> logMessageReceived;

private:
    std::vector<LogEntry> entries;
    bool echo = false;
    std::string echoPrefix;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};
