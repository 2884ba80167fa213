#include "game/startup/Level.h"

#include "engine/content/ContentReader.h"

#include <cstdint>
#include <string>

namespace LevelsData {

void Level::CheckLevel(const Level& level, Engine::ContentReader& reader) {
    if (level.scene.id.empty()) {
        auto at = reader.Enter("scene");
        reader.Fail("a level needs a scene");
    }
    auto atUnits = reader.Enter("spawnUnits");
    // The roster ends a level when its whole crowd is dead or through: a crowd of none never starts
    // walking, and a unit without a group counts characters that never come.
    if (level.spawnUnits.empty()) reader.Fail("a level needs at least one spawn unit");
    std::int64_t total = 0;
    for (std::size_t i = 0; i < level.spawnUnits.size(); ++i) {
        auto at = reader.Enter(i);
        const SpawnUnit& unit = level.spawnUnits[i];
        if (!unit.Group) {
            auto atGroup = reader.Enter("Group");
            reader.Fail("a spawn unit needs a character group");
        }
        if (unit.Count < 1) {
            auto atCount = reader.Enter("Count");
            reader.Fail("a spawn unit releases at least 1 character, got " + std::to_string(unit.Count));
        }
        total += unit.Count;
    }
    // SpawnCount sums the counts in an int; no crowd the game can play comes near the cap.
    if (total > MaxCrowd)
        reader.Fail("a level releases at most " + std::to_string(MaxCrowd) + " characters, got " +
                    std::to_string(total));
}

int Level::SpawnCount() {
    int sum = 0;
    for (const SpawnUnit& unit : spawnUnits)
        sum += unit.Count;
    _spawnCount = sum;
    return sum;
}

} // namespace LevelsData
