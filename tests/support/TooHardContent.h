#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Testing {

// Copies the shipped content to `dir`/content with a tutorial that sends 150 tough robots, a crowd no
// knife can stop, and returns the copy's folder.
inline std::filesystem::path WriteTooHardContent(const std::filesystem::path& dir) {
    const std::filesystem::path content = dir / "content";
    std::filesystem::create_directories(dir);
    std::filesystem::copy(CHESTGUARD_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path tutorial = content / "data/levels/regular/tutorial.json";
    nlohmann::json level = nlohmann::json::parse(std::ifstream(tutorial));
    for (auto& unit : level["fields"]["spawnUnits"])
        unit["Count"] = 150;
    level["fields"]["spawnUnits"][0]["Group"] = "data/groups/robots_tough";
    std::ofstream(tutorial) << level.dump(2);
    return content;
}

} // namespace Testing
