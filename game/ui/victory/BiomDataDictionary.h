#pragma once

#include "game/common/SerializableDictionary.h"
#include "game/startup/BiomType.h"
#include "game/ui/victory/BiomData.h"

namespace UI::VictoryUI {

// Biome → what the next-biome button shows of it.
class BiomDataDictionary : public SerializableDictionary<LevelsData::BiomType, BiomData> {};

} // namespace UI::VictoryUI
