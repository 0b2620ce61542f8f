#pragma once
// The log of one device: its newest lines are kept (tests assert on them) and every line is announced
// through the engine's log-message events, one with the place the line was logged from as its stack trace.
// `Debug` writes to the current device's log.
//
// The history is bounded in lines and bytes, so a long run or a peer that makes the device log a great deal
// does not grow it: past either bound the oldest lines go. The totals (lines written, errors) count every
// line since the last `Clear`, kept or not.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <set>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/core/event.h"

// Errors and exceptions are faults (ErrorCount counts both); an assert is a failed check of the code's own.
enum class LogType { Log, Warning, Error, Exception, Assert, Count };
constexpr const char* LOG_TYPE_NAMES[] = {"Log", "Warning", "Error", "Exception", "Assert"};
static_assert(std::size(LOG_TYPE_NAMES) == static_cast<size_t>(LogType::Count));

struct LogEntry {
    LogType type;
    std::string message;
};

class LogBook {
public:
    static constexpr size_t DEFAULT_MAX_LINES = 2000;
    static constexpr size_t DEFAULT_MAX_BYTES = 512 * 1024;

    // `stackTrace`: where the line was logged from ("dir/file.cpp:12 function"); empty when unknown.
    void Write(LogType type, std::string message, const std::string& stackTrace = {});

    // The lines kept, oldest first.
    const std::deque<LogEntry>& Entries() const { return entries; }
    bool Contains(std::string_view text) const;  // any kept line containing the text
    int Count(std::string_view text) const;      // kept lines containing the text
    int ErrorCount() const { return errors; }    // every error and exception written
    uint64_t Written() const { return written; }
    // What the kept lines take: their text and their entries.
    size_t HistoryBytes() const { return bytes; }
    void Clear();

    // Bounds of the history (at least one line is always kept).
    void SetLimits(size_t maxLines, size_t maxBytes);

    // Also print every line to stderr, prefixed with `prefix` (off by default).
    void SetEcho(bool on, std::string prefix = {});

    Event<const std::string&, LogType> logMessageReceived;
    // The same lines with their stack trace: text, stack trace, type.
    Event<const std::string&, const std::string&, LogType> logMessageWithStackTrace;

private:
    static size_t EntryBytes(const LogEntry& entry) { return sizeof(LogEntry) + entry.message.capacity(); }
    void Trim();

    std::deque<LogEntry> entries;
    size_t bytes = 0;
    uint64_t written = 0;
    int errors = 0;
    size_t maxLines = DEFAULT_MAX_LINES;
    size_t maxBytes = DEFAULT_MAX_BYTES;
    bool echo = false;
    std::string echoPrefix;
};

// The causes of a line that could repeat every frame or packet (a peer's stream it may not send, say) that
// were logged already, so each cause is logged once. At most MAX_CAUSES are remembered, since a peer can make
// up causes: past that, new ones are not logged. `Forget` starts over.
//   if (loggedCauses.First("foreign stream " + std::to_string(view))) Debug::LogWarning(...);
class LoggedCauses {
public:
    static constexpr size_t MAX_CAUSES = 256;

    // True the first time the cause is given (log it then).
    bool First(std::string cause);
    void Forget() { causes.clear(); }

private:
    std::set<std::string> causes;
};

// Text from outside (a peer's method or nickname, a file's key) as a log line quotes it: at most
// `MAX_QUOTED_BYTES` of it, cut at a character boundary and marked with the length it had.
constexpr size_t MAX_QUOTED_BYTES = 128;
std::string Clipped(std::string_view text, size_t maxBytes = MAX_QUOTED_BYTES);

// Each line carries the place it was written from as its stack trace.
class Debug {
public:
    using Where = std::source_location;
    static void Log(std::string_view message, Where where = Where::current());
    static void LogWarning(std::string_view message, Where where = Where::current());
    static void LogError(std::string_view message, Where where = Where::current());
    // An exception that game code threw and the engine caught.
    static void LogException(std::string_view message, Where where = Where::current());
    static void LogAssertion(std::string_view message, Where where = Where::current());
    // "dir/file.cpp:12 function", the stack trace of a line written at `where`.
    static std::string StackTrace(const Where& where);
};
