#pragma once

#include "game/common/SerializableDictionary.h"

#include <string>

namespace UI::VictoryUI {

// A name (a preferences key, a weapon's prefix) → a sprite id.
class StringSpriteDictionary : public SerializableDictionary<std::string, std::string> {};

} // namespace UI::VictoryUI
