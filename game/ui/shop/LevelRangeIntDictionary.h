#pragma once

#include "game/common/SerializableDictionary.h"
#include "game/ui/shop/IntRange.h"
#include "game/ui/shop/LevelRange.h"

namespace UI::MiniShop {

// An offer's counts by level number: the first band (in table order) that holds the level gives the
// range its count is drawn from.
class LevelRangeIntDictionary : public SerializableDictionary<LevelRange, IntRange> {};

} // namespace UI::MiniShop
