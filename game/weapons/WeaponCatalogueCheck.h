#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Weapons {

// The content check of the weapon catalogue: every weapon that the weapon bar can offer must be
// mountable everywhere and complete. For each weapon of a catalogue (the `weaponsOriginal` of every
// WeaponsProgression in a scene) it reports, one line each:
//  - a stand template (any template with a WeaponsManager) that carries no element of that name, or
//    whose element lacks its mount or one of the six level templates, or names a template file that
//    does not exist;
//  - a missing upgrade table (data/weapons/upgrades/<name>.json);
//  - a missing icon: the locked icon and one per upgrade level (seven);
//  - a level scene (a scene with a WeaponController) whose PrefixToNameDictionary has no item name
//    for it, and an item name that the sound bank's "Weapon" switch does not list.
// Reads the JSON files directly (the stand and scene files as written, overrides included); files
// that do not parse are left to the loading check, which reports them. O(files × weapons).
class WeaponCatalogueCheck {
public:
    static constexpr int TemplateLevels = 6;
    static constexpr int IconLevels = 7;

    static std::vector<std::string> Check(const std::filesystem::path& contentDir);
};

} // namespace Weapons
