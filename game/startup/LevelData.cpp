/*
 * Gives bounds-checked access to the regular levels and makes shallow catalogue copies.
 */
#include "game/startup/LevelData.h"

namespace LevelsData {

std::shared_ptr<Level> LevelData::Get(int index) const {
    if (index < 0 || index >= LevelsCount()) return nullptr;
    return levels[static_cast<std::size_t>(index)];
}

void LevelData::Set(int index, std::shared_ptr<Level> level) {
    if (index >= 0 && index < LevelsCount()) levels[static_cast<std::size_t>(index)] = std::move(level);
}

void LevelData::Remove(int index) {
    // Later levels each move down one index.
    if (index >= 0 && index < LevelsCount()) levels.erase(levels.begin() + index);
}

std::shared_ptr<LevelData> LevelData::CreateInstance() const {
    auto copy = std::make_shared<LevelData>();
    copy->tutorialLevel = tutorialLevel;
    // Copies the pointers, not the levels: an edited level shows in both catalogues, an added
    // entry in one.
    copy->levels = levels;
    return copy;
}

} // namespace LevelsData
