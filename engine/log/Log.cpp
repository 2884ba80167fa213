/*
 * Filters lines by level and passes the accepted ones to the in-memory records, a console logger
 * and a file logger. Both spdlog loggers are null until enabled and are set to let everything
 * through, so the test in Write alone decides what is logged.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace Engine {

namespace {
spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    case LogLevel::Off:
        return spdlog::level::off;
    }
    return spdlog::level::info;
}
} // namespace

// The match is exact and case-sensitive, and level keeps its value when the text is not
// recognised.
bool ParseLogLevel(std::string_view text, LogLevel& level) {
    if (text == "debug")
        level = LogLevel::Debug;
    else if (text == "info")
        level = LogLevel::Info;
    else if (text == "warning" || text == "warn")
        level = LogLevel::Warning;
    else if (text == "error")
        level = LogLevel::Error;
    else if (text == "off")
        level = LogLevel::Off;
    else
        return false;
    return true;
}

Log::Log(LogLevel level) : level(level) {}
Log::~Log() = default;

void Log::SetLevel(LogLevel newLevel) {
    level = newLevel;
}

void Log::EnableConsole(bool enabled) {
    if (!enabled) {
        console.reset();
        return;
    }
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
    console = std::make_shared<spdlog::logger>("console", sink);
    console->set_pattern("%^%l%$: %v");
    console->set_level(spdlog::level::trace);
}

bool Log::OpenFile(const std::string& path) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, false);
        file = std::make_shared<spdlog::logger>("file", sink);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l: %v");
        file->set_level(spdlog::level::trace);
        // Flushes after every line, so the lines before a crash are already handed to the file.
        file->flush_on(spdlog::level::trace);
        return true;
    } catch (const spdlog::spdlog_ex&) {
        // A failed open also drops a file logger from an earlier successful call.
        file.reset();
        return false;
    }
}

void Log::Write(LogLevel lineLevel, std::string_view text) {
    // Relies on the enum running from Debug up to Off: at Warning, Info is dropped and Error
    // passes. Off is a threshold and not a line level, so a line marked Off is refused by the
    // second test.
    if (lineLevel < level || lineLevel == LogLevel::Off) return;
    if (keepRecords) records.push_back({lineLevel, std::string(text)});
    if (console) console->log(ToSpd(lineLevel), text);
    if (file) file->log(ToSpd(lineLevel), text);
}

bool Log::Contains(std::string_view text) const {
    return std::any_of(records.begin(), records.end(),
                       [&](const LogRecord& r) { return r.text.find(text) != std::string::npos; });
}

} // namespace Engine
