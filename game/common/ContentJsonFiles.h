#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace Base {

// Reading a content folder's JSON files as plain documents, for the checks that look at the content
// as a whole (the weapon catalogue, the skills bar) rather than building it.
class ContentJsonFiles {
public:
    // The document, or nothing for a file that cannot be read or is no valid JSON (the content check
    // itself reports those). Parsed with the content reader's limits: never throws.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file);
    // Every ".json" file under `dir`, sorted; none when it is no folder.
    static std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir);
    // Calls `visit(object)` for a template's object and every object below it.
    static void ForEachObject(const nlohmann::json& node,
                              const std::function<void(const nlohmann::json&)>& visit);
};

} // namespace Base
