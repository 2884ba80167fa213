#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {
class Log;
}

namespace Platform {

// The stand-in's analytics sink: every event becomes one compact JSON line, kept in memory and
// appended to <dataDir>/analytics.jsonl. The file is opened (and the folder created) at the first
// line and flushed after every line, so a killed run keeps what it sent; analytics are a handful of
// lines per level, so the flush costs nothing that matters. When the file cannot be written one
// error is logged and the lines stay in memory only.
class AnalyticsLog {
public:
    // `log` must outlive this object. An empty `dataDir` keeps the lines in memory only.
    AnalyticsLog(Engine::Log& log, std::filesystem::path dataDir);

    // Writes `line` (an object; its keys stay in insertion order) as one line. Text that is not
    // valid UTF-8 is written with replacement characters rather than refused.
    void Append(const nlohmann::ordered_json& line);

    // The latest lines (at least the last KeptLines; all of them in a short run).
    static constexpr std::size_t KeptLines = 1024;
    const std::vector<std::string>& Lines() const { return lines; }
    void Clear() { lines.clear(); }
    // The file receiving the lines; empty when in memory only.
    const std::filesystem::path& File() const { return file; }

private:
    Engine::Log& log;
    std::filesystem::path file;
    std::ofstream out;
    bool opened = false;
    bool failed = false;
    std::vector<std::string> lines;
};

} // namespace Platform
