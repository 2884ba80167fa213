#pragma once

#include "engine/content/FieldTable.h"
#include "game/startup/CharacterGroup.h"

#include <memory>

namespace LevelsData {

// How many characters of a group a level releases.
struct SpawnUnit {
    std::shared_ptr<CharacterGroup> Group;
    int Count = 0;

    static void Fields(Engine::FieldTable<SpawnUnit>& t) {
        t.Field("Group", &SpawnUnit::Group).Field("Count", &SpawnUnit::Count);
    }
};

} // namespace LevelsData
