#pragma once

#include "game/common/SerializableDictionary.h"

#include <string>
#include <vector>

namespace Weapons {

// The stored form of one parameter's values per level: content writes {"data": [1.0, 1.2, ...]}.
using FloatArrayStorage = SerializableDictionaryStorage::Storage<std::vector<float>>;

// Parameter name ("speed", "scale", "radius", "cooldown", "chainLenght") → its value per upgrade
// level, as a keyed table: {"keys": ["speed"], "values": [{"data": [1.0, 1.2]}]}.
class WeaponUpgradeDictionary
    : public SerializableDictionary<std::string, std::vector<float>, FloatArrayStorage> {};

} // namespace Weapons
