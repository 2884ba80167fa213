#pragma once

#include "engine/content/DataAsset.h"
#include "engine/content/FieldTable.h"
#include "game/startup/Level.h"

#include <memory>
#include <vector>

namespace LevelsData {

// A level catalogue: the tutorial level, the special (bonus) levels, and the regular levels in order.
class LevelData : public Engine::DataAsset {
public:
    std::shared_ptr<Level> tutorialLevel;
    std::vector<std::shared_ptr<Level>> specialLevels;
    std::vector<std::shared_ptr<Level>> levels;

    // The level at index; nullptr (which callers treat as a fault of the data) outside 0..count−1.
    std::shared_ptr<Level> Get(int index) const;
    void Set(int index, std::shared_ptr<Level> level);
    int LevelsCount() const { return static_cast<int>(levels.size()); }
    void Add(std::shared_ptr<Level> level) { levels.push_back(std::move(level)); }
    void Remove(int index);
    // A new catalogue with the same tutorial level and level list, without special levels.
    std::shared_ptr<LevelData> CreateInstance() const;

    static void Fields(Engine::FieldTable<LevelData>& t) {
        t.Field("tutorialLevel", &LevelData::tutorialLevel)
            .Field("specialLevels", &LevelData::specialLevels)
            .Field("levels", &LevelData::levels);
    }
};

} // namespace LevelsData
