// Fuzzes the remote configuration: the input as a JSON document of flags, and its lines as
// NAME=VALUE overrides. Each either applies wholly or returns one line of error and changes nothing.
#include "platform/ads/RemoteConfig.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Platform::ZorvikGameConfig config;
    if (Platform::RemoteConfig::ApplyJsonText(text, "fuzz", config) &&
        !(config == Platform::ZorvikGameConfig{}))
        std::abort();

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size() && lines.size() < 64) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    Platform::ZorvikGameConfig overridden;
    if (auto error = Platform::RemoteConfig::ApplyOverrides(lines, overridden)) {
        if (!(overridden == Platform::ZorvikGameConfig{}) || error->find('\n') != std::string::npos)
            std::abort();
    }
    return 0;
}
