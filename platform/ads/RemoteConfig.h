#pragma once

#include "platform/ads/ZorvikGameConfig.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Fills a ZorvikGameConfig the way the publisher's remote configuration would, from a JSON file and
// from NAME=VALUE overrides (the runner's `--remote NAME=VALUE`). Names are those of
// ZorvikGameConfig::Find; values are decimal ints. Each function applies everything or nothing:
// on an error `config` is left as it was and the error, one line naming the offending entry, is
// returned; nothing on success.
class RemoteConfig {
public:
    // A JSON object of field names to integer numbers, e.g. {"Harder": 1, "greedyMode": 0}.
    static std::optional<std::string> ApplyJsonFile(const std::filesystem::path& file,
                                                    ZorvikGameConfig& config);
    // The same from text; `source` names it in errors.
    static std::optional<std::string> ApplyJsonText(std::string_view text, std::string_view source,
                                                    ZorvikGameConfig& config);
    // "NAME=VALUE" strings, applied in order (a later one wins).
    static std::optional<std::string> ApplyOverrides(const std::vector<std::string>& assignments,
                                                     ZorvikGameConfig& config);
    // One line listing the accepted names, for error messages and help texts.
    static std::string KnownNames();
};

} // namespace Platform
