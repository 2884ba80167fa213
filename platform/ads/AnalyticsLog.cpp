#include "platform/ads/AnalyticsLog.h"

#include "engine/log/Log.h"

#include <system_error>

namespace Platform {

AnalyticsLog::AnalyticsLog(Engine::Log& log, std::filesystem::path dataDir) : log(log) {
    if (!dataDir.empty()) file = std::move(dataDir) / "analytics.jsonl";
}

void AnalyticsLog::Append(const nlohmann::ordered_json& line) {
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!file.empty() && !failed) {
        if (!opened) {
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            out.open(file, std::ios::app | std::ios::binary);
            opened = true;
        }
        if (out) {
            out << text << '\n';
            out.flush();
        }
        if (!out) {
            failed = true;
            log.Error("[AdsSdk] cannot write analytics to {}; keeping them in memory only", file.string());
        }
    }
    lines.push_back(std::move(text));
    // The lines in memory are a recent history (the file has them all): past twice the limit, the
    // older half goes, so a long session does not grow without end (amortised constant cost).
    if (lines.size() >= 2 * KeptLines) lines.erase(lines.begin(), lines.end() - KeptLines);
}

} // namespace Platform
