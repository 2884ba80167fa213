#pragma once

#include <string>

namespace Weapons {

// The upgrade state of one weapon as its button shows it. Pictures are sprite asset ids.
struct UpgradeData {
    // The upgrade icon of the current internal level.
    std::string Icon;
    // Price of the next upgrade from the current internal level.
    int Price = 0;
    // The level shown: internal level + 1.
    int GlobalLevel = 1;
    // step × 0.35: 0, 0.35 or 0.7.
    float ProgressBar = 0.0f;
    // This call raised the level.
    bool levelUp = false;
    // This call moved to the next tier.
    bool globalLevelUp = false;
    std::string OutlinedIcon;
    // The tier is 3.
    bool MaxLevel = false;
};

} // namespace Weapons
