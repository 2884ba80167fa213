#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace LevelsData {

// The content check of what each level catalogue promises the player (every catalogue named by the
// start scene's LevelLoader). One line per fault:
//  - a level record (the tutorial, a level, a special level) whose file is missing, whose scene is
//    missing or has no weapon stands, whose stands name no object of the scene, or whose spawn units
//    name a missing group, or a group whose character templates are missing or empty;
//  - a special level without its special flag, or a catalogue without special levels (the special
//    offer picks one of them);
//  - a catalogue too short for the weapon unlock order: every weapon must reach progress 1 within it
//    (one unlock step per won level, the tutorial's win included);
//  - a skill that no level of the catalogue grants (its popup and first uses come from that level);
//  - a loop start that is not inside the catalogue's level list.
// Reads the JSON files directly; files that do not parse are left to the loading check. O(levels).
class LevelCatalogueCheck {
public:
    static std::vector<std::string> Check(const std::filesystem::path& contentDir);
};

} // namespace LevelsData
