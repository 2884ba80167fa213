#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Skills {

// The content check of the skills bars: every skill button (a "SkillButton" component in any
// template or scene) must name, in skillTemplate, an existing effect template whose root or one of
// its direct children carries one of the six skill behaviours. Reports one line per fault: a missing
// or unknown template, an effect without a behaviour, a prefsName that is no skill. Reads the JSON
// files as written; files that do not parse are left to the loading check. O(files).
class SkillContentCheck {
public:
    static std::vector<std::string> Check(const std::filesystem::path& contentDir);
};

} // namespace Skills
