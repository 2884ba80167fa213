/*
 * Numbers the crowd families explicitly and ties each number to a text name through the enum
 * table.
 */
#pragma once

#include "engine/content/EnumTable.h"

namespace CharactersLogic {

// The crowd family of a character; weapons choose a different death for ducks.
enum class CharacterFamily {
    // Also the family a CharacterController has until its "family" field sets another.
    Abstract = 0,
    Robot = 1,
    Beach = 2,
    City = 3,
    Vegetable = 4,
    Sportsman = 5,
    Halloween = 6,
    Bee = 7,
    Duck = 8,
    Middleage = 9,
    Easter = 10,
    Donuts = 11,
    Prisoner = 12,
};

// A new family needs an entry here as well as an enumerator, otherwise the table has no name for
// its value.
inline void EnumNames(Engine::EnumTable<CharacterFamily>& t) {
    t.Value("Abstract", CharacterFamily::Abstract)
        .Value("Robot", CharacterFamily::Robot)
        .Value("Beach", CharacterFamily::Beach)
        .Value("City", CharacterFamily::City)
        .Value("Vegetable", CharacterFamily::Vegetable)
        .Value("Sportsman", CharacterFamily::Sportsman)
        .Value("Halloween", CharacterFamily::Halloween)
        .Value("Bee", CharacterFamily::Bee)
        .Value("Duck", CharacterFamily::Duck)
        .Value("Middleage", CharacterFamily::Middleage)
        .Value("Easter", CharacterFamily::Easter)
        .Value("Donuts", CharacterFamily::Donuts)
        .Value("Prisoner", CharacterFamily::Prisoner);
}

} // namespace CharactersLogic
