#pragma once

#include <fmt/format.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error, Off };

// Parses "debug", "info", "warning" (or "warn"), "error", "off". Returns false for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& level);

// One line that reached the log, as tests read it back.
struct LogRecord {
    LogLevel level;
    std::string text;
};

// The one logger of a run. Lines are formatted with fmt, whose positional "{0}" arguments match the
// log patterns the game writes. Sinks: standard error and an optional file (both set by the runner),
// and an in-memory record that tests read. Not thread-safe: everything logs from the main thread.
class Log {
public:
    explicit Log(LogLevel level = LogLevel::Info);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void SetLevel(LogLevel level);
    LogLevel Level() const { return level; }

    // Lines also go to standard error (off by default so that tests stay quiet).
    void EnableConsole(bool enabled);
    // Lines also go to this file (appended). Returns false when it cannot be opened.
    bool OpenFile(const std::string& path);
    // Keeps every line in memory for Records(); on by default in tests' contexts, off in the runner.
    void KeepRecords(bool keep) { keepRecords = keep; }

    void Write(LogLevel lineLevel, std::string_view text);

    template <typename... Args> void Debug(fmt::format_string<Args...> pattern, Args&&... args) {
        if (level <= LogLevel::Debug)
            Write(LogLevel::Debug, fmt::format(pattern, std::forward<Args>(args)...));
    }
    template <typename... Args> void Info(fmt::format_string<Args...> pattern, Args&&... args) {
        if (level <= LogLevel::Info) Write(LogLevel::Info, fmt::format(pattern, std::forward<Args>(args)...));
    }
    template <typename... Args> void Warning(fmt::format_string<Args...> pattern, Args&&... args) {
        if (level <= LogLevel::Warning)
            Write(LogLevel::Warning, fmt::format(pattern, std::forward<Args>(args)...));
    }
    template <typename... Args> void Error(fmt::format_string<Args...> pattern, Args&&... args) {
        if (level <= LogLevel::Error)
            Write(LogLevel::Error, fmt::format(pattern, std::forward<Args>(args)...));
    }

    const std::vector<LogRecord>& Records() const { return records; }
    void ClearRecords() { records.clear(); }
    // True when some kept line contains the text.
    bool Contains(std::string_view text) const;

private:
    LogLevel level;
    bool keepRecords = true;
    std::vector<LogRecord> records;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
};

} // namespace Engine
