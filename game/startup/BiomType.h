/*
 * Defines the biome identifiers and the table that pairs each one with its text name for content.
 */
#pragma once

#include "engine/content/EnumTable.h"

namespace LevelsData {

// A level's biome: its interface art and the next-biome button.
enum class BiomType {
    // The explicit numbers keep each value fixed when entries are added or reordered.
    Abstract = 0,
    Robots = 1,
    Water = 2,
    Forest = 3,
    Kitchen = 4,
    DarkForest = 5,
    Honey = 6,
    Ducks = 7,
    Prison = 8,
    Middleage = 9,
    City = 10,
    Sport = 11,
    Candyland = 12,
    Eggs = 13,
};

// Nothing ties this list to the enum, so a new biome needs an entry in both.
inline void EnumNames(Engine::EnumTable<BiomType>& t) {
    t.Value("Abstract", BiomType::Abstract)
        .Value("Robots", BiomType::Robots)
        .Value("Water", BiomType::Water)
        .Value("Forest", BiomType::Forest)
        .Value("Kitchen", BiomType::Kitchen)
        .Value("DarkForest", BiomType::DarkForest)
        .Value("Honey", BiomType::Honey)
        .Value("Ducks", BiomType::Ducks)
        .Value("Prison", BiomType::Prison)
        .Value("Middleage", BiomType::Middleage)
        .Value("City", BiomType::City)
        .Value("Sport", BiomType::Sport)
        .Value("Candyland", BiomType::Candyland)
        .Value("Eggs", BiomType::Eggs);
}

} // namespace LevelsData
