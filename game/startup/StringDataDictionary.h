#pragma once

#include "game/common/SerializableDictionary.h"
#include "game/startup/LevelData.h"

#include <memory>
#include <string>

namespace LevelsData {

// Catalogue name ("regular", "hard", "extended") → level catalogue.
class StringDataDictionary : public SerializableDictionary<std::string, std::shared_ptr<LevelData>> {};

} // namespace LevelsData
