/*
 * Adds up a level's spawn counts afresh on each call.
 */
#include "game/startup/Level.h"

namespace LevelsData {

int Level::SpawnCount() {
    int sum = 0;
    for (const SpawnUnit& unit : spawnUnits)
        sum += unit.Count;
    _spawnCount = sum;
    return sum;
}

} // namespace LevelsData
